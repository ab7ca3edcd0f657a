#pragma once

#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/SingletonComponent.h"

namespace engine {
class Text;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

class ElapsedTimeManager;
struct ElapsedTimeModel;

// The heart balance (lives) and its refill: while hearts are below the maximum the "heart" timer
// runs, and each time it runs out one heart comes back and the timer starts again. GameManager
// hands over the saved balance at its creation; the refill waits for that.
class HeartManager : public SingletonComponent<HeartManager> {
public:
    // Anchored y of the countdown bar when shown and when hidden.
    static constexpr float kCountdownShownY = -55.0f;
    static constexpr float kCountdownHiddenY = 0.0f;
    static constexpr float kCountdownSlideSeconds = 0.2f;

    // ---- Settings ----------------------------------------------------------
    std::string elapsedTimeType = "heart";
    int totalHeartCount = 5;
    // The top bar's heart count and countdown, and the bar the countdown slides in with.
    engine::Handle<engine::Text> textHeart;
    engine::Handle<engine::Text> textTimeRemaining;
    engine::Handle<engine::UiTransform> timeRemainingBar;

    // ---- State -------------------------------------------------------------
    int heartCounter = 0;      // the balance
    int fakeHeartCounter = 0;  // the value shown
    bool settedWithGameManager = false;

    // ---- Balance -----------------------------------------------------------
    // Changes the balance (never below 0) and GameManager's copy. Spending from a full balance
    // starts the timer and slides the countdown in.
    void AddHeart(int amount);
    // One heart more, balance and shown value, unless the balance is full; the heart that fills
    // it rests the timer and slides the countdown out. True when a heart was given.
    bool GiveHeart();
    // Adds amount to the shown value and shows it.
    void SetHeartCounter(int amount);
    // Shows amount in the heart text.
    void SetHeartText(int amount);
    int GetHeartCount() const { return heartCounter; }
    int GetTotalHeartCount() const { return totalHeartCount; }
    // GameManager has handed over the saved balance: the refill may run.
    void SetGameManager() { settedWithGameManager = true; }

    // ---- Countdown -----------------------------------------------------------
    void ShowTimeRemaining();
    void HideTimeRemaining();
    // Writes the text when there is a countdown widget.
    void SetTimeRemaining(const std::string& text);
    bool IsTimeRemainingShown() const { return countdownShown; }
    // The heart timer, or null when there is none.
    ElapsedTimeModel* TimeModel() const;

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnStart() override;
    // The countdown text, after the timers have ticked this frame.
    void OnAfterUpdate() override;
    void OnDisable() override;
    void OnPause(bool paused) override;

private:
    // A heart timer that ran out while hearts are short gets its refill; one at rest past the
    // maximum hides the countdown.
    void CheckTimer();
    // A full balance needs no countdown: the timer rests, run out, until a heart is spent.
    void RestTimer();
    void StartRefill();
    engine::Routine Refill();
    static std::string MinutesAndSeconds(int seconds);

    engine::Connections connections;
    bool started = false;
    bool refillRunning = false;
    bool countdownShown = false;
};

}  // namespace Veltrasko
