#include "flow/wallet/WalletSettings.h"

#include <stdexcept>
#include <string>

#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"

namespace Veltrasko {

namespace {

// A count of at least `least` and at most a million, or a throw naming the member.
void Read(const nlohmann::json& json, const char* name, int& into, int least = 0) {
    if (!json.contains(name)) return;
    const int64_t value = json.at(name).get<int64_t>();
    if (value < least || value > 1000000) {
        throw std::runtime_error(std::string(name) + " out of range: " + json.at(name).dump());
    }
    into = static_cast<int>(value);
}

}  // namespace

void WalletSettings::LoadFrom(const nlohmann::json& json) {
    Read(json, "startingCoins", startingCoins);
    Read(json, "startingStars", startingStars);
    Read(json, "startingHeart", startingHeart);
    Read(json, "startingLeaderboardOrderNum", startingLeaderboardOrderNum);
    Read(json, "totalHeartCount", totalHeartCount, 1);
    Read(json, "heartRefillMinutes", heartRefillMinutes, 1);
    Read(json, "freeSpinMinutes", freeSpinMinutes, 1);
}

void WalletSettings::ApplyTo(GameManager* game, HeartManager* hearts, ElapsedTimeManager* timers) const {
    if (game) {
        game->startingCoins = startingCoins;
        game->startingStars = startingStars;
        game->startingHeart = startingHeart;
        game->startingLeaderboardOrderNum = startingLeaderboardOrderNum;
    }
    if (hearts) hearts->totalHeartCount = totalHeartCount;
    if (timers) {
        for (ElapsedTimeModel& timer : timers->timeRegisters) {
            if (timer.typeName == "heart") timer.minuteOffset = heartRefillMinutes;
            if (timer.typeName == "spinner") timer.minuteOffset = freeSpinMinutes;
        }
    }
}

}  // namespace Veltrasko
