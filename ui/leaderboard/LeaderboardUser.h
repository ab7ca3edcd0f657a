#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Veltrasko {

// One row of the leaderboard: rank, flag, name and level.
//
// Rows are reused when the board is drawn again, so every write sets the rank text too: a row that
// moves from rank 5 to rank 2 must not keep showing "5". The three best ranks also light the row's
// mark in their colour, and a rank below 1 (past the top of the board) hides the whole row.
class LeaderboardUser : public engine::Component {
public:
    // ---- Set in the template -------------------------------------------------------
    engine::Handle<engine::Text> textLevel;
    engine::Handle<engine::Text> textOrder;
    engine::Handle<engine::Image> imgFlag;
    engine::Handle<engine::Text> textName;
    // Shown behind the rank for ranks 1 to 3, in the colour of that rank; may be empty.
    engine::Handle<engine::Image> topMark;
    std::array<engine::Color, 3> topMarkColors{engine::Color::White(), engine::Color::White(), engine::Color::White()};

    // ---- State -----------------------------------------------------------------------
    int32_t level = 0;  // one-based level number shown
    int32_t order = 0;  // rank shown
    std::string flag;   // sprite of the flag
    std::string name;

    void SetUser(int32_t levelNumber, int32_t rank, const std::string& flagSprite, const std::string& userName);
    void SetUser(int32_t levelNumber, int32_t rank);
    // Whether the row has a rank a board can show (1 or better).
    bool IsShown() const { return order >= 1; }
};

}  // namespace Veltrasko
