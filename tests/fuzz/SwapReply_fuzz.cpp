// The swap's replies: the opening chain (the swap balance with its deposit
// addresses, the fee, the price pair), the swap itself, a swap deposit's
// check, and the histories of swaps and swap deposits with their `meta`,
// each answered with the input, through the request frame to the account
// panel's swap pages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/ReplyHarness.h"

using gw::fuzz::ReplyHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = ReplyHarness::Body(data, size);
    ReplyHarness& harness = ReplyHarness::OnMap();
    auto& session = harness.session();
    // The chain's later links get the input too.
    for (const char* path : {"/swap/fees", "/swap/price"})
        harness.bed().server.Route("GET", path, gw::test::FakeReply::Json(200, std::string(body)));
    harness.Exchange("GET", "/swap/balance", body, [&] { session.GetBalanceSwap(); });
    harness.Exchange("POST", "/swap", body, [&] { session.SwapUSDTBalance(); });
    harness.Exchange("GET", "/swap/balance/deposit/check/SOL", body, [&] { session.DepositUSDTSwap("SOL"); });
    harness.Exchange("GET", "/swap/history", body, [&] { session.GetHistoryConvert(2, 5); });
    harness.Exchange("GET", "/swap/deposit-history", body, [&] { session.GetHistoryConvertDepo(2, 5); });
    return 0;
}
