#pragma once

#include <cstdint>
#include <string>

#include "flow/levels/ILevelReports.h"
#include "services/analytics/AnalyticsBase.h"

namespace Veltrasko {

// The game's one door to analytics. Each report is written to the engine log as a line starting
// "<color=aqua>Vtr Send " and then handed to the progression SDK (level start, end and failure
// only) and to the publisher SDK, in that order. Level numbers are one-based; nothing is checked,
// kept or retried here. It is the level progression's ILevelReports.
class VtrAnalyticsManager : public AnalyticsBase<VtrAnalyticsManager>, public ILevelReports {
public:
    // Starts the progression SDK when the scene starts.
    void OnStart() override;
    void initGameAnalytics();

    void sendLevelStartEvent(int levelId);
    void sendLevelEndEvent(int levelId);
    void sendLevelFailedEvent(int levelId);
    // An event without parameters.
    void sendEvent(const std::string& name, int currLevel);
    // An event with one parameter of that kind (the float is widened to a double for the SDK).
    void sendEvent(const std::string& name, int currLevel, const std::string& parameterName, int value);
    void sendEvent(const std::string& name, int currLevel, const std::string& parameterName, float value);
    void sendEvent(const std::string& name, int currLevel, const std::string& parameterName, const std::string& value);

    // The log lines, as written.
    static std::string LevelLine(const std::string& kind, int levelId);
    static std::string EventLine(const std::string& name, int currLevel);
    static std::string EventLine(const std::string& name, int currLevel, const std::string& parameterName,
                                 const std::string& valueText);
    // A float as the log writes it: the shortest text that reads back as the same float ("0.1", "2").
    static std::string FloatText(float value);

    // ---- ILevelReports -----------------------------------------------------------
    void SendEvent(const std::string& name, int32_t level, const std::string& parameterName,
                   const std::string& value) override;
    void SendEvent(const std::string& name, int32_t level, const std::string& parameterName, int32_t value) override;
    void SendLevelFailedEvent(int32_t level) override;
    void SendLevelStartEvent(int32_t level) override;
    void SendLevelEndEvent(int32_t level) override;
};

}  // namespace Veltrasko
