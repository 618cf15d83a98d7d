#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/CustomDebug.h"

using gushwell::CustomDebug;

namespace shop {
struct Caller {
    virtual ~Caller() = default;
};
}  // namespace shop

namespace {

struct CustomDebugTest : ::testing::Test {
    gw::CapturingLogSink sink;
    void TearDown() override {
        CustomDebug::m_objects.clear();
        CustomDebug::IsEnabled = true;
        CustomDebug::FontSize = CustomDebug::DEFAULT_SIZE;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& e : sink.Entries()) out.push_back(e.text);
        return out;
    }
};

TEST_F(CustomDebugTest, StyledOutputs) {
    CustomDebug::Log("");
    CustomDebug::Log("plain");
    CustomDebug::LogBold("b");
    CustomDebug::LogItalic("i");
    CustomDebug::LogColor("c", "red");
    CustomDebug::LogError("e");
    CustomDebug::LogFormat("{0} of {1} {{x}} {7}", 3, "ten");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"\n", "plain\n", "<b>b</b>\n\n", "<i>i</i>\n\n",
                                                 "<color=red>c</color>\n\n", "e\n", "3 of ten {x} {7}"}));
    EXPECT_EQ(sink.Count(gw::LogLevel::Error), 1u);
}

TEST_F(CustomDebugTest, PerClassFilterAdmitsOnlyAddedClasses) {
    shop::Caller caller;
    CustomDebug::Log(caller, "hidden");
    CustomDebug::Add(caller);
    CustomDebug::Add(caller);
    CustomDebug::Log(caller, "shown");
    CustomDebug::LogBold(caller, "bold");
    CustomDebug::Remove(caller);
    CustomDebug::Log(caller, "hidden again");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[shop::Caller]: shown\n", "[shop::Caller]: <b>bold</b>\n\n"}));
    EXPECT_TRUE(CustomDebug::m_objects.empty());
}

TEST_F(CustomDebugTest, SwitchOffAndSizeTag) {
    CustomDebug::IsEnabled = false;
    CustomDebug::Log("nothing");
    CustomDebug::IsEnabled = true;
    CustomDebug::FontSize = 14;
    CustomDebug::LogBold("x");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<size=14><size=14><b>x</b></size>\n</size>\n"}));
}

}  // namespace
