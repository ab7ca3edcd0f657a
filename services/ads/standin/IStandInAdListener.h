#pragma once

#include "services/ads/standin/StandInAdReport.h"

namespace Veltrasko {

// Hears the stand-in advertising network's reports, on the thread each comes from (see
// StandInAdReport). The network waits for a report in progress before it lets its listener go.
class IStandInAdListener {
public:
    virtual ~IStandInAdListener() = default;
    virtual void OnStandInAdReport(StandInAdReport report) = 0;
};

}  // namespace Veltrasko
