// The user record as the server answers it: the record that reloads the map
// (GetUserData), the balances read again after a lost payout, and a name
// change, each answered with the input, through the request frame to the
// session and the screens.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/ReplyHarness.h"

using gw::fuzz::ReplyHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = ReplyHarness::Body(data, size);
    ReplyHarness& harness = ReplyHarness::OnMap();
    harness.Exchange("GET", "/users/v5", body, [&] { harness.session().GetUserData(); });
    harness.Exchange("GET", "/users/v5", body, [&] { harness.session().ReadBalances(); });
    harness.Exchange("POST", "/users/update-username", body,
                     [&] { harness.session().SaveChangeUsername("Pumper", true); });
    return 0;
}
