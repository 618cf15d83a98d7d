// Every paged list with its `meta`: the payout and deposit histories, the
// inbox and the referred players, each answered with the input, through the
// request frame to the account panel's rows and page bars.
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
    harness.Exchange("GET", "/cashouts/history/", body, [&] { session.GetPayoutsHistory(2, 5); });
    harness.Exchange("GET", "/deposit/", body, [&] { session.GetDepositHistory(2, 5); });
    harness.Exchange("GET", "/inbox/", body, [&] { session.GetListMessage(2, 5); });
    harness.Exchange("GET", "/referral/reffered-user", body, [&] { session.GetListReferral(2, 5); });
    return 0;
}
