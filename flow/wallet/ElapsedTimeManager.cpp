#include "flow/wallet/ElapsedTimeManager.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/time/Time.h"
#include "flow/wallet/SavedDateTime.h"
#include "flow/wallet/SystemWallClock.h"
#include "flow/wallet/WalletEvents.h"
#include "framework/Logger.h"
#include "framework/save/DamagedSaveKeeper.h"
#include "framework/save/SaveManager.h"

namespace Veltrasko {

namespace {

std::string SaveKeyOf(const std::string& typeName) {
    std::string key = "time_" + typeName;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// total + seconds, kept within 0..period.
int AddClamped(int total, std::int64_t seconds, int period) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + seconds;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(period, 0)));
}

}  // namespace

ElapsedTimeManager::ElapsedTimeManager() : wallClock(std::make_shared<SystemWallClock>()) {
    ElapsedTimeModel heart;
    heart.typeName = "heart";
    heart.minuteOffset = 10;
    ElapsedTimeModel spinner;
    spinner.typeName = "spinner";
    spinner.minuteOffset = 10;
    timeRegisters = {heart, spinner};
}

// ---- Timers ---------------------------------------------------------------------------------

ElapsedTimeModel* ElapsedTimeManager::GetModel(const std::string& typeName) {
    for (ElapsedTimeModel& model : timeRegisters) {
        if (model.typeName == typeName) return &model;
    }
    return nullptr;
}

void ElapsedTimeManager::ResetTime(const std::string& typeName) {
    for (ElapsedTimeModel& model : timeRegisters) {
        if (model.typeName != typeName) continue;
        model.totalElapsedTime = 0;
        model.timeCompleted = false;
        model.registeredDateTime = ElapsedTimeModel::kNoDate;
        ControlRemainingTime(model);
    }
}

void ElapsedTimeManager::ControlElapsedTime(const std::string& typeName) {
    for (ElapsedTimeModel& model : timeRegisters) {
        if (model.typeName != typeName || model.timeCompleted) continue;
        if (model.registeredDateTime != ElapsedTimeModel::kNoDate) {
            model.totalElapsedTime =
                AddClamped(model.totalElapsedTime, CalculateOfflineElapsedTime(model), model.PeriodSeconds());
        }
        ControlRemainingTime(model);
    }
}

bool ElapsedTimeManager::ControlRemainingTime(ElapsedTimeModel& timeModel) {
    const int period = timeModel.PeriodSeconds();
    timeModel.remainingTime = period - std::clamp(timeModel.totalElapsedTime, 0, period);
    if (timeModel.remainingTime > 0) return timeModel.timeCompleted;
    const bool newlyCompleted = !timeModel.timeCompleted;
    timeModel.totalElapsedTime = period;
    timeModel.remainingTime = 0;
    timeModel.timeCompleted = true;
    // A copy: a listener may reset or otherwise change the table.
    if (newlyCompleted) PublishElapsedTimeCompleted(std::string(timeModel.typeName));
    return true;
}

int ElapsedTimeManager::CalculateOfflineElapsedTime(const ElapsedTimeModel& timeModel) {
    Logger::Log(kLogTag, "SelectedTime Registered: " + timeModel.registeredDateTime);
    if (timeModel.registeredDateTime == ElapsedTimeModel::kNoDate) return 0;
    const std::optional<std::chrono::sys_seconds> saved = SavedDateTime::Parse(timeModel.registeredDateTime);
    if (!saved) {
        Logger::LogWarning(kLogTag, "Cannot read the saved time \"" + timeModel.registeredDateTime + "\" of timer \"" +
                                        timeModel.typeName + "\"; no offline time counted.");
        return 0;
    }
    const std::int64_t seconds = (Now() - *saved).count();
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, kMaxOfflineSeconds));
}

// ---- Formatting -----------------------------------------------------------------------------

std::string ElapsedTimeManager::SecondToHours(int seconds) { return TwoDigits(std::max(seconds, 0) / 3600); }
std::string ElapsedTimeManager::SecondToMinute(int seconds) { return TwoDigits(std::max(seconds, 0) / 60 % 60); }
std::string ElapsedTimeManager::SecondToSecond(int seconds) { return TwoDigits(std::max(seconds, 0) % 60); }
std::string ElapsedTimeManager::SecondToHrsMinSec(int seconds) {
    return SecondToHours(seconds) + ":" + SecondToMinute(seconds) + ":" + SecondToSecond(seconds);
}

// ---- Save -----------------------------------------------------------------------------------

nlohmann::ordered_json ElapsedTimeManager::Save() {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    const std::string now = SavedDateTime::Format(Now());
    for (const ElapsedTimeModel& model : timeRegisters) {
        // The record as written: only the date and the progress; name and period stay authored.
        ElapsedTimeModel saved;
        saved.registeredDateTime = now;
        saved.totalElapsedTime = model.totalElapsedTime;
        saved.timeCompleted = model.timeCompleted;
        json[SaveKeyOf(model.typeName)] = saved.ToJson();
    }
    return json;
}

bool ElapsedTimeManager::LoadSave() {
    const JSONNode saved = SaveManager::LoadModuleObject(kLogTag, kSaveId);
    if (saved == nullptr) return false;
    for (ElapsedTimeModel& model : timeRegisters) {
        const std::string key = SaveKeyOf(model.typeName);
        const JSONNode member = saved[key];
        if (member == nullptr) continue;
        const std::optional<ElapsedTimeModel> record = ElapsedTimeModel::FromNode(member, [&](const std::string& name) {
            DamagedSaveKeeper::KeepAside(kLogTag, "\"" + key + "\" has a damaged \"" + name + "\"; read as missing.");
        });
        if (!record) {
            DamagedSaveKeeper::KeepAside(kLogTag, "\"" + key + "\" is no timer record; the timer starts afresh.");
            continue;
        }
        model.registeredDateTime = record->registeredDateTime;
        model.totalElapsedTime = std::clamp(record->totalElapsedTime, 0, model.PeriodSeconds());
        model.timeCompleted = record->timeCompleted;
        if (model.timeCompleted) {
            model.totalElapsedTime = model.PeriodSeconds();
            model.remainingTime = 0;
        }
    }
    return true;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void ElapsedTimeManager::OnCreate() {
    SingletonComponent<ElapsedTimeManager>::OnCreate();
    if (SaveManager* saveManager = SaveManager::Instance()) saveManager->Register(*this);
    if (LoadSave()) {
        catchUpPending = true;
    } else {
        Logger::Log(kLogTag, "Cannot find save file. Setting initial values...");
        for (ElapsedTimeModel& model : timeRegisters) {
            if (!model.timeCompleted) ControlRemainingTime(model);
        }
        countdown = true;
    }
}

void ElapsedTimeManager::OnEnable() {
    if (catchUpPending) StartRoutine(CatchUpAfterLoad());
}

engine::Routine ElapsedTimeManager::CatchUpAfterLoad() {
    co_await engine::EndOfFrame();
    catchUpPending = false;
    // By index: a listener of a completion may not add timers, but stay safe if it does.
    for (std::size_t i = 0; i < timeRegisters.size(); ++i) ControlElapsedTime(std::string(timeRegisters[i].typeName));
    co_await engine::NextFrame();
    co_await engine::EndOfFrame();
    countdown = true;
}

void ElapsedTimeManager::OnUpdate() {
    if (!countdown || inBackground) return;
    timer += engine::Time::UnscaledDeltaTime();
    if (timer < 1.0f) return;
    timer = 0.0f;
    Tick();
}

void ElapsedTimeManager::Tick() {
    for (std::size_t i = 0; i < timeRegisters.size(); ++i) {
        ElapsedTimeModel& model = timeRegisters[i];
        if (model.timeCompleted) continue;
        model.totalElapsedTime = AddClamped(model.totalElapsedTime, 1, model.PeriodSeconds());
        model.remainingTime -= 1;
        if (model.remainingTime <= 0) ControlRemainingTime(model);
    }
}

void ElapsedTimeManager::OnPause(bool paused) {
    if (paused) {
        inBackground = true;
        pausedAt = Now();
        return;
    }
    if (!inBackground) return;
    inBackground = false;
    timer = 0.0f;
    if (!pausedAt) return;
    const std::int64_t away = std::clamp<std::int64_t>((Now() - *pausedAt).count(), 0, kMaxOfflineSeconds);
    pausedAt.reset();
    // Timers still waiting for the load's catch-up get it from their saved moment instead.
    if (catchUpPending) return;
    for (std::size_t i = 0; i < timeRegisters.size(); ++i) {
        ElapsedTimeModel& model = timeRegisters[i];
        if (model.timeCompleted) continue;
        model.totalElapsedTime = AddClamped(model.totalElapsedTime, away, model.PeriodSeconds());
        ControlRemainingTime(model);
    }
}

void ElapsedTimeManager::OnDestroy() { Unregister(); }

std::chrono::sys_seconds ElapsedTimeManager::Now() const {
    return wallClock ? wallClock->NowUtc() : SystemWallClock().NowUtc();
}

}  // namespace Veltrasko
