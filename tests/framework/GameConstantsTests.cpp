#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/GameConstants.h"

using Veltrasko::GameConstants;
using Veltrasko::LevelType;
using Veltrasko::PopupId;
using Veltrasko::ScreenID;

namespace {

// ---- Event names ---------------------------------------------------------------------

struct HolderCase {
    std::string name;
    std::span<const std::string_view> all;
};

const std::vector<HolderCase> kHolders = {
    {"GameEvents", GameConstants::GameEvents::All},
    {"LEVEL_EVENTS", GameConstants::LEVEL_EVENTS::All},
    {"MENU_EVENTS", GameConstants::MENU_EVENTS::All},
    {"MENU_SYSTEM_EVENTS", GameConstants::MENU_SYSTEM_EVENTS::All},
};

TEST(GameConstantsTest, NamesAreUniqueUpperSnakeCaseAcrossAllHolders) {
    // Listeners are matched by the text of a name, so the same text in two holders would be one
    // event. That is why a single set serves all holders.
    std::set<std::string_view> seen;
    for (const HolderCase& holder : kHolders) {
        for (std::string_view name : holder.all) {
            EXPECT_TRUE(seen.insert(name).second) << name << " appears twice";
            for (char c : name) {
                // The cast is needed because isupper is undefined for negative values other than
                // EOF, and char may be signed. Digits are refused along with lower-case letters.
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || c == '_') << name;
            }
        }
    }
}

struct NameCase {
    std::string_view constant;
    std::string_view spelled;
    std::span<const std::string_view> all;
    // Index in the holder's list, counted from 0: ACTION_MENU_CLICKED opens MENU_EVENTS and so has
    // 0.
    size_t position;
};

const std::vector<NameCase> kNames = {
    {GameConstants::LEVEL_EVENTS::LEVEL_COMPLETED, "LEVEL_COMPLETED", GameConstants::LEVEL_EVENTS::All, 6},
    {GameConstants::LEVEL_EVENTS::LEVEL_STARTED, "LEVEL_STARTED", GameConstants::LEVEL_EVENTS::All, 8},
    {GameConstants::LEVEL_EVENTS::UPDATE_COIN_TEXT, "UPDATE_COIN_TEXT", GameConstants::LEVEL_EVENTS::All, 16},
    {GameConstants::LEVEL_EVENTS::SORT_PATH_STICKMEN, "SORT_PATH_STICKMEN", GameConstants::LEVEL_EVENTS::All, 19},
    {GameConstants::LEVEL_EVENTS::INSERT_STICKMAN, "INSERT_STICKMAN", GameConstants::LEVEL_EVENTS::All, 21},
    {GameConstants::LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP, "CREATE_TARGET_COLOR_GROUP",
     GameConstants::LEVEL_EVENTS::All, 22},
    {GameConstants::LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED, "CHECK_ALL_TARGET_COMPLETED",
     GameConstants::LEVEL_EVENTS::All, 24},
    {GameConstants::GameEvents::REWARDED_AD_AWARDED, "REWARDED_AD_AWARDED", GameConstants::GameEvents::All, 8},
    {GameConstants::GameEvents::ELAPSED_TIME_COMPLETED, "ELAPSED_TIME_COMPLETED", GameConstants::GameEvents::All, 17},
    {GameConstants::MENU_EVENTS::ACTION_MENU_CLICKED, "ACTION_MENU_CLICKED", GameConstants::MENU_EVENTS::All, 0},
    {GameConstants::MENU_SYSTEM_EVENTS::CHALLENGE_PLAY_CLICKED, "CHALLENGE_PLAY_CLICKED",
     GameConstants::MENU_SYSTEM_EVENTS::All, 3},
    {GameConstants::MENU_SYSTEM_EVENTS::CHALLENGE_COMPLETED, "CHALLENGE_COMPLETED",
     GameConstants::MENU_SYSTEM_EVENTS::All, 5},
};

TEST(GameConstantsTest, ConstantsAreSpelledAsTheirNamesAtTheirPlaceInTheList) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(std::string(c.spelled));
        EXPECT_EQ(c.constant, c.spelled);
        // Ends the test before the next line could index past the end of a list that has become
        // shorter.
        ASSERT_LT(c.position, c.all.size());
        // A constant can be spelled correctly and still be listed in another place, so the entry
        // at its position is compared as well.
        EXPECT_EQ(c.all[c.position], c.spelled);
    }
}

// ---- Enumerations ---------------------------------------------------------------------

TEST(GameConstantsTest, PopupIdsAreNamedByTheirEnumerators) {
    const std::vector<std::string_view> names = {"settings",   "tutorial",     "level_completed",  "level_failed",
                                                 "level_quit", "feedback",     "explanation",      "heart_get",
                                                 "spinner",    "spinnerPrize", "spinnerNotEnough", "challenge_unlock"};
    for (size_t i = 0; i < names.size(); ++i) {
        const auto id = static_cast<PopupId>(i);
        EXPECT_EQ(Veltrasko::PopupIdName(id), names[i]);
        EXPECT_EQ(Veltrasko::ParsePopupId(names[i]), id);
    }
    EXPECT_EQ(Veltrasko::ParsePopupId("Settings"), std::nullopt);
    EXPECT_EQ(Veltrasko::ParsePopupId("spinnerprize"), std::nullopt);
}

TEST(GameConstantsTest, ScreensAndLevelTypesAreNamedByTheirEnumerators) {
    // Position again equals value, from "Home" at 0 to "Challenge" at 9.
    const std::vector<std::string_view> screens = {"Home", "Main",  "Levels",   "Game",        "Themes",
                                                   "Shop", "Areas", "Settings", "Leaderboard", "Challenge"};
    for (size_t i = 0; i < screens.size(); ++i) {
        const auto id = static_cast<ScreenID>(i);
        EXPECT_EQ(Veltrasko::ScreenIDName(id), screens[i]);
        EXPECT_EQ(Veltrasko::ParseScreenID(screens[i]), id);
    }
    EXPECT_EQ(Veltrasko::ScreenIDName(ScreenID::Challenge), "Challenge") << "the badge of the bottom bar uses it";
    EXPECT_EQ(Veltrasko::ParseScreenID("leaderboard"), std::nullopt);

    // Both enumerations have a Challenge, but with different values: 1 here and 9 among the
    // screens.
    EXPECT_EQ(static_cast<int>(LevelType::Challenge), 1);
    EXPECT_EQ(Veltrasko::LevelTypeName(LevelType::Normal), "Normal");
    EXPECT_EQ(Veltrasko::ParseLevelType("Challenge"), LevelType::Challenge);
    EXPECT_EQ(Veltrasko::ParseLevelType("challenge"), std::nullopt);
}

}  // namespace
