// The map's field records: the field list and a field purchase's reply, each
// answered with the input, through the request frame to the map's pins and
// its buy panel.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/map/UIMainManager.h"
#include "game/session/DatabaseManager.h"
#include "tests/fuzz/support/ReplyHarness.h"

using gw::fuzz::ReplyHarness;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body = ReplyHarness::Body(data, size);
    ReplyHarness& harness = ReplyHarness::OnMap();
    // The buy panel of a pin open, as when a player buys.
    if (auto* map = gushwell::UIMainManager::instance.Get()) map->SetBuildingDetailPanel("3", "3", "Flats", 1500, "f-3", false);
    harness.Exchange("GET", "/fields/list", body, [&] { harness.session().GetMiningRegion(); });
    harness.Exchange("POST", "/fields/v5/buy", body, [&] { harness.session().BuyBuilding("3", "f-3"); });
    return 0;
}
