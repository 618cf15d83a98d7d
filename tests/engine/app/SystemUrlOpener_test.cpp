#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/AppServices.h"
#include "engine/app/SystemUrlOpener.h"
#include "engine/core/Log.h"
#include "engine/host/TestDriver.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

// A stand-in opener program that writes its argument count and arguments to
// a file beside itself, then exits with the given status.
struct FakeOpener {
    std::string dir;
    std::string program;
    explicit FakeOpener(int exitStatus = 0) {
        char pattern[] = "/tmp/gw-opener-XXXXXX";
        dir = mkdtemp(pattern);
        program = dir + "/opener";
        std::ofstream(program) << "#!/bin/sh\n"
                               << "printf '%s\\n' \"$#\" \"$@\" > \"" << dir << "/args.tmp\"\n"
                               << "mv \"" << dir << "/args.tmp\" \"" << dir << "/args\"\n"
                               << "exit " << exitStatus << "\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    ~FakeOpener() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What the program was given, once it has run (waits at most 10 s).
    std::string Arguments() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(dir + "/args") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(dir + "/args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Polls until every child has been reaped (at most 10 s).
void Reap(SystemUrlOpener& opener) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (opener.runningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        opener.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(SystemUrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    FakeOpener fake;
    TestDriver driver(EngineOptions{.dataDir = {}, .envFile = {}, .headless = false});
    auto& app = InstallAppServices(driver.engine());
    auto* opener = app.SetUrlOpener(std::make_unique<SystemUrlOpener>(fake.program));
    // Characters a shell would act on; the opener must receive them verbatim.
    const std::string url = "https://example.com/?q=$(touch${IFS}" + fake.dir + "/pwned)&x=`id`;touch${IFS}" +
                            fake.dir + "/pwned|cat";
    ASSERT_TRUE(Application::OpenURL(url));
    EXPECT_EQ(fake.Arguments(), "1\n" + url + "\n");
    Reap(*opener);
    EXPECT_EQ(opener->runningCount(), 0u);
    EXPECT_FALSE(fs::exists(fake.dir + "/pwned"));
}

TEST(SystemUrlOpener, AMissingOrFailingOpenerIsReportedInTheLog) {
    CapturingLogSink log;
    SystemUrlOpener missing("/nonexistent/opener-program");
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_TRUE(log.Contains("cannot start /nonexistent/opener-program"));

    FakeOpener failing(3);
    SystemUrlOpener opener(failing.program);
    ASSERT_TRUE(opener.Open("https://example.com/"));
    failing.Arguments();
    Reap(opener);
    EXPECT_TRUE(log.Contains("could not open the address"));
    EXPECT_FALSE(log.Contains("example.com"));
}

}  // namespace
