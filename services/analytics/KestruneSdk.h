#pragma once

#include <string>
#include <string_view>

#include "services/analytics/KestruneParams.h"

namespace Veltrasko {

// Our stand-in for the publisher's analytics SDK ("Kestrune"): it keeps each report as a line of
// analytics.jsonl (AnalyticsFile) instead of sending it anywhere. Callable from any thread.
// The level reports' args are [level, {parameters}], an event's [name, level, {parameters}].
class KestruneSdk {
public:
    using Params = KestruneParams;

    static constexpr std::string_view kSdkName = "Kestrune";

    static void LevelStarted(int level, const Params& params = Params());
    static void LevelCompleted(int level, const Params& params = Params());
    static void LevelFailed(int level, const Params& params = Params());
    static void Event(const std::string& name, int level, const Params& params = Params());

private:
    static void LevelReport(std::string_view call, int level, const Params& params);
};

}  // namespace Veltrasko
