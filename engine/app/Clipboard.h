#pragma once
// The text clipboard of the current engine. It is held in the process: there
// is no desktop clipboard to reach from a headless run, and tests read it back.
#include <string>

namespace gw {

class Clipboard {
public:
    static const std::string& text();
    static void SetText(std::string text);
};

}  // namespace gw
