#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrasko {

// The names file of the leaderboard's other players: one name per line, checked as it is read.
// A name is 1 to kMaxLength letters, digits, spaces, '-', '_' or '.', with no space at either end,
// and appears once; a line that breaks a rule is left out and reported with the file and line.
struct LeaderboardNames {
    // Longer names would not fit the name column of a row.
    static constexpr std::size_t kMaxLength = 14;
    static constexpr const char* kResource = "leaderboard/names.txt";

    std::vector<std::string> names;   // the good lines, in file order
    std::vector<std::string> faults;  // "leaderboard/names.txt line 4: ..."

    // Reads `text` as the file `file`. A final line feed ends the last line; it does not start an
    // empty one. A carriage return before a line feed belongs to the line break.
    static LeaderboardNames Parse(std::string_view text, const std::string& file = kResource);
    // The fault of one name, or empty when it is good.
    static std::string CheckName(std::string_view name);
};

}  // namespace Veltrasko
