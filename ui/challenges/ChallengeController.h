#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "ui/menu/IChallengeList.h"

namespace engine {
class Scrollbar;
class Transform;
}  // namespace engine

namespace Veltrasko {

class ChallengeItem;
class ChallengeManager;
class IRewardedAds;

// The challenge screen of the home menu: one card per challenge of the manager, in its order,
// under `content`. It counts the cards that offer something to do (a buy button or a first play)
// into the bottom bar's badge of the Challenge screen, and opens "challenge_unlock" the first time
// there is one. Only one card starts its challenge at a time.
class ChallengeController : public engine::Component, public IChallengeList {
public:
    // ---- Set by the template -----------------------------------------------------------
    engine::Handle<engine::Scrollbar> scrollbar;
    engine::Handle<engine::Transform> content;
    engine::Template challengeItem;
    // Null: the scene's ChallengeManager when the list is built.
    engine::Handle<ChallengeManager> challengeManager;
    // Null: no rewarded advertisements.
    IRewardedAds* rewardedAds = nullptr;

    // ---- State ---------------------------------------------------------------------------
    std::vector<engine::Handle<ChallengeItem>> challengeItems;
    int32_t notificationCounter = 0;

    // ---- IChallengeList (`level` is the zero-based total level index) ---------------------
    // Builds the cards anew, then at the end of the frame shows the top of the list and counts.
    void CreateChallenges(int32_t level) override;
    void UpdateChallenges(int32_t level) override;
    // Counts the cards that offer something, opens the unlock popup the first time there is one
    // and publishes the badge ("Challenge", the count).
    void NotificationCount();

    // ---- One start at a time --------------------------------------------------------------
    bool IsStarting() const { return starting; }
    void SetStarting(bool value) { starting = value; }

private:
    engine::Routine ShowTopAndCount();
    void ShowTop();

    bool starting = false;
};

}  // namespace Veltrasko
