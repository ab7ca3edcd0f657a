#include <gtest/gtest.h>

#include "flow/challenges/ChallengeEvents.h"
#include "flow/challenges/ChallengeManager.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GameControllerTestScene.h"
#include "puzzle/PuzzleEvents.h"

namespace {

using flow_test::N;
using game_test::GameControllerTest;
using game_test::Journal;
using Veltrasko::LevelType;

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// ---- A level's result is handled once ---------------------------------------------------------

struct ResultsCase {
    const char* name;
    std::vector<bool> completions;  // true: LEVEL_COMPLETED, false: LEVEL_FAILED, in order
    const char* popup;
    int32_t levelsCompleted;
};
void PrintTo(const ResultsCase& c, std::ostream* out) { *out << c.name; }

class ResultGuardTest : public GameControllerTest, public testing::WithParamInterface<ResultsCase> {};

TEST_P(ResultGuardTest, OnlyTheFirstResultOfALevelCounts) {
    Build();
    Play(0);
    journal.clear();
    for (bool completed : GetParam().completions) {
        if (completed) {
            Veltrasko::PublishLevelCompleted();
        } else {
            Veltrasko::PublishLevelFailed();
        }
        Frames(5);
    }
    EXPECT_EQ(Count(journal, "popup level_completed sub-level 0") + Count(journal, "popup level_failed sub-level 0"),
              1);
    EXPECT_EQ(Count(journal, std::string("popup ") + GetParam().popup + " sub-level 0"), 1);
    EXPECT_EQ(levels->totalLevelIndex, GetParam().levelsCompleted);
    EXPECT_EQ(Count(Audio().PlayedSounds(), "level_completed"), GetParam().levelsCompleted);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultGuardTest,
                         testing::Values(ResultsCase{"CompletedTwice", {true, true}, "level_completed", 1},
                                         ResultsCase{"FailedAfterCompleted", {true, false}, "level_completed", 1},
                                         ResultsCase{"FailedTwice", {false, false}, "level_failed", 0},
                                         ResultsCase{"CompletedAfterFailed", {false, true}, "level_failed", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The next level's result is heard again once the guard is cleared on the way there.
TEST_F(GameControllerTest, TheNextLevelsResultCountsAgain) {
    Build(Levels({N, N, N}));
    Play(0);
    Veltrasko::PublishLevelCompleted();
    popups->Hide("level_completed", true);  // the claim
    levels->LevelNextClicked(true);
    Frames(60);
    journal.clear();
    Veltrasko::PublishLevelCompleted();
    EXPECT_EQ(journal, (Journal{"popup level_completed sub-level 0"}));
    EXPECT_EQ(levels->totalLevelIndex, 2);
}

// A win plays the completion sound and the success haptic.
TEST_F(GameControllerTest, AWinIsHeardAndFelt) {
    Build();
    Play(0);
    Veltrasko::PublishLevelCompleted();
    EXPECT_EQ(Audio().PlayedSounds(), (std::vector<std::string>{"level_completed"}));
    EXPECT_EQ(Haptics().Performed(), (std::vector<engine::HapticPreset>{engine::HapticPreset::Success}));
}

// ---- Sub-levels ---------------------------------------------------------------------------------

// A won sub-level with a successor goes straight on: no popup, no sound, no haptic.
TEST_F(GameControllerTest, ASubLevelWithASuccessorOpensNoPopupAndPlaysNoSound) {
    Build(Levels({N}, {2}));
    Play(0);
    journal.clear();
    Veltrasko::PublishLevelCompleted();
    Frames(60);
    EXPECT_EQ(journal, (Journal{"CUT_SCENE_SET true", "menu hidden", "screen layout1_1",
                                "report sub_level_started 1 sub_level_index int 1"}));
    EXPECT_TRUE(Audio().PlayedSounds().empty());
    EXPECT_TRUE(Haptics().Performed().empty());
    EXPECT_EQ(Screens().size(), 1u);
    EXPECT_EQ(levels->currSubLevelIndex, 1);

    // The last sub-level's win completes the level.
    journal.clear();
    Veltrasko::PublishLevelCompleted();
    EXPECT_EQ(journal,
              (Journal{"report sub_level_completed 1 sub_level_index int 1", "popup level_completed sub-level 0"}));
    EXPECT_EQ(levels->totalLevelIndex, 1);
}

// The HUD may answer twice for one sub-level; the index moves once, and one next screen is made.
TEST_F(GameControllerTest, ARepeatedSubLevelCompletionAdvancesTheSubLevelOnce) {
    Build(Levels({N}, {3}));
    Play(0);
    journal.clear();
    Veltrasko::PublishLevelCompleted();
    Veltrasko::PublishLevelCompleted();
    Frames(5);
    Veltrasko::PublishLevelCompleted();
    Veltrasko::PublishLevelFailed();
    EXPECT_EQ(levels->currSubLevelIndex, 1);
    EXPECT_TRUE(controller->IsSubLevelCompletionHandled());
    Frames(60);
    EXPECT_EQ(levels->currSubLevelIndex, 1);
    EXPECT_EQ(Count(journal, "screen layout1_1"), 1);
    EXPECT_EQ(Count(journal, "screen layout1_2"), 0);
    EXPECT_EQ(Screens().size(), 1u);

    // The next sub-level's screen exists: its own win is heard.
    EXPECT_FALSE(controller->IsSubLevelCompletionHandled());
    Veltrasko::PublishLevelCompleted();
    EXPECT_EQ(levels->currSubLevelIndex, 2);
}

// A retry after failing a later sub-level starts from the first one: the index is reset before
// the failed popup reads it.
TEST_F(GameControllerTest, FailingAtSubLevelTwoResetsTheSubLevelBeforeThePopup) {
    Build(Levels({N}, {3}));
    Play(0);
    Veltrasko::PublishLevelCompleted();
    Frames(60);
    Veltrasko::PublishLevelCompleted();
    Frames(60);
    ASSERT_EQ(levels->currSubLevelIndex, 2);
    journal.clear();
    Veltrasko::PublishLevelFailed();
    EXPECT_EQ(journal, (Journal{"report sub_level_failed 1 sub_level_index int 2", "popup level_failed sub-level 0"}));
    EXPECT_EQ(levels->currSubLevelIndex, 0);
}

// ---- The reward is paid with the completion -----------------------------------------------------

TEST_F(GameControllerTest, TheRewardIsPaidAndOnDiskBeforeAnyClaim) {
    Build();
    Play(0);
    const int before = coins->GetCoinCount();
    const int reward = levels->GetLevelRewardCoin();
    ASSERT_GT(reward, 0);
    Veltrasko::PublishLevelCompleted();

    EXPECT_EQ(coins->GetCoinCount(), before + reward);
    EXPECT_EQ(levels->creditedRewardCoin, reward);
    const nlohmann::json saved = SavedFile();
    EXPECT_EQ(saved["game_manager"]["num_coins2"], before + reward);
    EXPECT_EQ(saved["level_manager"]["level_index_total"], 1);
}

TEST_F(GameControllerTest, AChallengesRewardIsPaidAndOnDiskAtCompletionAndItsResultWithIt) {
    Build();
    EnableChallenges();
    engine::SceneObject* holder = engine::SceneObject::Create("Challenges");
    holder->SetActive(false);
    auto& challenges = holder->AddComponent<Veltrasko::ChallengeManager>();
    std::vector<Veltrasko::ChallengeModel> models(2);
    models[1].state = Veltrasko::ChallengeState::New;
    models[1].rewardCount = 150;
    challenges.SetChallenges(models);
    holder->SetActive(true);
    Play(1, LevelType::Challenge);
    const int before = coins->GetCoinCount();
    journal.clear();
    Veltrasko::PublishLevelCompleted();
    EXPECT_EQ(coins->GetCoinCount(), before + 150);
    EXPECT_EQ(levels->creditedRewardCoin, 150) << "the claim adds only what its multiplier adds";
    EXPECT_EQ(levels->totalLevelIndex, 0) << "a challenge is no step of the level progression";
    EXPECT_EQ(journal, (Journal{"popup level_completed sub-level 0"}));
    EXPECT_EQ(SavedFile()["game_manager"]["num_coins2"], before + 150);
    // The completed popup announces the result as it opens; the result is written at once too.
    Veltrasko::PublishChallengeCompleted(1);
    EXPECT_EQ(SavedFile()["challenge_manager"]["challenge_1"]["state"],
              static_cast<int>(Veltrasko::ChallengeState::Completed));
}

}  // namespace
