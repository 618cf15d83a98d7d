#pragma once
// The wall clock (UTC and local now), injectable so that tests can set the date.
#include <cstdint>
#include <memory>

#include "engine/time/DateTime.h"

namespace gw {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowMilliseconds() const = 0;
    // Minutes east of UTC at that instant.
    virtual int LocalOffsetMinutes(int64_t utcMilliseconds) const = 0;

    DateTime UtcNow() const;
    DateTime LocalNow() const;
    DateTime ToLocal(int64_t utcMilliseconds) const;
};

// The system clock and time zone.
class SystemWallClock : public WallClock {
public:
    int64_t UtcNowMilliseconds() const override;
    int LocalOffsetMinutes(int64_t utcMilliseconds) const override;
};

// A clock that only moves when told to; for tests.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(int64_t utcMilliseconds = 1767225600000, int offsetMinutes = 0)
        : now_(utcMilliseconds), offset_(offsetMinutes) {}
    int64_t UtcNowMilliseconds() const override { return now_; }
    int LocalOffsetMinutes(int64_t) const override { return offset_; }
    void Set(int64_t utcMilliseconds) { now_ = utcMilliseconds; }
    void AdvanceSeconds(double seconds) { now_ += static_cast<int64_t>(seconds * 1000.0); }
    void SetOffsetMinutes(int minutes) { offset_ = minutes; }

private:
    int64_t now_;
    int offset_;
};

// Another clock moved on by a span of time, so that a run on the system
// clock can act out a player coming back later (`away`).
class OffsetWallClock : public WallClock {
public:
    explicit OffsetWallClock(std::unique_ptr<WallClock> inner) : inner_(std::move(inner)) {}
    int64_t UtcNowMilliseconds() const override { return inner_->UtcNowMilliseconds() + offset_; }
    int LocalOffsetMinutes(int64_t utcMilliseconds) const override {
        return inner_->LocalOffsetMinutes(utcMilliseconds);
    }
    void AddMilliseconds(int64_t milliseconds) { offset_ += milliseconds; }
    WallClock& inner() { return *inner_; }

private:
    std::unique_ptr<WallClock> inner_;
    int64_t offset_ = 0;
};

// The current engine's clock.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow();
    static int64_t UtcNowMilliseconds();
};

}  // namespace gw
