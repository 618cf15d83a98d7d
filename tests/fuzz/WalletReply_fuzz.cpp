// The payout and deposit replies: the payout settings (fees and tax), the
// authenticator's key and picture, the payout, a deposit check and the
// deposit listener, each answered with the input, through the request frame
// to the account panel's payout and deposit pages.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/ReplyHarness.h"

using gw::fuzz::ReplyHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = ReplyHarness::Body(data, size);
    ReplyHarness& harness = ReplyHarness::OnMap();
    auto& session = harness.session();
    harness.Exchange("GET", "/cashouts/setting/", body, [&] { session.GetNetworkFee(); });
    harness.Exchange("GET", "/users/bind/totp", body, [&] { session.GetBindTOTP(); });
    harness.Exchange("POST", "/cashouts/v5", body, [&] { session.CreatePayoutsBalance("0xW", "", "402719"); });
    harness.Exchange("POST", "/deposit/v5/SOL", body, [&] { session.DepositUSDTAuto("SOL"); });
    harness.Exchange("POST", "/deposit/v5/start-listener/", body, [&] { session.ListenerDeposit("SOL"); });
    return 0;
}
