#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "framework/SingletonComponent.h"

namespace engine {
class Image;
class Text;
class Transform;
class UiParticleEffect;
}  // namespace engine

namespace Veltrasko {

// The working coin balance and the value the top bar shows. The balance changes at once; the shown
// value may lag behind (rewards) and catches up through a flight of coin images towards the coin
// icon, each coin adding its share as it lands. GameManager's NumCoins2 follows every change.
class CoinManager : public SingletonComponent<CoinManager> {
public:
    // ---- Settings ----------------------------------------------------------
    // The coin image; without one each coin is a plain round image.
    engine::Template coinTemplate;
    // Coin images that can fly at once.
    int coinCount = 10;
    float startPosY = 350.0f;
    float startPosRadius = 5.0f;
    // Parent of the coin images; the counter's rectangle (pulsed); its effect; the coin icon the
    // images fly to; the counter's text.
    engine::Handle<engine::Transform> topbarContainer;
    engine::Handle<engine::Transform> coinContainer;
    engine::Handle<engine::UiParticleEffect> coinContainerEffect;
    engine::Handle<engine::Transform> coinImg;
    engine::Handle<engine::Text> coinCountTxt;

    // As a flight starts, and as each coin lands.
    static constexpr const char* kRewardSound = "coins-awarded";
    static constexpr const char* kCoinSound = "coin";

    // ---- Timing of one coin (seconds) ----------------------------------------
    static constexpr float kFadeIn = 0.25f;
    static constexpr float kBetweenCoins = 0.1f;
    static constexpr float kMoveDelay = 0.35f;
    static constexpr float kMove = 0.55f;
    static constexpr float kUntilLanded = 0.9f;
    static constexpr float kPulseHalf = 0.1f;
    static constexpr float kPulseScale = 0.8f;

    // ---- State -------------------------------------------------------------
    int coinCounter = 0;      // the balance
    int fakeCoinCounter = 0;  // the value shown
    glm::vec3 startPos{0.0f};
    engine::Color alphaZeroWhite = engine::Color::White();
    std::vector<engine::Handle<engine::Image>> coins;

    // ---- Balance -----------------------------------------------------------
    // Changes the balance (never below 0: spending more than there is leaves 0, with a warning)
    // and GameManager's copy.
    void AddCoin(int amount);
    int GetCoinCount() const { return coinCounter; }
    // Adds amount to the shown value and shows it.
    void SetCoinCounter(int amount);
    // Shows amount now: SET_TEXT_COIN, the counter's text, the shown value.
    void SetCoinText(int amount);

    // ---- Catch-up flight -----------------------------------------------------
    // Lets the shown value catch up with the balance. What is neither shown nor already flying is
    // spread over the free coin images (at most coinCount: anything beyond is shown at once), so
    // the shown value ends equal to the balance, also when flights overlap.
    void PlayCoinAnimation() { PlayAddCoinAnimation(); }
    void PlayAddCoinAnimation();
    // Coins on their way and what they still carry.
    int CoinsFlying() const;
    int CoinsInFlight() const { return coinsInFlight; }

    // ---- Lifecycle -------------------------------------------------------------
    void OnStart() override;
    // Coins still flying land at once: their value is shown.
    void OnDisable() override;

private:
    engine::Routine Fly(std::vector<int> images, std::vector<int> shares, glm::vec3 destination);
    engine::Routine Land(int image, int share);
    engine::Image* MakeCoin(int index);

    std::vector<bool> flying;  // per coin image
    int coinsInFlight = 0;     // what the flying coins will still add
};

}  // namespace Veltrasko
