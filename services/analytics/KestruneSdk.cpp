#include "services/analytics/KestruneSdk.h"

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsFile.h"

namespace Veltrasko {

void KestruneSdk::LevelStarted(int level, const Params& params) { LevelReport("LevelStarted", level, params); }

void KestruneSdk::LevelCompleted(int level, const Params& params) { LevelReport("LevelCompleted", level, params); }

void KestruneSdk::LevelFailed(int level, const Params& params) { LevelReport("LevelFailed", level, params); }

void KestruneSdk::Event(const std::string& name, int level, const Params& params) {
    AnalyticsFile::Append(kSdkName, "Event", nlohmann::ordered_json::array({name, level, params.ToJson()}));
}

void KestruneSdk::LevelReport(std::string_view call, int level, const Params& params) {
    AnalyticsFile::Append(kSdkName, call, nlohmann::ordered_json::array({level, params.ToJson()}));
}

}  // namespace Veltrasko
