#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Veltrasko {

// analytics.jsonl in the game's data folder: the stand-in analytics SDKs append one line per
// call to it, {"sdk": ..., "call": ..., "args": [...], "time": ...}, so a run's reports can be
// read back. Any thread may append; lines never interleave.
class AnalyticsFile {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // The file in the current engine's data folder; empty when there is no engine or no folder.
    static std::filesystem::path Path();
    // Appends the call's line and hands it to the system at once. A failed append is logged as an
    // error, once: further failures for the same file stay quiet until an append succeeds again.
    static void Append(std::string_view sdk, std::string_view call, nlohmann::ordered_json args);
    // One line without its line break; the time as UTC, "2027-01-01T21:03:20.123Z".
    static std::string Line(std::string_view sdk, std::string_view call, nlohmann::ordered_json args,
                            std::chrono::system_clock::time_point time);
};

}  // namespace Veltrasko
