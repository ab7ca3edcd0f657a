#pragma once

#include <cstdint>

namespace Veltrasko {

// What the home menu asks of its leaderboard, which is not built yet.
class ILeaderboardBoard {
public:
    virtual ~ILeaderboardBoard() = default;
    // The first build of the board for the zero-based total level index, with `userCount` rows.
    virtual void CreateBoard(int32_t level, int32_t userCount) = 0;
    // After a completed normal level.
    virtual void UpdateBoard(int32_t level) = 0;
};

}  // namespace Veltrasko
