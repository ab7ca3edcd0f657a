#include "services/analytics/ProgressionAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "services/analytics/AnalyticsFile.h"

namespace Veltrasko {

void ProgressionAnalyticsSdk::Initialize() {
    AnalyticsFile::Append(kSdkName, "Initialize", nlohmann::ordered_json::array());
}

void ProgressionAnalyticsSdk::NewProgressionEvent(Status status, const std::string& progression) {
    AnalyticsFile::Append(kSdkName, "NewProgressionEvent",
                          nlohmann::ordered_json::array({StatusName(status), progression}));
}

std::string_view ProgressionAnalyticsSdk::StatusName(Status status) {
    switch (status) {
        case Status::Start: return "Start";
        case Status::Complete: return "Complete";
        case Status::Fail: return "Fail";
    }
    return "Undefined";
}

}  // namespace Veltrasko
