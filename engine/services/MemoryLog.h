#pragma once

#include "engine/services/ConsoleLog.h"

namespace engine {

// A log that records every entry and prints nothing; meant for tests that inspect what was logged.
class MemoryLog : public ConsoleLog {
public:
    MemoryLog();
};

}  // namespace engine
