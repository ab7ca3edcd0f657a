#pragma once

#include <string>
#include <string_view>

namespace Veltrasko {

// Our stand-in for the progression analytics SDK ("GameAnalytics"): it keeps each call as a line
// of analytics.jsonl (AnalyticsFile) instead of sending it anywhere. Callable from any thread.
class ProgressionAnalyticsSdk {
public:
    static constexpr std::string_view kSdkName = "GameAnalytics";

    enum class Status { Start, Complete, Fail };

    // {"call": "Initialize", "args": []}
    static void Initialize();
    // {"call": "NewProgressionEvent", "args": ["Complete", "1"]}: the status by name, then the level.
    static void NewProgressionEvent(Status status, const std::string& progression);

    static std::string_view StatusName(Status status);
};

}  // namespace Veltrasko
