#pragma once
// For tests whose other side runs on its own thread or process (a browser
// playing against the game's loopback, a notification server on a bus):
// frames, each after a millisecond of real time, until `condition` holds, at
// most `seconds` of real time.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/host/TestDriver.h"

namespace gw::test {

inline bool RunUntilInRealTime(TestDriver& driver, const std::function<bool()>& condition, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        driver.Frames(1);
    }
    return true;
}

}  // namespace gw::test
