#pragma once

#include <cstdint>
#include <string>

namespace Veltrasko {

// The analytics reports the level progression sends; nothing is sent while none is set.
class ILevelReports {
public:
    virtual ~ILevelReports() = default;

    // An event with one parameter, such as ("challenge", 3, "failed", "NULL").
    virtual void SendEvent(const std::string& name, int32_t level, const std::string& parameterName,
                           const std::string& value) = 0;
    // An event with one integer parameter, such as ("sub_level_completed", 2, "sub_level_index", 1).
    virtual void SendEvent(const std::string& name, int32_t level, const std::string& parameterName, int32_t value) = 0;
    // The level-failed report for the one-based level number.
    virtual void SendLevelFailedEvent(int32_t level) = 0;
    // The level-start and level-end reports for the one-based level number.
    virtual void SendLevelStartEvent(int32_t level) = 0;
    virtual void SendLevelEndEvent(int32_t level) = 0;
};

}  // namespace Veltrasko
