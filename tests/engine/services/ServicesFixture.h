#pragma once
// An engine on a test clock with the platform services installed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/host/TestDriver.h"
#include "engine/services/PlatformServices.h"

namespace gw::test {

// No test reaches the desktop's own session bus: one that needs a bus
// starts its own and points the variable at it.
inline bool ForgetTheDesktopsBus() {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("XDG_RUNTIME_DIR");
    return true;
}

struct ServicesFixture {
    bool noDesktopBus = ForgetTheDesktopsBus();
    TestDriver driver;
    PlatformServices& services = InstallPlatformServices(driver.engine());

    int64_t frame() const { return Time::frameCount(); }
};

struct ServicesTest : ::testing::Test, ServicesFixture {};

}  // namespace gw::test
