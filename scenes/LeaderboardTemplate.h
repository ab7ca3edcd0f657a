#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "scenes/HomeMenuTemplate.h"

namespace engine {
class SceneObject;
class ScrollView;
class SpriteRegistry;
}  // namespace engine

namespace Veltrasko {

class LeaderboardController;

// The Leaderboard screen of the home menu: a title, the three best players on a card of their own,
// and under them a scrolling list of rows — rank, flag, name, level — with the best rank at the top,
// the player's row in the accent colour and the ranks 1 to 3 on gold, silver and bronze discs.
// After a completed level the player's row rides over the list while it scrolls to the new place.
class LeaderboardTemplate {
public:
    LeaderboardTemplate() = delete;

    static constexpr float kRowHeight = 130.0f;
    static constexpr float kRowSpacing = 12.0f;
    static constexpr float kTopRowHeight = 116.0f;
    static constexpr int kTopRows = 3;
    static constexpr int kFlagCount = 8;

    // Fills the page (covering the space between the top bar and the bottom bar) and hands the board
    // to the menu's controller, which builds it when the menu is set up.
    static LeaderboardController& Build(engine::SceneObject& page, HomeMenu& menu);
    // For HomeMenuTemplate::Pages::leaderboard.
    static HomeMenuTemplate::PageBuilder Page();

    // A row of another player, or the player's own, highlighted.
    static engine::Template RowTemplate(bool player);
    // The flags, made-up designs drawn from shapes: "board_flag_0" (the player's) to "board_flag_7".
    static std::vector<std::string> FlagSprites();
    static void RegisterSprites(engine::SpriteRegistry& registry);
    static void RegisterSprites();
};

}  // namespace Veltrasko
