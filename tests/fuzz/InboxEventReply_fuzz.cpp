// The inbox's and the events' records: the unread flag, a message opened, an
// attachment claimed, the event list and an event's points, the rewards, a
// redemption and its history, each answered with the input, through the
// request frame to the account panel's rows.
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
    harness.Exchange("GET", "/inbox/feature", body, [&] { session.GetUnreadCountMessage(); });
    harness.Exchange("GET", "/inbox/open", body, [&] { session.OpenMessage("m-1"); });
    harness.Exchange("POST", "/inbox/claim-attachment-v5", body, [&] { session.ClaimInbox("m-1"); });
    harness.Exchange("GET", "/points/events", body, [&] { session.GetListEvent(); });
    harness.Exchange("GET", "/points/e-1", body, [&] { session.GetEventProgress("e-1"); });
    harness.Exchange("GET", "/points/redeem/accounts", body, [&] { session.GetRedeemList(); });
    harness.Exchange("POST", "/points/r-1/redeem", body, [&] { session.ReedemRequest("r-1"); });
    harness.Exchange("GET", "/points/redeem/history", body, [&] { session.GetRedeemHistory(); });
    return 0;
}
