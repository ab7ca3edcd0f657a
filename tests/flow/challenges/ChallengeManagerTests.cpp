// The challenge manager: its states after a result, and what it keeps in the save file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/services/MemoryLog.h"
#include "flow/FlowSaveTest.h"
#include "flow/challenges/ChallengeEvents.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/challenges/ChallengeTestModels.h"
#include "framework/EventManager.h"

using namespace Veltrasko;
using State = ChallengeState;

namespace {

class ChallengeManagerTest : public flow_test::FlowSaveTest {
protected:
    // A manager of `count` challenges created as a scene creates it: registered, then loaded.
    ChallengeManager& Make(std::size_t count = 3) {
        if (!bus) bus = &engine::SceneObject::Create("Bus")->AddComponent<EventManager>();
        engine::SceneObject* object = engine::SceneObject::Create("Challenges");
        object->SetActive(false);
        auto& manager = object->AddComponent<ChallengeManager>();
        manager.SetChallenges(challenge_test::Challenges(count));
        object->SetActive(true);
        return manager;
    }
    static std::vector<State> States(const ChallengeManager& manager) {
        std::vector<State> states;
        for (const ChallengeModel& model : manager.challenges) states.push_back(model.state);
        return states;
    }
    EventManager* bus = nullptr;
};

TEST_F(ChallengeManagerTest, ResultsMoveTheStateAndACompletedChallengeStaysCompleted) {
    ChallengeManager& manager = Make(3);
    manager.challenges[0].state = State::New;
    manager.challenges[1].state = State::New;
    manager.challenges[2].state = State::Failed;
    PublishChallengeFailed(0);
    PublishChallengeCompleted(1);
    PublishChallengeFailed(1);  // failing a completed challenge keeps it completed
    PublishChallengeCompleted(2);
    EXPECT_EQ(States(manager), (std::vector<State>{State::Failed, State::Completed, State::Completed}));
    // A result for no challenge changes nothing and says so.
    PublishChallengeCompleted(7);
    EXPECT_EQ(States(manager), (std::vector<State>{State::Failed, State::Completed, State::Completed}));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "challenge 7"));
}

TEST_F(ChallengeManagerTest, SavesEachStateUnderItsIndexWithTheOtherFieldsEmpty) {
    ChallengeManager& manager = Make(3);
    manager.challenges[0].state = State::Completed;
    manager.challenges[1].state = State::OnSale;
    manager.challenge_unlock_showed = true;
    saves->Save();
    const nlohmann::json saved = nlohmann::json::parse(SaveText());
    const nlohmann::json expected = nlohmann::json::parse(R"({"challenge_unlock_showed": true,
        "challenge_0": {"state": 3, "levelScreen": null, "levelReach": 0, "priceCount": 0, "rewardCount": 0},
        "challenge_1": {"state": 1, "levelScreen": null, "levelReach": 0, "priceCount": 0, "rewardCount": 0},
        "challenge_2": {"state": 0, "levelScreen": null, "levelReach": 0, "priceCount": 0, "rewardCount": 0}})");
    EXPECT_EQ(saved.at("challenge_manager"), expected);
    // Written compactly, the members in order.
    EXPECT_NE(SaveText().find(R"("challenge_manager":{"challenge_unlock_showed":true,"challenge_0":{"state":3,)"),
              std::string::npos);
}

TEST_F(ChallengeManagerTest, TheFixtureGivesTheStatesAndTheAuthoredFieldsStay) {
    WriteSave(testing_support::TempFolder::ReadFile(FixturePath()));
    ChallengeManager& manager = Make(4);
    EXPECT_EQ(States(manager), (std::vector<State>{State::Completed, State::Failed, State::OnSale, State::ReachLevel}));
    EXPECT_TRUE(manager.challenge_unlock_showed);
    // The saved zeros are not taken: price, reward and reach level are authored.
    EXPECT_EQ(manager.challenges[0].priceCount, 100);
    EXPECT_EQ(manager.challenges[1].rewardCount, 250);
    EXPECT_EQ(manager.challenges[2].levelReach, 7);
    EXPECT_EQ(manager.GetLevelScreen(1), "layout1");
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "[ChallengeManager] Saved object received"));
}

TEST_F(ChallengeManagerTest, WithoutASaveTheAuthoredStatesStay) {
    ChallengeManager& manager = Make(2);
    EXPECT_EQ(States(manager), (std::vector<State>{State::ReachLevel, State::ReachLevel}));
    EXPECT_FALSE(manager.challenge_unlock_showed);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "Cannot find save file. Setting initial values..."));
}

TEST_F(ChallengeManagerTest, WhatItSavesItReadsBack) {
    {
        ChallengeManager& first = Make(3);
        first.challenges[0].state = State::Failed;
        first.challenges[2].state = State::New;
        first.challenge_unlock_showed = true;
        saves->Save();
    }
    const std::string text = SaveText();
    engine.reset();
    SetUp();
    WriteSave(text);
    ChallengeManager& second = Make(3);
    EXPECT_EQ(States(second), (std::vector<State>{State::Failed, State::ReachLevel, State::New}));
    EXPECT_TRUE(second.challenge_unlock_showed);
}

// A record the manager cannot use keeps the authored state; the file is kept aside.
struct DamagedCase {
    const char* name;
    const char* record;  // the member "challenge_1"
};

class ChallengeManagerDamagedTest : public ChallengeManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(ChallengeManagerDamagedTest, KeepsTheAuthoredStateAndKeepsTheFileAside) {
    WriteSave(std::string(R"({"challenge_manager":{"challenge_unlock_showed":false,)") +
              R"("challenge_0":{"state":2},"challenge_1":)" + GetParam().record + "}}");
    ChallengeManager& manager = Make(2);
    EXPECT_EQ(States(manager), (std::vector<State>{State::New, State::ReachLevel}));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Damaged save value read as missing: \"challenge_1\""));
    EXPECT_EQ(NamesStartingWith("save.json.damaged-").size(), 1u) << testing::PrintToString(dataFolder.Names());
}

INSTANTIATE_TEST_SUITE_P(Records, ChallengeManagerDamagedTest,
                         ::testing::Values(DamagedCase{"NoRecord", "3"}, DamagedCase{"StateTooLarge", R"({"state":5})"},
                                           DamagedCase{"NegativeState", R"({"state":-1})"},
                                           DamagedCase{"FractionalState", R"({"state":2.5})"},
                                           DamagedCase{"TextState", R"({"state":"New"})"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
