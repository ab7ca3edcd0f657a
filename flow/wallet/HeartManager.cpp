#include "flow/wallet/HeartManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/UiTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/WalletEvents.h"
#include "framework/Logger.h"
#include "framework/animation/UIAnimationManager.h"

namespace Veltrasko {

namespace {
constexpr const char* kLogTag = "HeartManager";

void Slide(engine::UiTransform* bar, float y, engine::Ease ease) {
    if (!bar) return;
    engine::Tweens::Kill(bar);
    if (UIAnimationManager::Exists()) {
        UIAnimationManager::Instance()->AnimationRectMoveY(*bar, y, HeartManager::kCountdownSlideSeconds, ease);
    } else {
        engine::Tweens::AnchoredPositionY(*bar, y, HeartManager::kCountdownSlideSeconds)->SetEase(ease);
    }
}
}  // namespace

ElapsedTimeModel* HeartManager::TimeModel() const {
    if (!ElapsedTimeManager::Exists()) return nullptr;
    return ElapsedTimeManager::Instance()->GetModel(elapsedTimeType);
}

// ---- Balance ----------------------------------------------------------------------------------

void HeartManager::AddHeart(int amount) {
    const std::int64_t wanted = static_cast<std::int64_t>(heartCounter) + amount;
    if (wanted < 0)
        Logger::LogWarning(kLogTag, "Cannot spend " + std::to_string(-amount) + " hearts of " +
                                        std::to_string(heartCounter) + "; the balance stays at 0.");
    heartCounter = static_cast<int>(std::clamp<std::int64_t>(wanted, 0, INT_MAX));
    if (GameManager::Exists()) GameManager::Instance()->SetNumHeart(heartCounter);
    ElapsedTimeModel* model = TimeModel();
    if (amount < 0 && model && model->timeCompleted && heartCounter < totalHeartCount) {
        ElapsedTimeManager::Instance()->ResetTime(elapsedTimeType);
        ShowTimeRemaining();
    }
}

bool HeartManager::GiveHeart() {
    if (heartCounter >= totalHeartCount) return false;
    AddHeart(1);
    SetHeartCounter(1);
    if (heartCounter >= totalHeartCount) {
        RestTimer();
        if (countdownShown) HideTimeRemaining();
    }
    return true;
}

void HeartManager::SetHeartCounter(int amount) {
    fakeHeartCounter += amount;
    SetHeartText(fakeHeartCounter);
}

void HeartManager::SetHeartText(int amount) {
    if (engine::Text* text = textHeart.Get()) text->text = std::to_string(amount);
}

// ---- Countdown ----------------------------------------------------------------------------------

void HeartManager::ShowTimeRemaining() {
    countdownShown = true;
    Slide(timeRemainingBar.Get(), kCountdownShownY, engine::Ease::OutBack);
}

void HeartManager::HideTimeRemaining() {
    countdownShown = false;
    Slide(timeRemainingBar.Get(), kCountdownHiddenY, engine::Ease::InBack);
}

void HeartManager::SetTimeRemaining(const std::string& text) {
    if (engine::Text* widget = textTimeRemaining.Get()) widget->text = text;
}

std::string HeartManager::MinutesAndSeconds(int seconds) {
    return ElapsedTimeManager::SecondToMinute(seconds) + ":" + ElapsedTimeManager::SecondToSecond(seconds);
}

// ---- Refill -------------------------------------------------------------------------------------

void HeartManager::CheckTimer() {
    ElapsedTimeModel* model = TimeModel();
    if (!model || !model->timeCompleted) return;
    if (heartCounter < totalHeartCount) {
        StartRefill();
    } else if (countdownShown) {
        HideTimeRemaining();
    }
}

void HeartManager::RestTimer() {
    ElapsedTimeModel* model = TimeModel();
    if (!model) return;
    model->totalElapsedTime = model->PeriodSeconds();
    model->remainingTime = 0;
    model->timeCompleted = true;
}

void HeartManager::StartRefill() {
    if (refillRunning || !IsActiveAndEnabled()) return;
    refillRunning = true;
    StartRoutine(Refill());
}

engine::Routine HeartManager::Refill() {
    co_await engine::WaitUntil([this] { return settedWithGameManager; });
    refillRunning = false;
    ElapsedTimeModel* model = TimeModel();
    if (!model || !model->timeCompleted) co_return;
    if (heartCounter + 1 <= totalHeartCount) {
        AddHeart(1);
        fakeHeartCounter += 1;
        SetHeartText(fakeHeartCounter);
    }
    if (heartCounter + 1 > totalHeartCount) {
        if (countdownShown) HideTimeRemaining();
    } else {
        ElapsedTimeManager::Instance()->ResetTime(elapsedTimeType);
        if (!countdownShown) ShowTimeRemaining();
    }
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void HeartManager::OnEnable() {
    connections.Add(OnElapsedTimeCompleted(this, [this](const std::string& name) {
        if (name == elapsedTimeType) StartRefill();
    }));
    if (started) CheckTimer();
}

void HeartManager::OnStart() {
    started = true;
    ElapsedTimeModel* model = TimeModel();
    if (!model) return;
    if (heartCounter >= totalHeartCount) {
        RestTimer();
        HideTimeRemaining();
    } else if (!model->timeCompleted) {
        SetTimeRemaining(MinutesAndSeconds(model->remainingTime));
        ShowTimeRemaining();
    } else {
        HideTimeRemaining();
        StartRefill();
    }
}

void HeartManager::OnAfterUpdate() {
    const ElapsedTimeModel* model = TimeModel();
    if (model && !model->timeCompleted) SetTimeRemaining(MinutesAndSeconds(model->remainingTime));
}

void HeartManager::OnDisable() {
    connections.DisconnectAll();
    refillRunning = false;
}

void HeartManager::OnPause(bool paused) {
    if (!paused && started) CheckTimer();
}

}  // namespace Veltrasko
