#pragma once

#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "flow/spinner/ISpinnerButton.h"
#include "flow/spinner/SpinnerPrizeModel.h"
#include "framework/SingletonComponent.h"

namespace Veltrasko {

class ElapsedTimeManager;
struct ElapsedTimeModel;

// The prize wheel's side of the wallet: the prize table, the free spin on the "spinner" timer
// (whose countdown the home menu's button shows) and the paying out of an accepted prize: coins to
// the coin balance with their flight to the top bar, diamonds to GameManager's diamond counter.
class SpinnerManager : public SingletonComponent<SpinnerManager> {
public:
    static constexpr const char* kLogTag = "SpinnerManager";
    static constexpr const char* kSpinReady = "SPIN READY!";

    // ---- Settings ------------------------------------------------------------
    std::string elapsedTimeType = "spinner";
    engine::Handle<ISpinnerButton> mainMenuButton;
    // In wheel order; read from the prize table at creation when the scene set none.
    std::vector<SpinnerPrizeModel> prizeModels;
    // Coins a spin costs when the free one is not ready.
    int spinCost = 20;
    // Read the prize table at creation (tests hand theirs in instead).
    bool loadPrizeTable = true;

    // ---- State -----------------------------------------------------------------
    engine::Handle<ElapsedTimeManager> elapsedTimeManager;

    // ---- Interface -------------------------------------------------------------
    const std::vector<SpinnerPrizeModel>& GetPrizes() const { return prizeModels; }
    // The "spinner" timer, or null when there is none.
    ElapsedTimeModel* GetTimeModel();
    // The free spin is ready to be used.
    bool FreeReady();
    // Uses the free spin: the timer starts again and the button loses its badge.
    void FreeUsed();
    // "hh:mm:ss" until the next free spin.
    std::string TimeRemainingText();

    // Pays an accepted prize; a count below 1 pays nothing.
    void Credit(SpinnerPrizeModel::PrizeType type, int count);

    // ---- Lifecycle ---------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void LoadPrizeTable();
    // Shows the timer's state on the button.
    void ShowTimer();

    engine::Connections connections;
    bool started = false;
};

}  // namespace Veltrasko
