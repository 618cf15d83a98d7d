#pragma once
// An engine on a test clock with the platform services installed.
#include <gtest/gtest.h>

#include "engine/host/TestDriver.h"
#include "engine/services/PlatformServices.h"

namespace gw::test {

struct ServicesFixture {
    TestDriver driver;
    PlatformServices& services = InstallPlatformServices(driver.engine());

    int64_t frame() const { return Time::frameCount(); }
};

struct ServicesTest : ::testing::Test, ServicesFixture {};

}  // namespace gw::test
