#include "flow/challenges/ChallengeModel.h"

namespace Veltrasko {

std::string_view ChallengeStateName(ChallengeState state) {
    switch (state) {
        case ChallengeState::ReachLevel: return "ReachLevel";
        case ChallengeState::OnSale: return "OnSale";
        case ChallengeState::New: return "New";
        case ChallengeState::Completed: return "Completed";
        case ChallengeState::Failed: return "Failed";
    }
    return "Unknown";
}

bool ChallengeModel::IsEnabled() const {
    return state == ChallengeState::New || state == ChallengeState::Completed || state == ChallengeState::Failed;
}

nlohmann::ordered_json ChallengeModel::SaveRecord(ChallengeState state) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["state"] = static_cast<int32_t>(state);
    record["levelScreen"] = nullptr;
    record["levelReach"] = 0;
    record["priceCount"] = 0;
    record["rewardCount"] = 0;
    return record;
}

}  // namespace Veltrasko
