#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"
#include "flow/wallet/ElapsedTimeModel.h"
#include "flow/wallet/IWallClock.h"
#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"

namespace Veltrasko {

// The named real-time countdowns (hearts, the free spin): ticks them once a second while the game
// runs, adds the wall-clock time that passed while it was closed or in the background, publishes
// ELAPSED_TIME_COMPLETED with the timer's name when one runs out, and keeps them under
// "elapsedTime_manager" in the save file ("time_<name>" per timer).
//
// Catching up completes a timer at most once: time beyond one period is not carried over.
class ElapsedTimeManager : public SingletonComponent<ElapsedTimeManager>, public ISaveable {
public:
    static constexpr const char* kLogTag = "ElapsedTimeManager";
    static constexpr const char* kSaveId = "elapsedTime_manager";
    // Longest offline interval counted, so a clock far in the future cannot overflow anything.
    static constexpr std::int64_t kMaxOfflineSeconds = 366LL * 24 * 60 * 60;

    // ---- Settings ----------------------------------------------------------
    // The authored timers: name and period. Saved values are copied into them at load.
    std::vector<ElapsedTimeModel> timeRegisters;
    // Where "now" comes from; the machine's clock unless a test hands in another.
    std::shared_ptr<const IWallClock> wallClock;

    ElapsedTimeManager();

    // ---- State -------------------------------------------------------------
    // Ticking is on (false until loading and the catch-up have finished).
    bool countdown = false;
    // Seconds gathered towards the next tick.
    float timer = 0.0f;

    // ---- Timers ------------------------------------------------------------
    // The first timer with that name (exact), or null.
    ElapsedTimeModel* GetModel(const std::string& typeName);
    // Restarts every timer of that name from its full period.
    void ResetTime(const std::string& typeName);
    // Adds the offline time to every running, dated timer of that name and checks for completion.
    void ControlElapsedTime(const std::string& typeName);
    // Works out the remaining time; at zero the timer completes (once) and the event goes out.
    bool ControlRemainingTime(ElapsedTimeModel& timeModel);
    // Whole seconds from the timer's saved moment to now: 0 when it has none, when the text names
    // no date (logged) or when the clock was set back; never more than kMaxOfflineSeconds.
    int CalculateOfflineElapsedTime(const ElapsedTimeModel& timeModel);

    // ---- Formatting ----------------------------------------------------------
    // The hours, minutes or seconds part of that many seconds, two digits at least.
    static std::string SecondToHours(int seconds);
    static std::string SecondToMinute(int seconds);
    static std::string SecondToSecond(int seconds);
    // "hh:mm:ss".
    static std::string SecondToHrsMinSec(int seconds);

    // ---- Save ----------------------------------------------------------------
    std::string SaveId() const override { return kSaveId; }
    nlohmann::ordered_json Save() override;
    // Reads the saved timers; false when nothing was saved.
    bool LoadSave();

    // ---- Lifecycle -------------------------------------------------------------
    // Registers, registers with the save manager and loads.
    void OnCreate() override;
    // The first time: the catch-up for the time the game was closed.
    void OnEnable() override;
    void OnUpdate() override;
    // Going to the background notes the moment; coming back adds the time since to every running
    // timer, the way the load does.
    void OnPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine CatchUpAfterLoad();
    std::chrono::sys_seconds Now() const;
    void Tick();

    bool catchUpPending = false;
    bool inBackground = false;
    std::optional<std::chrono::sys_seconds> pausedAt;
};

}  // namespace Veltrasko
