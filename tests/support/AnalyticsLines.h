#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace testing_support {

// The lines of the analytics stand-ins' file (analytics.jsonl), read back.
struct AnalyticsLines {
    // Every line parsed; a line that is no JSON object becomes a "not JSON: <line>" string.
    static std::vector<nlohmann::ordered_json> Read(const std::filesystem::path& file) {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream text(TempFolder::ReadFile(file));
        for (std::string line; std::getline(text, line);) {
            nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(line, nullptr, false);
            lines.push_back(parsed.is_object() ? parsed : nlohmann::ordered_json("not JSON: " + line));
        }
        return lines;
    }
    // Each call as "<sdk> <call> <args as compact JSON>", the time left out:
    // `Kestrune Event ["challenge",1,{"started":"NULL"}]`.
    static std::vector<std::string> Calls(const std::filesystem::path& file) {
        std::vector<std::string> calls;
        for (const auto& line : Read(file)) calls.push_back(Call(line));
        return calls;
    }
    static std::string Call(const nlohmann::ordered_json& line) {
        if (!line.is_object()) return line.dump();
        return line.value("sdk", "?") + " " + line.value("call", "?") + " " +
               (line.contains("args") ? line["args"].dump() : "(no args)");
    }
};

}  // namespace testing_support
