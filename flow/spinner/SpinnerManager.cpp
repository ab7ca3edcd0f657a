#include "flow/spinner/SpinnerManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "flow/spinner/SpinnerEvents.h"
#include "flow/spinner/SpinnerPrizeTable.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/WalletEvents.h"
#include "framework/Logger.h"

namespace Veltrasko {

ElapsedTimeModel* SpinnerManager::GetTimeModel() {
    if (!elapsedTimeManager && ElapsedTimeManager::Exists()) elapsedTimeManager = ElapsedTimeManager::Instance();
    ElapsedTimeManager* timers = elapsedTimeManager.Get();
    return timers ? timers->GetModel(elapsedTimeType) : nullptr;
}

bool SpinnerManager::FreeReady() {
    const ElapsedTimeModel* timer = GetTimeModel();
    return timer && timer->timeCompleted;
}

void SpinnerManager::FreeUsed() {
    if (ElapsedTimeManager* timers = elapsedTimeManager.Get()) timers->ResetTime(elapsedTimeType);
    if (ISpinnerButton* button = mainMenuButton.Get()) button->ResetReady();
    ShowTimer();
}

std::string SpinnerManager::TimeRemainingText() {
    const ElapsedTimeModel* timer = GetTimeModel();
    const int r = timer ? timer->remainingTime : 0;
    return ElapsedTimeManager::SecondToHours(r) + ":" + ElapsedTimeManager::SecondToMinute(r) + ":" +
           ElapsedTimeManager::SecondToSecond(r);
}

void SpinnerManager::Credit(SpinnerPrizeModel::PrizeType type, int count) {
    if (count < 1) return;
    if (type == SpinnerPrizeModel::PrizeType::diamond) {
        if (!GameManager::Exists()) {
            Logger::LogWarning(kLogTag, "There is no game manager to keep " + std::to_string(count) + " diamonds.");
            return;
        }
        GameManager* game = GameManager::Instance();
        game->SetNumDiamonds(game->NumDiamonds() + count);
        return;
    }
    if (!CoinManager::Exists()) {
        Logger::LogWarning(kLogTag, "There is no coin manager to pay " + std::to_string(count) + " coins.");
        return;
    }
    CoinManager* coins = CoinManager::Instance();
    coins->AddCoin(count);
    // The shown value catches up as the coins land in the top bar.
    coins->PlayAddCoinAnimation();
}

void SpinnerManager::ShowTimer() {
    if (!started) return;
    ISpinnerButton* button = mainMenuButton.Get();
    const ElapsedTimeModel* timer = GetTimeModel();
    if (!button || !timer) return;
    if (timer->timeCompleted) {
        button->SetAsReady();
    } else {
        button->SetTimeRemaining(TimeRemainingText());
    }
}

void SpinnerManager::LoadPrizeTable() {
    SpinnerPrizeTable table;
    std::vector<ContentError> errors;
    if (table.Load(engine::Engine::Current().Resources(), errors)) {
        prizeModels = table.prizes;
        spinCost = table.spinCost;
        return;
    }
    for (const ContentError& error : errors) Logger::LogError(kLogTag, error.ToString());
    Logger::LogError(kLogTag, "The prize table cannot be used; the wheel has no prizes.");
}

// ---- Lifecycle ------------------------------------------------------------------------------

void SpinnerManager::OnCreate() {
    SingletonComponent<SpinnerManager>::OnCreate();
    if (loadPrizeTable && prizeModels.empty()) LoadPrizeTable();
}

void SpinnerManager::OnStart() {
    started = true;
    if (!GetTimeModel()) {
        Logger::LogWarning(kLogTag, "There is no \"" + elapsedTimeType + "\" timer: the free spin never comes.");
        return;
    }
    if (!mainMenuButton) {
        Logger::LogError(kLogTag, "Assign MainMenu Spinner button!");
        return;
    }
    ShowTimer();
}

void SpinnerManager::OnEnable() {
    connections.Add(OnElapsedTimeCompleted(this, [this](const std::string& name) {
        if (name != elapsedTimeType) return;
        if (ISpinnerButton* button = mainMenuButton.Get()) button->SetAsReady();
    }));
    connections.Add(
        OnMoneyPurchases(this, [this](int amount) { Credit(SpinnerPrizeModel::PrizeType::money, amount); }));
    connections.Add(
        OnDiamondPurchases(this, [this](int amount) { Credit(SpinnerPrizeModel::PrizeType::diamond, amount); }));
}

void SpinnerManager::OnDisable() { connections.DisconnectAll(); }

void SpinnerManager::OnUpdate() {
    const ElapsedTimeModel* timer = GetTimeModel();
    ISpinnerButton* button = mainMenuButton.Get();
    if (!timer || !button || timer->timeCompleted) return;
    button->SetTimeRemaining(TimeRemainingText());
}

}  // namespace Veltrasko
