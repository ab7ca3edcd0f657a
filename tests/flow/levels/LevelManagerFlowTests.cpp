#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "flow/FlowSaveTest.h"
#include "flow/levels/IGameFlow.h"
#include "flow/levels/ILevelReports.h"
#include "framework/EventManager.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/PuzzleEvents.h"

namespace {

using flow_test::N;
using flow_test::T;
using Veltrasko::LevelManager;
using Veltrasko::LevelType;

// Writes every call of the level manager, the bus's CUT_SCENE_SET included, into one journal.
class Recorder : public Veltrasko::IGameFlow, public Veltrasko::ILevelReports {
public:
    bool menu = false;
    std::vector<std::string> calls;

    bool MenuSystemActive() const override { return menu; }
    void SetupMenuSystem(int32_t level) override { calls.push_back("menu " + std::to_string(level)); }
    void SetupGame(int32_t index, LevelType type) override {
        calls.push_back("game " + std::to_string(index) + (type == LevelType::Normal ? " normal" : " challenge"));
    }
    void SystemUpdate() override { calls.push_back("system update"); }
    void ClearLevelCheck() override { calls.push_back("clear level check"); }
    void SendEvent(const std::string& name, int32_t level, const std::string& parameter,
                   const std::string& value) override {
        calls.push_back("report " + name + " " + std::to_string(level) + " " + parameter + " " + value);
    }
    void SendEvent(const std::string& name, int32_t level, const std::string& parameter, int32_t value) override {
        calls.push_back("report " + name + " " + std::to_string(level) + " " + parameter + " int " +
                        std::to_string(value));
    }
    void SendLevelFailedEvent(int32_t level) override {
        calls.push_back("report level failed " + std::to_string(level));
    }
    void SendLevelStartEvent(int32_t level) override { calls.push_back("report level start " + std::to_string(level)); }
    void SendLevelEndEvent(int32_t level) override { calls.push_back("report level end " + std::to_string(level)); }
};

class LevelManagerFlowTest : public flow_test::FlowSaveTest {
protected:
    void SetUp() override {
        FlowSaveTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        cutScenes = Veltrasko::OnCutSceneSet(nullptr, [this](bool set) {
            recorder.calls.push_back(std::string("cut scene ") + (set ? "set" : "cleared"));
        });
    }
    LevelManager& Make(bool menu) {
        recorder.menu = menu;
        LevelManager& manager = MakeLevelManager(Levels({T, N, N}, {1, 2, 1}));
        manager.gameController = &recorder;
        manager.reports = &recorder;
        return manager;
    }

    Recorder recorder;
    engine::Connection cutScenes;
};

TEST_F(LevelManagerFlowTest, AtStartTheHomeMenuOrTheCurrentLevel) {
    WriteSave(R"({"level_manager":{"level_index_total":4,"level_index":1,"level_index_multiplier":1}})");
    Make(true);
    Frame();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"menu 4"}));

    recorder.calls.clear();
    Make(false);
    Frame();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"game 4 normal"}));
}

TEST_F(LevelManagerFlowTest, NextLevelAndTryingAgain) {
    LevelManager& manager = Make(true);
    Frame();
    recorder.calls.clear();
    manager.LevelCompleted();
    manager.LevelNextClicked(true);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"system update", "cut scene set", "game 1 normal"}));

    recorder.calls.clear();
    manager.currLevelIndex = 1;
    manager.LevelTryAgainClicked();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"report level failed 2", "clear level check", "cut scene set",
                                                        "game 1 normal"}));

    recorder.calls.clear();
    manager.currLevelType = LevelType::Challenge;
    manager.currLevelIndex = 2;
    manager.LevelTryAgainClicked();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"report challenge 3 failed NULL", "clear level check",
                                                        "cut scene set", "game 2 challenge"}));
}

TEST_F(LevelManagerFlowTest, WithoutAGameControllerOnlyTheIndicesMove) {
    LevelManager& manager = MakeLevelManager(Levels({N, N}));
    Frame();
    manager.LevelCompleted();
    manager.LevelNextClicked(true);
    manager.LevelTryAgainClicked();
    manager.SetupSublevel();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"cut scene set", "cut scene set"}));
    EXPECT_EQ(manager.totalLevelIndex, 1);
}

// A level screen started in the scene takes the level the progression selected.
TEST_F(LevelManagerFlowTest, ALevelScreenPlaysTheLevelAndSubLevelTheProgressionSelected) {
    LevelManager& manager = Make(false);
    Frame();                   // the manager's start
    manager.LevelCompleted();  // the tutorial level is done: the second level is next
    manager.GetLevelScreen();
    EXPECT_TRUE(manager.SubLevelCheck());  // its first sub-level too
    EXPECT_EQ(manager.GetLevelScreen(), "layout2_1");

    auto& screen = engine::SceneObject::Create("Screen")->AddComponent<Veltrasko::LevelScreen>();
    Frame();
    ASSERT_NE(screen.levelInfo, nullptr);
    EXPECT_EQ(screen.levelInfo, manager.levels[1].levelInfo);
    EXPECT_EQ(screen.levelIndex, 1);
    EXPECT_EQ(screen.subLevelIndex, 1);
}

}  // namespace
