#include "services/analytics/VtrAnalyticsManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "services/analytics/KestruneSdk.h"
#include "services/analytics/ProgressionAnalyticsSdk.h"

namespace Veltrasko {

namespace {

constexpr const char* kOpen = "<color=aqua>";
constexpr const char* kClose = "</color>";

}  // namespace

void VtrAnalyticsManager::OnStart() { initGameAnalytics(); }

void VtrAnalyticsManager::initGameAnalytics() { ProgressionAnalyticsSdk::Initialize(); }

// ---- Log lines ----------------------------------------------------------------------------

std::string VtrAnalyticsManager::LevelLine(const std::string& kind, int levelId) {
    return kOpen + std::string("Vtr Send ") + kind + " Event: " + std::to_string(levelId) + kClose;
}

std::string VtrAnalyticsManager::EventLine(const std::string& name, int currLevel) {
    return kOpen + std::string("Vtr Send ") + name + " Event:\n Level: " + std::to_string(currLevel) + kClose;
}

std::string VtrAnalyticsManager::EventLine(const std::string& name, int currLevel, const std::string& parameterName,
                                           const std::string& valueText) {
    return EventLine(name, currLevel) + "\n" + kOpen + " ParameterName: " + parameterName + "\n Value: " + valueText +
           kClose;
}

std::string VtrAnalyticsManager::FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// ---- Reports ------------------------------------------------------------------------------

void VtrAnalyticsManager::sendLevelStartEvent(int levelId) {
    engine::Log::Info(LevelLine("LevelStart", levelId));
    ProgressionAnalyticsSdk::NewProgressionEvent(ProgressionAnalyticsSdk::Status::Start, std::to_string(levelId));
    KestruneSdk::LevelStarted(levelId);
}

void VtrAnalyticsManager::sendLevelEndEvent(int levelId) {
    engine::Log::Info(LevelLine("LevelEnd", levelId));
    ProgressionAnalyticsSdk::NewProgressionEvent(ProgressionAnalyticsSdk::Status::Complete, std::to_string(levelId));
    KestruneSdk::LevelCompleted(levelId);
}

void VtrAnalyticsManager::sendLevelFailedEvent(int levelId) {
    engine::Log::Info(LevelLine("LevelFail", levelId));
    ProgressionAnalyticsSdk::NewProgressionEvent(ProgressionAnalyticsSdk::Status::Fail, std::to_string(levelId));
    KestruneSdk::LevelFailed(levelId);
}

void VtrAnalyticsManager::sendEvent(const std::string& name, int currLevel) {
    engine::Log::Info(EventLine(name, currLevel));
    KestruneSdk::Event(name, currLevel);
}

void VtrAnalyticsManager::sendEvent(const std::string& name, int currLevel, const std::string& parameterName,
                                    int value) {
    engine::Log::Info(EventLine(name, currLevel, parameterName, std::to_string(value)));
    KestruneSdk::Event(name, currLevel, KestruneSdk::Params::New().Set(parameterName, value));
}

void VtrAnalyticsManager::sendEvent(const std::string& name, int currLevel, const std::string& parameterName,
                                    float value) {
    engine::Log::Info(EventLine(name, currLevel, parameterName, FloatText(value)));
    KestruneSdk::Event(name, currLevel, KestruneSdk::Params::New().Set(parameterName, static_cast<double>(value)));
}

void VtrAnalyticsManager::sendEvent(const std::string& name, int currLevel, const std::string& parameterName,
                                    const std::string& value) {
    engine::Log::Info(EventLine(name, currLevel, parameterName, value));
    KestruneSdk::Event(name, currLevel, KestruneSdk::Params::New().Set(parameterName, value));
}

// ---- ILevelReports ------------------------------------------------------------------------

void VtrAnalyticsManager::SendEvent(const std::string& name, int32_t level, const std::string& parameterName,
                                    const std::string& value) {
    sendEvent(name, level, parameterName, value);
}

void VtrAnalyticsManager::SendEvent(const std::string& name, int32_t level, const std::string& parameterName,
                                    int32_t value) {
    sendEvent(name, level, parameterName, static_cast<int>(value));
}

void VtrAnalyticsManager::SendLevelFailedEvent(int32_t level) { sendLevelFailedEvent(level); }

void VtrAnalyticsManager::SendLevelStartEvent(int32_t level) { sendLevelStartEvent(level); }

void VtrAnalyticsManager::SendLevelEndEvent(int32_t level) { sendLevelEndEvent(level); }

}  // namespace Veltrasko
