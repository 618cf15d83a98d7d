#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/root/Engine.h"

namespace gw {

DateTime WallClock::UtcNow() const { return DateTime::FromUnixMilliseconds(UtcNowMilliseconds(), DateTime::Kind::Utc); }

DateTime WallClock::LocalNow() const { return ToLocal(UtcNowMilliseconds()); }

DateTime WallClock::ToLocal(int64_t utcMs) const {
    return DateTime::FromUnixMilliseconds(utcMs + int64_t{LocalOffsetMinutes(utcMs)} * 60000, DateTime::Kind::Local);
}

int64_t SystemWallClock::UtcNowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::LocalOffsetMinutes(int64_t utcMs) const {
    const std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime Clock::UtcNow() { return Engine::Current().wallClock().UtcNow(); }
DateTime Clock::LocalNow() { return Engine::Current().wallClock().LocalNow(); }
int64_t Clock::UtcNowMilliseconds() { return Engine::Current().wallClock().UtcNowMilliseconds(); }

}  // namespace gw
