#pragma once
// The real client signed in against a fake game server on 127.0.0.1 in the
// fuzz target's own process, for the targets that fuzz what the server
// answers: a request goes out through the request frame, the server answers
// it with the input, and the reply reaches the screens. Made on the first
// input and kept for the run (a sign-in costs far more than a reply); each
// input starts from the same signed-in player, and the records of earlier
// inputs are forgotten so that a long run's memory stays flat.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/SessionTestBed.h"

namespace gushwell {
class DatabaseManager;
}

namespace gw::fuzz {

class ReplyHarness {
public:
    // The harness of this run.
    static ReplyHarness& Get();
    // The harness with the player on the map (loaded again if need be).
    static ReplyHarness& OnMap();
    // A fuzz input as a reply body.
    static std::string_view Body(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }

    test::SessionTestBed& bed() { return *bed_; }
    gushwell::DatabaseManager& session();

    // Answers `method path` (any query) with status 200 and `body`, runs
    // `send`, and lets the client settle: frames until the server has seen
    // the request (unless the client sent none) and the loading panel is
    // down, within a bound. The panel must be down by then.
    void Exchange(const char* method, const char* path, std::string_view body, const std::function<void()>& send);
    // The field the pump targets play in (its record well formed), entered
    // unless the client is there already.
    void EnterField();
    // The map, loaded again unless the client is there already.
    void ToMap();

private:
    ReplyHarness();
    // The signed-in player as the sign-in left it: what a reply may have
    // changed that later requests depend on.
    void Restore();
    bool LoadingUp() const;

    std::unique_ptr<test::SessionTestBed> bed_;
};

// The record of the field that EnterField enters.
inline constexpr const char* kFuzzFieldUid = "f-1";

}  // namespace gw::fuzz
