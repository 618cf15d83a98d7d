// The live channel's notices: the input as a text frame on the open web
// socket, followed by a deposit notice of known shape whose acknowledgement
// shows that the client has read both. Whatever the input, the channel still
// takes the next notice and the session keeps a number as its balance.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/ReplyHarness.h"
#include "tests/support/RealTime.h"

using gw::fuzz::FuzzCheck;
using gw::fuzz::ReplyHarness;

namespace {

bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// A deposit notice with a balance no earlier input set.
std::string Sentinel(double balance) {
    return R"({"data":{"type":"deposit","amount":1,"currentBalance":)" + std::to_string(balance) + "}}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string notice(reinterpret_cast<const char*>(data), size);
    // A text frame is UTF-8 on the wire; one that is not is a protocol error
    // that closes the socket, and a reconnection (like a "reconnect-ws")
    // costs a refresh and a new socket after seconds of frames: the live
    // channel's tests take those paths, the fuzzer skips them.
    if (notice.find("reconnect") != std::string::npos || !IsUtf8(notice)) return -1;
    ReplyHarness& harness = ReplyHarness::Get();
    auto& bed = harness.bed();
    harness.ToMap();
    // The socket of the moment: an input may have started a reconnection.
    FuzzCheck(gw::test::RunUntilInRealTime(*bed.driver, [&] { return bed.ConnectCount() > 0; }, 10),
              "the live channel never connected");
    const size_t socket = bed.ConnectCount() - 1;
    static double sentinel = 1e6;
    sentinel += 1;
    bed.server.WsSend(socket, notice);
    bed.server.WsSend(socket, Sentinel(sentinel));
    // The socket may have been replaced meanwhile (an input that asks for a reconnection).
    const bool read = gw::test::RunUntilInRealTime(
        *bed.driver, [&] { return harness.session().balanceUSDC == sentinel || bed.ConnectCount() - 1 != socket; }, 10);
    FuzzCheck(read, "the deposit notice after the input was not applied");
    return 0;
}
