#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameControllerTestScene.h"
#include "framework/sound/SoundSource.h"

namespace {

using game_test::GameControllerTest;
using game_test::Journal;
using Veltrasko::LevelType;

// ---- When the level screen appears --------------------------------------------------------

struct DelayCase {
    const char* name;
    int32_t completedLevels;
    double seconds;
};
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class ClearingDelayTest : public GameControllerTest, public testing::WithParamInterface<DelayCase> {};

// The very first level has nothing to clear; every later one waits for the old level to go.
TEST_P(ClearingDelayTest, TheLevelScreenAppearsAfterTheClearingAndCreationDelays) {
    Build();
    levels->totalLevelIndex = GetParam().completedLevels;
    controller->SetupGame(GetParam().completedLevels, LevelType::Normal);
    EXPECT_NEAR(SecondsUntilAScreen(), GetParam().seconds, 1.5 / 60.0);
    EXPECT_EQ(Screens().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClearingDelayTest,
                         testing::Values(DelayCase{"FirstLevel", 0, 0.15}, DelayCase{"LaterLevel", 3, 0.65}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Captions and start events --------------------------------------------------------------

struct CaptionCase {
    const char* name;
    LevelType type;
    int32_t index;
    const char* screenCaption;
    const char* quitCaption;
    Journal started;
};
void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

class CaptionTest : public GameControllerTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, TheScreenAndTheQuitPopupNameTheLevelOneBased) {
    Build(Levels({flow_test::N, flow_test::N, flow_test::N, flow_test::N, flow_test::N}));
    EnableChallenges();
    levels->levelIndex = 4;  // the fifth level is the one the pass plays
    controller->SetupGame(GetParam().index, GetParam().type);
    Frames(30);

    const std::vector<Veltrasko::LevelScreen*> screens = Screens();
    ASSERT_EQ(screens.size(), 1u);
    ASSERT_TRUE(screens[0]->textLevel);
    EXPECT_EQ(screens[0]->textLevel->text, GetParam().screenCaption);
    EXPECT_EQ(quitCaption->text, GetParam().quitCaption);
    EXPECT_EQ(levels->currLevelType, GetParam().type);
    EXPECT_EQ(levels->currLevelIndex, GetParam().index);
    EXPECT_EQ(journal, GetParam().started);
}

INSTANTIATE_TEST_SUITE_P(Levels, CaptionTest,
                         testing::Values(CaptionCase{"Normal",
                                                     LevelType::Normal,
                                                     4,
                                                     "LEVEL 5",
                                                     "Level 5",
                                                     {"CUT_SCENE_SET true", "menu hidden", "screen layout5_0",
                                                      "LEVEL_STARTED 5", "report start 5"}},
                                         CaptionCase{"Challenge",
                                                     LevelType::Challenge,
                                                     2,
                                                     "CHALLENGE 3",
                                                     "Challenge3",
                                                     {"CUT_SCENE_SET true", "menu hidden", "challenge screen 2",
                                                      "CHALLENGE_STARTED 3", "report challenge 3 started NULL"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later sub-level is part of a level already started: no start event, its own report.
TEST_F(GameControllerTest, ALaterSubLevelStartsWithoutALevelStart) {
    Build(Levels({flow_test::N}, {3}));
    levels->currSubLevelIndex = 1;
    Play(0);
    EXPECT_EQ(journal, (Journal{"CUT_SCENE_SET true", "menu hidden", "screen layout1_1",
                                "report sub_level_started 1 sub_level_index int 1"}));
}

// ---- One level screen at a time -------------------------------------------------------------------

// Two taps on play (or next, or retry) before the level appears build it once.
TEST_F(GameControllerTest, ASetUpAskedForWhileOneIsPendingIsIgnored) {
    Build();
    levels->totalLevelIndex = 1;
    controller->SetupGame(1, LevelType::Normal);
    controller->SetupGame(1, LevelType::Normal);
    Frames(36);  // after the clearing, before the creation
    EXPECT_TRUE(controller->IsSetupPending());
    controller->SetupGame(1, LevelType::Normal);
    Frames(60);

    EXPECT_EQ(Screens().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen layout1_0"), 1);
    EXPECT_FALSE(controller->IsSetupPending());

    // Once the screen is there, the next request is heard and replaces it.
    controller->SetupGame(1, LevelType::Normal);
    Frames(60);
    EXPECT_EQ(Screens().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen layout1_0"), 2);
}

struct TapCase {
    const char* name;
    std::function<void(Veltrasko::LevelManager&, Veltrasko::GameController&)> tap;
};

void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class DoubleTapTest : public GameControllerTest, public testing::WithParamInterface<TapCase> {};

// The buttons that set a level up, tapped twice a tenth of a second apart, bring one level.
TEST_P(DoubleTapTest, TwoTapsBringOneLevelScreen) {
    Build();
    Play(0);
    levels->totalLevelIndex = 1;  // so the clearing waits, as between any two levels
    journal.clear();
    GetParam().tap(*levels, *controller);
    Frames(6);
    GetParam().tap(*levels, *controller);
    Frames(90);
    EXPECT_EQ(Screens().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "screen layout1_0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleTapTest,
                         testing::Values(TapCase{"Play", [](auto&, auto& c) { c.SetupGame(0, LevelType::Normal); }},
                                         TapCase{"Next", [](auto& l, auto&) { l.LevelNextClicked(true); }},
                                         TapCase{"Retry", [](auto& l, auto&) { l.LevelTryAgainClicked(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    std::function<void(Veltrasko::GameController&)> leave;
};
void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeaveTest : public GameControllerTest, public testing::WithParamInterface<LeaveCase> {};

// Leaving a level takes its screen away, and a screen still on its way never comes.
TEST_P(LeaveTest, LeavingALevelLeavesNoLevelScreen) {
    Build();
    Play(0);
    ASSERT_EQ(Screens().size(), 1u);
    GetParam().leave(*controller);
    Frame();
    EXPECT_TRUE(container->GetTransform().Children().empty());

    levels->totalLevelIndex = 1;
    controller->SetupGame(1, LevelType::Normal);
    Frames(33);  // cleared, the screen not made yet
    GetParam().leave(*controller);
    Frames(60);
    EXPECT_TRUE(container->GetTransform().Children().empty());
    EXPECT_FALSE(controller->IsSetupPending());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LeaveTest,
    testing::Values(LeaveCase{"ReturnToHome",
                              [](Veltrasko::GameController& c) { c.ReturnToHome(false, LevelType::Normal); }},
                    LeaveCase{"SystemUpdate", [](Veltrasko::GameController& c) { c.SystemUpdate(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Home: the container is empty, the menu shows and learns where the player stands.
TEST_F(GameControllerTest, ReturningHomeShowsTheMenuAtTheLevelReached) {
    Build();
    Play(0);
    levels->totalLevelIndex = 1;
    journal.clear();
    controller->ReturnToHome(true, LevelType::Normal);
    EXPECT_EQ(journal, (Journal{"menu shown", "menu coins", "menu level 1 Normal completed"}));
    EXPECT_TRUE(menu.shown);
}

// A controller switched off while a level is on its way drops it, and takes requests again
// once it is back.
TEST_F(GameControllerTest, AControllerDisabledMidSetUpDropsItAndListensAgainWhenBack) {
    Build();
    controller->SetupGame(0, LevelType::Normal);
    Frames(3);
    controller->SetEnabled(false);
    Frames(30);
    EXPECT_TRUE(Screens().empty());
    EXPECT_FALSE(controller->IsSetupPending());
    Veltrasko::PublishLevelFailed();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "popup level_failed sub-level 0"), 0);

    controller->SetEnabled(true);
    Play(0);
    EXPECT_EQ(Screens().size(), 1u);
}

// A layout the scene has no screen for is logged; the request ends, so the next one is heard.
TEST_F(GameControllerTest, ALayoutWithoutAScreenIsLoggedAndTheNextRequestIsHeard) {
    Build();
    auto screens = controller->levelScreenTemplates;
    controller->levelScreenTemplates = [](const std::string&) { return engine::Template(); };
    Play(0);
    EXPECT_TRUE(Screens().empty());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "There is no level screen for the layout \"layout1_0\""));
    EXPECT_FALSE(controller->IsSetupPending());

    controller->levelScreenTemplates = screens;
    Play(0);
    EXPECT_EQ(Screens().size(), 1u);
}

// ---- Challenges -----------------------------------------------------------------------------------

TEST_F(GameControllerTest, AChallengeWithoutChallengeLevelsIsRefusedAndTheMenuStays) {
    Build();
    menu.shown = true;
    Veltrasko::PublishChallengePlayClicked(1);
    Frames(30);
    EXPECT_TRUE(menu.shown);
    EXPECT_TRUE(Screens().empty());
    EXPECT_FALSE(controller->IsSetupPending());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "challenge 1 is not played"));

    EnableChallenges();
    Veltrasko::PublishChallengePlayClicked(1);
    Frames(30);
    EXPECT_FALSE(menu.shown);
    ASSERT_EQ(Screens().size(), 1u);
    EXPECT_EQ(levels->currLevelType, LevelType::Challenge);
    EXPECT_EQ(levels->currLevelIndex, 1);
}

// ---- Music ----------------------------------------------------------------------------------------

class MusicTest : public GameControllerTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(MusicTest, TheLevelMusicPlaysWhileALevelIsOnScreen) {
    Build();
    EXPECT_FALSE(Audio().IsMusicPlaying());
    Play(0);
    EXPECT_TRUE(controller->musicOn);
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_EQ(Audio().MusicId(), "ingame-bgmusic");

    GetParam().leave(*controller);
    Frame();
    EXPECT_FALSE(controller->musicOn);
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_FALSE(sounds->IsPlaying("ingame-bgmusic"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MusicTest,
    testing::Values(LeaveCase{"ReturnToHome",
                              [](Veltrasko::GameController& c) { c.ReturnToHome(false, LevelType::Normal); }},
                    LeaveCase{"SystemUpdate", [](Veltrasko::GameController& c) { c.SystemUpdate(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The music the sound manager already plays goes on; it does not start again from the top.
TEST_F(GameControllerTest, MusicAlreadyPlayingGoesOn) {
    Build();
    sounds->Play("ingame-bgmusic", true, 0.0f);
    ASSERT_EQ(sounds->LoopingAudioSources().size(), 1u);
    const engine::Handle<Veltrasko::SoundSource> playing = sounds->LoopingAudioSources()[0].audioSource;
    Play(0);
    ASSERT_EQ(sounds->LoopingAudioSources().size(), 1u);
    EXPECT_TRUE(playing);
    EXPECT_EQ(sounds->LoopingAudioSources()[0].audioSource.Get(), playing.Get());
}

// With the music switched off in the game settings, or in the sound manager, nothing is heard.
TEST_F(GameControllerTest, MusicSwitchedOffIsNotHeard) {
    Build();
    gameManager->MusicOn = false;
    Play(0);
    EXPECT_FALSE(controller->musicOn);
    EXPECT_FALSE(Audio().IsMusicPlaying());

    controller->ReturnToHome(false, LevelType::Normal);
    gameManager->MusicOn = true;
    sounds->SetSoundTypeOnOff(Veltrasko::SoundManager::SoundType::Music, false);
    Play(0);
    EXPECT_FALSE(Audio().IsMusicPlaying());
}

// ---- Action menus ----------------------------------------------------------------------------------

struct ActionCase {
    const char* name;
    const char* item;
    bool shownAfter;
};
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class ActionMenuTest : public GameControllerTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ActionMenuTest, OnlyTheShopHidesTheActionMenus) {
    Build();
    game_test::FakeActionMenu first, second;
    controller->actionMenuControllers = {&first, nullptr, &second};
    Veltrasko::PublishActionMenuClicked(GetParam().item);
    EXPECT_EQ(first.shown, GetParam().shownAfter);
    EXPECT_EQ(second.shown, GetParam().shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Items, ActionMenuTest,
                         testing::Values(ActionCase{"Shop", "shop", false}, ActionCase{"OtherCase", "Shop", true},
                                         ActionCase{"Empty", "", true}, ActionCase{"Other", "settings", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, ActionMenusStayHiddenInVideoMode) {
    Build();
    game_test::FakeActionMenu menuA;
    menuA.shown = false;
    controller->actionMenuControllers = {&menuA};
    gameManager->videoMode = true;
    controller->showActionMenu();
    EXPECT_FALSE(menuA.shown);
    gameManager->videoMode = false;
    controller->showActionMenu();
    EXPECT_TRUE(menuA.shown);
}

}  // namespace
