#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Template.h"
#include "scenes/HomeMenuTemplate.h"

namespace engine {
class SceneObject;
class SpriteRegistry;
class Transform;
}  // namespace engine

namespace Veltrasko {

class ChallengeCatalog;
class ChallengeController;
class ChallengeUnlockPopup;
class IRewardedAds;

// The challenges as an editor would author them: the Challenge screen of the home menu (a heading
// over a scrolling column of cards: grey while locked or on sale with the level to reach or the
// price on a buy button, blue once bought with a state icon, the reward or the result and a play
// or replay button), the popup "challenge_unlock", and the level screen of each challenge.
class ChallengeTemplates {
public:
    ChallengeTemplates() = delete;

    static constexpr float kCardWidth = 960.0f;
    static constexpr float kCardHeight = 300.0f;
    static constexpr float kCardSpacing = 30.0f;
    static constexpr float kButtonWidth = 280.0f;
    static constexpr float kButtonHeight = 150.0f;

    // The builder of HomeMenuTemplate::Pages::challenge; it hands the list to the menu's controller.
    static HomeMenuTemplate::PageBuilder Page(IRewardedAds* rewardedAds = nullptr);
    // The list on `page` (the space between the top bar and the bottom bar).
    static ChallengeController& BuildPage(engine::SceneObject& page, IRewardedAds* rewardedAds = nullptr);
    // One card.
    static engine::Template CardTemplate();

    // The popup "challenge_unlock" under `canvas`, for the caller to register.
    static ChallengeUnlockPopup& MakeUnlockPopup(engine::Transform& canvas);

    // GameController::challengeLevelScreenTemplates: the level screen of a challenge, built from
    // the layout the challenge manager names and reading the challenge's own level. An invalid
    // template (an error logged) without a manager, such a challenge or its layout.
    static std::function<engine::Template(int32_t)> LevelScreens(std::shared_ptr<const ChallengeCatalog> catalog);

    // "challenge_failed" (a cross) and "challenge_new" (a star), drawn from shapes.
    static void RegisterSprites(engine::SpriteRegistry& registry);
    static void RegisterSprites();
};

}  // namespace Veltrasko
