/*
 * Fixes two options of the console log it builds on: printing off, recording on.
 */
#include "engine/services/MemoryLog.h"

namespace engine {

MemoryLog::MemoryLog() : ConsoleLog(ConsoleLogOptions{.print = false, .record = true}) {}

}  // namespace engine
