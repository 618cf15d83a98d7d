#pragma once
// The text clipboard of the current engine. It is held in the process: there
// is no desktop clipboard to reach from a headless run, and tests read it back.
#include <string>

namespace gw {

class Clipboard {
public:
    static const std::string& text();
    static void SetText(std::string text);
    // For a text that is a secret (an authenticator key): `--trace` shows
    // that the clipboard was set, never the text.
    static void SetSecretText(std::string text);
};

}  // namespace gw
