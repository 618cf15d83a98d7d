// The field record and the pump records, in an open field: the record read
// again (its pumps set up on their plots as on entering), the pump shop, a
// pump purchase and the pump actions, each answered with the input, through
// the request frame to the field's screens. (Entering a field on each input
// would cost a scene load; the record's pumps take the same path either way.)
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <string>
#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/ReplyHarness.h"

using gw::fuzz::ReplyHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = ReplyHarness::Body(data, size);
    ReplyHarness& harness = ReplyHarness::Get();
    harness.EnterField();
    auto& session = harness.session();
    harness.Exchange("GET", "/fields/f-1", body, [&] { session.ReadFieldRecord("f-1"); });
    harness.Exchange("GET", "/pumps/", body, [&] { session.GetBuyMachine("land"); });
    harness.Exchange("POST", "/pumps/v5/buy/s-6", body, [&] { session.BuyMachine(5, "s-6"); });
    for (const char* action : {"claim", "maintenance", "overhaul"})
        harness.Exchange("POST", (std::string("/pumps/v5/") + action + "/p-0").c_str(), body,
                         [&] { session.UpdateMachineCondition("p-0", action); });
    return 0;
}
