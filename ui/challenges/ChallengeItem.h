#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "flow/challenges/ChallengeModel.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Veltrasko {

class ChallengeController;
class ChallengeManager;
class IRewardedAds;

// One challenge card. Locked (grey, "reach level N"), on sale (grey, the price on a buy button),
// or bought (blue, with a state icon: new with the reward and a free play, failed or completed
// with a replay for one heart). Buying takes coins, playing takes hearts; a second tap while
// either is under way, or while another card is starting, is ignored.
class ChallengeItem : public engine::Component {
public:
    static constexpr float kPressOffset = 1.15f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kActionDelay = 0.21f;
    static constexpr int32_t kReplayHeartCost = 1;
    static constexpr const char* kFailedInfo = "FAILED";
    static constexpr const char* kBestInfo = "BEST";
    static constexpr const char* kBestInfoText = "Best Info Text";

    // ---- Set by the template ------------------------------------------------------------
    engine::Handle<engine::Image> background;
    engine::Color bgGray = engine::Color::White();
    engine::Color bgBlue = engine::Color::White();
    engine::Handle<engine::SceneObject> disableContainer;
    engine::Handle<engine::SceneObject> reachLevelContainer;
    engine::Handle<engine::Text> reachLevelText;
    engine::Handle<engine::SceneObject> newChallengeContainer;
    engine::Handle<engine::Text> newChallengeText;
    engine::Handle<engine::SceneObject> enableContainer;
    engine::Handle<engine::SceneObject> infoContainer;
    engine::Handle<engine::Text> infoText;
    // The info text's colour for "FAILED" and for "BEST".
    engine::Color failedInfoColor = engine::Color::White();
    engine::Color bestInfoColor = engine::Color::White();
    engine::Handle<engine::SceneObject> rewardContainer;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::SceneObject> bestInfoContainer;
    engine::Handle<engine::Text> bestInfoText;
    engine::Handle<engine::SceneObject> replayContainer;
    engine::Handle<engine::SceneObject> newContainer;
    engine::Handle<engine::Text> playText;
    // The state icon and the sprite of each state.
    engine::Handle<engine::Image> iconMain;
    std::string iconNew = "challenge_new";
    std::string iconCompleted = "challenge_completed";
    std::string iconFailed = "challenge_failed";
    engine::Handle<engine::Text> orderText;
    engine::Handle<engine::Button> buttonAction;

    // ---- Set by the controller ---------------------------------------------------------------
    engine::Handle<ChallengeController> controller;
    // Null: no rewarded advertisements, and short hearts open nothing.
    IRewardedAds* rewardedAds = nullptr;

    // ---- State ---------------------------------------------------------------------------------
    int32_t orderNum = 0;  // one-based position in the list
    bool canClick = true;

    // ---- Filling -------------------------------------------------------------------------------
    // The card of the manager's challenge at orderNum - 1, for the one-based level number.
    void SetItem(ChallengeManager& manager, int32_t orderNum, int32_t level);
    // A refresh at the one-based level number: a reachable locked challenge goes on sale.
    void SetItem(int32_t level);
    void SetOrder(int32_t order);
    void SetUIAsDisable(int32_t level);
    void SetUIAsEnable();
    void DisableContainers();
    // The challenge shown; null before SetItem or once the manager is gone.
    ChallengeModel* Model() const;
    // The card offers something to do: a buy button or a first play.
    bool IsAvailable() const;
    // The one-based level number last shown.
    int32_t ShownLevel() const { return shownLevel; }

    // ---- Actions -------------------------------------------------------------------------------
    engine::Routine BuyTheChallenge();
    engine::Routine PlayTheChallenge(int32_t heartCost);
    // What a tap on the button does now: starts the matching routine.
    void Buy();
    void Play(int32_t heartCost);

    // ---- Lifecycle -----------------------------------------------------------------------------
    // A purchase or start cut short by the card going away neither charges nor starts anything.
    void OnDisable() override;

private:
    // Every listener of the button is replaced by this one, and the button shown.
    void SetButtonAction(std::function<void()> action);
    void PressEffect(bool buying);
    void SetText(const engine::Handle<engine::Text>& text, const std::string& value);
    static void Show(const engine::Handle<engine::SceneObject>& container, bool shown);

    engine::Handle<ChallengeManager> manager;
    int32_t shownLevel = 0;
    bool starting = false;
    engine::Connection actionListener;
};

}  // namespace Veltrasko
