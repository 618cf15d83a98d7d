// Trace lines and the escaping that keeps outside text on its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Clipboard.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/host/TestDriver.h"
#include "engine/net/Url.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ScriptedNotificationService.h"
#include "engine/services/ScriptedShareSheet.h"

using namespace gw;

namespace {

TEST(EscapeControlCharacters, WritesEveryControlCharacterAsAnEscape) {
    struct Case {
        std::string text, escaped;
    };
    const Case cases[] = {
        {"plain text, ünïcödé and \"quotes\"", "plain text, ünïcödé and \"quotes\""},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"\x1b[2Jclear\x7f", "\\x1b[2Jclear\\x7f"},
        {"csi \xc2\x9b" "31m, nel \xc2\x85, nbsp \xc2\xa0", "csi \\u009b31m, nel \\u0085, nbsp \xc2\xa0"},
        // Bytes that are no part of valid UTF-8 (a lone CSI, a cut, overlong or
        // surrogate sequence) and the bidirectional overrides and isolates.
        {"lone \x9b" "31m", "lone \\x9b31m"},
        {"cut \xc2", "cut \\xc2"},
        {"overlong \xc0\xaf, surrogate \xed\xa0\x80", "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
        {"past the end \xf4\x90\x80\x80, latin-1 caf\xe9", "past the end \\xf4\\x90\\x80\\x80, latin-1 caf\\xe9"},
        {"rtl \xe2\x80\xae" "evil\xe2\x80\xac, isolate \xe2\x81\xa6x\xe2\x81\xa9",
         "rtl \\u202eevil\\u202c, isolate \\u2066x\\u2069"},
        {"kept: \xe2\x80\xa9 \xe2\x81\xaa \xf0\x9f\x98\x80 \xef\xbf\xbd", "kept: \xe2\x80\xa9 \xe2\x81\xaa \xf0\x9f\x98\x80 \xef\xbf\xbd"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped) << c.escaped;
}

TEST(Url, AddressesForShowingLoseTheirPasswordQueryAndFragment) {
    struct Case {
        const char* url;
        const char* masked;
        const char* redacted;
    };
    const Case cases[] = {
        {"https://ann:pw@host.example:8443/api/?x=1", "https://ann:***@host.example:8443/api/?x=1",
         "https://ann:***@host.example:8443/api/"},
        {"http://ann@host/", "http://ann@host/", "http://ann@host/"},
        {"https://host/p?token=secret#frag", "https://host/p?token=secret#frag", "https://host/p"},
        {"https://host/p#a?b", "https://host/p#a?b", "https://host/p"},
        {"https://host/path/with@sign", "https://host/path/with@sign", "https://host/path/with@sign"},
        {"not an address", "not an address", "not an address"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Url::MaskPassword(c.url), c.masked) << c.url;
        EXPECT_EQ(Url::Redacted(c.url), c.redacted) << c.url;
    }
}

TEST(Trace, OneLinePerSideEffectOnlyWhileASinkIsSet) {
    std::vector<std::string> lines;
    Trace::Emit("sound", "Menu");
    EXPECT_FALSE(Trace::enabled());
    Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    Trace::Emit("sound", "Menu");
    Trace::Emit("share");
    Trace::Emit("clipboard", "REF\nforged");
    Trace::EmitUrl("https://ann:pw@example.com/invitation?ref=secret");
    Trace::SetSink(nullptr);
    Trace::Emit("scene", "LoginMenu");
    EXPECT_EQ(lines, (std::vector<std::string>{"trace sound Menu", "trace share", "trace clipboard REF\\nforged",
                                               "trace url https://ann:***@example.com/invitation"}));
}

// The hooks: each side effect writes its line when it happens.
TEST(Trace, EachSideEffectIsTracedWhereItHappens) {
    TestDriver driver;
    driver.engine().scenes().Register("Field", [](const std::string&) { GameObject::Create("Pump"); });
    auto& app = InstallAppServices(driver.engine());
    auto& services = InstallPlatformServices(driver.engine());
    services.SetNotifications(std::make_unique<ScriptedNotificationService>());
    services.SetShareSheet(std::make_unique<ScriptedShareSheet>());
    auto* audio = AudioSystem::Install(driver.engine());
    std::vector<std::string> lines;
    Trace::SetSink([&](const std::string& line) { lines.push_back(line); });
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(audio->clips().Register("claim", 1.0));
    source->Play();
    app.OpenURL("https://example.com/store?token=secret");
    app.OpenURL("javascript:alert(1)");  // refused: nothing opened, nothing traced
    Clipboard::SetText("REF9");
    Clipboard::SetSecretText("authenticator-key-secret");
    services.notifications().SendNotification({"Pumps full", "Come back", "", "", {}}, "dayReminder");
    services.shareSheet().Share({ShareSheet::kActionSend, "text/plain", "Join", "invitation", "Share"});
    SceneManager::LoadSceneAsync("Field");
    driver.Frames(2);
    Trace::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"trace sound claim", "trace url https://example.com/store",
                                               "trace clipboard REF9", "trace clipboard (hidden)",
                                               "trace notification Pumps full", "trace share", "trace scene Field"}));
}

}  // namespace
