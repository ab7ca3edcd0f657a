#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/services/IRandom.h"
#include "flow/FlowSaveTest.h"

namespace {

using flow_test::B;
using flow_test::N;
using flow_test::T;
using Veltrasko::LevelManager;

// The engine's generator, seeded per case.
class SeededRandom : public engine::IRandom {
public:
    explicit SeededRandom(engine::IRandom& engineRandom, std::uint64_t seed) : inner(engineRandom) { inner.Seed(seed); }
    void Seed(std::uint64_t seed) override { inner.Seed(seed); }
    int Range(int minInclusive, int maxExclusive) override { return inner.Range(minInclusive, maxExclusive); }
    float Range(float minInclusive, float maxInclusive) override { return inner.Range(minInclusive, maxInclusive); }
    float Value() override { return inner.Value(); }

private:
    engine::IRandom& inner;
};

class LevelPassTest : public flow_test::FlowSaveTest {
protected:
    // The authored index of the level the next GetLevelScreen plays.
    static int Played(LevelManager& manager) {
        manager.GetLevelScreen();
        return static_cast<int>(manager.levelModel - manager.levels.data());
    }
    // Plays `count` levels, each completed, and gives the authored index of each.
    static std::vector<int> Play(LevelManager& manager, int count) {
        std::vector<int> played;
        for (int i = 0; i < count; ++i) {
            played.push_back(Played(manager));
            manager.LevelCompleted();
        }
        return played;
    }
};

TEST_F(LevelPassTest, ThreeNormalLevelsArePlayedInAuthoredOrderThenShuffled) {
    LevelManager& manager = MakeLevelManager(Levels({N, N, N}));
    EXPECT_EQ(Play(manager, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager.levelIndex, 0);
    EXPECT_EQ(manager.levelIndexMultiplier, 1);
    EXPECT_EQ(manager.totalLevelIndex, 3);
    std::set<int32_t> positions;
    for (const auto& level : manager.levels) positions.insert(level.levelOrderIndex);
    EXPECT_EQ(positions, (std::set<int32_t>{0, 1, 2}));
    const int next = Played(manager);
    EXPECT_GE(next, 0);
    EXPECT_LT(next, 3);
}

TEST_F(LevelPassTest, ATutorialLevelLeavesPlayAfterTheFirstPass) {
    LevelManager& manager = MakeLevelManager(Levels({T, N, N}));
    EXPECT_EQ(Play(manager, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager.levels[0].levelOrderIndex, -99);
    EXPECT_EQ((std::set<int32_t>{manager.levels[1].levelOrderIndex, manager.levels[2].levelOrderIndex}),
              (std::set<int32_t>{0, 1}));
    for (int played : Play(manager, 40)) EXPECT_NE(played, 0);
}

TEST_F(LevelPassTest, ASingleLevelRepeats) {
    LevelManager& manager = MakeLevelManager(Levels({N}));
    EXPECT_EQ(Play(manager, 5), (std::vector<int>(5, 0)));
    EXPECT_EQ(manager.levelIndexMultiplier, 5);
    EXPECT_EQ(manager.levels[0].levelOrderIndex, 0);
}

// A new pass moves every normal level: each position swaps with one drawn from those before it,
// so for three levels only the two rotations come, each for some seed.
TEST_F(LevelPassTest, TheShuffleMovesEveryNormalLevel) {
    for (int count : {2, 3}) {
        std::set<std::vector<int32_t>> seen;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            SeededRandom random(engine->Random(), seed);
            LevelManager& manager = MakeLevelManager(Levels(std::vector<flow_test::Type>(count, N)));
            manager.random = &random;
            Play(manager, count);
            std::vector<int32_t> orders;
            for (const auto& level : manager.levels) orders.push_back(level.levelOrderIndex);
            for (int i = 0; i < count; ++i) EXPECT_NE(orders[static_cast<std::size_t>(i)], i) << "seed " << seed;
            seen.insert(orders);
            manager.random = nullptr;
        }
        const std::set<std::vector<int32_t>> rotations =
            count == 2 ? std::set<std::vector<int32_t>>{{1, 0}} : std::set<std::vector<int32_t>>{{1, 2, 0}, {2, 0, 1}};
        EXPECT_EQ(seen, rotations) << count << " levels";
    }
}

TEST_F(LevelPassTest, TheSameSeedGivesTheSameOrder) {
    std::vector<std::vector<int>> runs;
    for (int run = 0; run < 2; ++run) {
        SeededRandom random(engine->Random(), 77);
        LevelManager& manager = MakeLevelManager(Levels({N, N, N, N, N, N}));
        manager.random = &random;
        runs.push_back(Play(manager, 24));
        manager.random = nullptr;
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Boss levels take their authored place among the played levels in every pass, and every level
// but the tutorial is played exactly once per pass, however many passes.
struct BossCase {
    int passes;
    std::uint64_t seed;
};

void PrintTo(const BossCase& c, std::ostream* out) { *out << c.passes << " passes, seed " << c.seed; }

class BossLevelPassTest : public LevelPassTest, public ::testing::WithParamInterface<BossCase> {};

TEST_P(BossLevelPassTest, BossLevelsKeepTheirPlaceAndNoLevelIsSkipped) {
    const BossCase& c = GetParam();
    const std::vector<flow_test::Type> types{T, N, B, N, N, B, N};
    SeededRandom random(engine->Random(), c.seed);
    LevelManager& manager = MakeLevelManager(Levels(types));
    manager.random = &random;

    EXPECT_EQ(Play(manager, 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "first pass: authored order";
    for (int pass = 1; pass <= c.passes; ++pass) {
        ASSERT_EQ(manager.levelIndex, 0) << "pass " << pass << " starts at its beginning";
        const std::vector<int> played = Play(manager, 6);
        std::vector<int> sorted = played;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "pass " << pass;
        // The boss levels come second and fifth, as in the authored order without the tutorial.
        EXPECT_EQ(played[1], 2) << "pass " << pass;
        EXPECT_EQ(played[4], 5) << "pass " << pass;
        EXPECT_EQ(manager.levelIndexMultiplier, pass + 1);
    }
    manager.random = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Passes, BossLevelPassTest,
                         ::testing::Values(BossCase{1, 1}, BossCase{2, 2}, BossCase{3, 3}, BossCase{5, 4},
                                           BossCase{10, 5}, BossCase{25, 6}),
                         [](const ::testing::TestParamInfo<BossCase>& info) {
                             return std::to_string(info.param.passes) + "Passes";
                         });

// ---- New levels -------------------------------------------------------------------------

std::string FiveLevelSave(int index, int multiplier, const std::vector<int>& orders) {
    std::string text = R"({"level_manager":{"level_index_total":12,"level_index":)" + std::to_string(index) +
                       R"(,"level_index_multiplier":)" + std::to_string(multiplier);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        text += ",\"Level" + std::to_string(i) + "\":{\"levelOrderIndex\":" + std::to_string(orders[i]) +
                ",\"rewardCoinCount\":0,\"levelType\":0,\"levelInfo\":null,\"levelsPrefabs\":null}";
    }
    return text + "}}";
}

TEST_F(LevelPassTest, NewLevelsInTheFirstPassKeepTheirArrayPositions) {
    WriteSave(FiveLevelSave(3, 0, {0, 1, 2, 3, 4}));
    LevelManager& manager = MakeLevelManager(Levels({N, N, N, N, N, N, N}));
    EXPECT_TRUE(manager.newLevelDetected);
    EXPECT_EQ(manager.newLevelIndex, 5);
    Frame();  // start: the detection
    EXPECT_FALSE(manager.newLevelDetected);
    EXPECT_EQ(manager.levels[5].levelOrderIndex, 5);
    EXPECT_EQ(manager.levels[6].levelOrderIndex, 6);
    EXPECT_EQ(Play(manager, 4), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(manager.levelIndexMultiplier, 1);
}

TEST_F(LevelPassTest, NewLevelsInALaterPassArePlayedNextAndTheOldOnesWaitForTheNextPass) {
    WriteSave(FiveLevelSave(2, 1, {4, 0, 3, 1, 2}));
    LevelManager& manager = MakeLevelManager(Levels({N, N, N, N, N, N, N}));
    Frame();
    std::vector<int32_t> orders;
    for (const auto& level : manager.levels) orders.push_back(level.levelOrderIndex);
    EXPECT_EQ(orders, (std::vector<int32_t>{-1, -1, -1, -1, -1, 2, 3}));
    EXPECT_EQ(Play(manager, 2), (std::vector<int>{5, 6}));
    // The pass is over: all seven are numbered again and shuffled.
    EXPECT_EQ(manager.levelIndex, 0);
    EXPECT_EQ(manager.levelIndexMultiplier, 2);
    std::vector<int> next = Play(manager, 7);
    std::sort(next.begin(), next.end());
    EXPECT_EQ(next, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(LevelPassTest, WithoutALevelAtThePositionTheLastLevelsFirstSubLevelIsPlayed) {
    LevelManager& manager = MakeLevelManager(Levels({N, N, N}, {1, 1, 3}));
    manager.levelIndex = 9;
    manager.currSubLevelIndex = 2;
    EXPECT_EQ(manager.GetLevelScreen(), "layout3_0");
    EXPECT_EQ(manager.levelModel, &manager.levels[2]);
    EXPECT_EQ(manager.CalculateSublevelCount(), 1);
}

TEST_F(LevelPassTest, SubLevelsAdvanceWithinTheLevelAndTheLevelAfterItsLast) {
    LevelManager& manager = MakeLevelManager(Levels({N, N}, {2, 1}));
    EXPECT_EQ(manager.CalculateSublevelCount(), 2);
    EXPECT_EQ(manager.GetLevelScreen(), "layout1_0");
    EXPECT_TRUE(manager.SubLevelCheck());
    EXPECT_EQ(manager.GetLevelScreen(), "layout1_1");
    EXPECT_EQ(manager.CurrentLevelInfo()->name, "level1");
    EXPECT_EQ(manager.SubLevelIndex(), 1);
    EXPECT_FALSE(manager.SubLevelCheck());
    manager.LevelCompleted();
    EXPECT_EQ(manager.currSubLevelIndex, 0);
    EXPECT_EQ(manager.GetLevelScreen(), "layout2_0");
}

TEST_F(LevelPassTest, WithoutLevelsNothingIsPlayedAndNothingBreaks) {
    LevelManager& manager = MakeLevelManager(Levels({N}));
    manager.SetLevels({});  // an empty list at creation means "take the catalogue"
    EXPECT_EQ(manager.GetLevelScreen(), "");
    EXPECT_EQ(manager.CurrentLevelInfo(), nullptr);
    manager.LevelCompleted();
    EXPECT_EQ(manager.levelIndexMultiplier, 1);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "There are no levels to play"));
}

}  // namespace
