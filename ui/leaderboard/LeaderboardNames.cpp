#include "ui/leaderboard/LeaderboardNames.h"

#include <algorithm>
#include <set>

namespace Veltrasko {

namespace {

bool Allowed(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.';
}

}  // namespace

std::string LeaderboardNames::CheckName(std::string_view name) {
    if (name.empty()) return "an empty line";
    if (name.size() > kMaxLength) {
        return "\"" + std::string(name) + "\" is longer than " + std::to_string(kMaxLength) + " characters";
    }
    if (!std::all_of(name.begin(), name.end(), Allowed)) {
        return "\"" + std::string(name) + "\" has a character other than letters, digits, spaces, '-', '_' and '.'";
    }
    if (name.front() == ' ' || name.back() == ' ') return "\"" + std::string(name) + "\" starts or ends with a space";
    return {};
}

LeaderboardNames LeaderboardNames::Parse(std::string_view text, const std::string& file) {
    LeaderboardNames result;
    std::set<std::string, std::less<>> seen;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        start = end + 1;
        const std::string where = file + " line " + std::to_string(lineNumber) + ": ";
        if (std::string fault = CheckName(line); !fault.empty()) {
            result.faults.push_back(where + fault);
        } else if (!seen.insert(std::string(line)).second) {
            result.faults.push_back(where + "\"" + std::string(line) + "\" is listed twice");
        } else {
            result.names.emplace_back(line);
        }
    }
    if (result.names.empty()) result.faults.push_back(file + ": no names");
    return result;
}

}  // namespace Veltrasko
