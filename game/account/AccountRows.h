#pragma once
// The rows of the account panel's lists, as templates: the payout and
// deposit history rows (the deposit row serves the swap deposits too), the
// inbox row, the referred player, the swap history, the event card, the
// reward and the past redemption. Register() adds them with the scene the
// binding test builds them in.
#include <string>

#include "engine/blueprint/Node.h"

namespace gushwell {

class AccountRows {
public:
    static constexpr const char* kPayoutHistoryRow = "PayoutHistoryRow";
    static constexpr const char* kDepositHistoryRow = "DepositHistoryRow";
    static constexpr const char* kMessageRow = "MessageRow";
    static constexpr const char* kReferralRow = "ReferralRow";
    static constexpr const char* kConvertHistoryRow = "ConvertHistoryRow";
    static constexpr const char* kEventCard = "EventCard";
    static constexpr const char* kRewardRow = "RewardRow";
    static constexpr const char* kRedeemHistoryRow = "RedeemHistoryRow";

    static void Register(const std::string& scene);

    static gw::Node PayoutHistoryRow();
    static gw::Node DepositHistoryRow();
    static gw::Node MessageRow();
    static gw::Node ReferralRow();
    static gw::Node ConvertHistoryRow();
    static gw::Node EventCard();
    static gw::Node RewardRow();
    static gw::Node RedeemHistoryRow();
};

}  // namespace gushwell
