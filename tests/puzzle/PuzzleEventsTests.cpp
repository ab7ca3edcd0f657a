#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/TargetGroups.h"
#include "puzzle/queue/Stickman.h"
#include "support/EngineTest.h"

using engine::SceneObject;
using namespace Veltrasko;

namespace {

// Three stickmen to send around, and what the bus carried for each publication.
class PuzzleEventsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bus = &SceneObject::Create("Events")->AddComponent<EventManager>();
        bus->SetPublicationObserver([this](std::string_view name, const EventParam& param) {
            published.push_back(std::string(name));
            slots.push_back(FilledSlots(param));
        });
        for (const char* name : {"dropped", "left", "right"}) {
            stickmen.push_back(&SceneObject::Create(name)->AddComponent<Stickman>());
        }
    }

    // The names of the slots that differ from their empty value.
    static std::string FilledSlots(const EventParam& p) {
        std::string filled;
        auto add = [&](bool set, const char* name) {
            if (set) filled += filled.empty() ? name : std::string(" ") + name;
        };
        add(p.model != nullptr, "model");
        add(static_cast<bool>(p.paramObj), "paramObj");
        add(p.paramInt != 0, "paramInt");
        add(p.paramFloat != 0.0f, "paramFloat");
        add(p.paramStr.has_value(), "paramStr");
        add(p.paramType != nullptr, "paramType");
        add(p.paramBool, "paramBool");
        add(p.paramDictionary != nullptr, "paramDictionary");
        add(p.vectorList.has_value(), "vectorList");
        add(static_cast<bool>(p.paramComponent), "paramComponent");
        add(p.componentList.has_value(), "componentList");
        add(p.paramPayload.has_value(), "paramPayload");
        add(p.paramColor != 0, "paramColor");
        return filled;
    }

    EventManager* bus = nullptr;
    std::vector<Stickman*> stickmen;
    std::vector<std::string> published;
    std::vector<std::string> slots;
};

std::string NameOf(const Stickman* stickman) { return stickman ? stickman->GetSceneObject().name : "null"; }

std::string NamesOf(const std::vector<Stickman*>& list) {
    std::string names;
    for (const Stickman* each : list) names += (names.empty() ? "" : ",") + NameOf(each);
    return "[" + names + "]";
}

struct PairCase {
    std::string name;
    std::string_view busName;
    // Connects the event's On... for `owner`, writing what its handler got into `heard`.
    std::function<engine::Connection(const engine::Trackable* owner, std::vector<std::string>& heard)> listen;
    std::function<void(const std::vector<Stickman*>& stickmen)> publish;
    std::string expectedHeard;
    std::string expectedSlots;  // the EventParam slots the publication filled
};

std::ostream& operator<<(std::ostream& out, const PairCase& c) { return out << c.name; }

// A handler for the events without a payload.
EventHandler Mark(std::vector<std::string>& heard) {
    return [&heard] { heard.push_back("heard"); };
}

const std::vector<PairCase> kPairCases = {
    {"insert with two neighbours", LEVEL_EVENTS::INSERT_STICKMAN,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnInsertStickman(owner, [&heard](Stickman* dropped, const std::vector<Stickman*>& neighbours) {
             heard.push_back(NameOf(dropped) + " " + NamesOf(neighbours));
         });
     },
     [](const std::vector<Stickman*>& s) {
         PublishInsertStickman(s[0], {s[2], s[1]});
     },
     "dropped [right,left]", "paramComponent componentList"},
    {"insert beside one, at the end of the queue", LEVEL_EVENTS::INSERT_STICKMAN,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnInsertStickman(owner, [&heard](Stickman* dropped, const std::vector<Stickman*>& neighbours) {
             heard.push_back(NameOf(dropped) + " " + NamesOf(neighbours));
         });
     },
     [](const std::vector<Stickman*>& s) { PublishInsertStickman(s[1], {s[0]}); }, "left [dropped]",
     "paramComponent componentList"},
    {"target counter of a colour", LEVEL_EVENTS::UPDATE_TARGET_UI,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnUpdateTargetUI(
             owner, [&heard](StickmanColor color) { heard.push_back(std::string(StickmanColorName(color))); });
     },
     [](const std::vector<Stickman*>&) { PublishUpdateTargetUI(StickmanColor::Orange); }, "Orange", "paramColor"},
    {"target counter of Red, the empty colour", LEVEL_EVENTS::UPDATE_TARGET_UI,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnUpdateTargetUI(
             owner, [&heard](StickmanColor color) { heard.push_back(std::string(StickmanColorName(color))); });
     },
     [](const std::vector<Stickman*>&) { PublishUpdateTargetUI(StickmanColor::Red); }, "Red", ""},
    {"target groups", LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnCreateTargetColorGroup(owner, [&heard](const std::shared_ptr<TargetGroups>& groups) {
             std::string text;
             for (const auto& [name, colors] : *groups) text += name + "x" + std::to_string(colors.size()) + " ";
             heard.push_back(text);
         });
     },
     [](const std::vector<Stickman*>&) {
         auto groups = std::make_shared<TargetGroups>();
         groups->Add("Blue", StickmanColor::Blue);
         groups->Add("Pink", StickmanColor::Pink);
         groups->Add("Blue", StickmanColor::Blue);
         PublishCreateTargetColorGroup(groups);
     },
     "Bluex2 Pinkx1 ", "paramPayload"},
    {"no target groups at all", LEVEL_EVENTS::CREATE_TARGET_COLOR_GROUP,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnCreateTargetColorGroup(owner, [&heard](const std::shared_ptr<TargetGroups>& groups) {
             heard.push_back(groups ? "groups" : "none");
         });
     },
     [](const std::vector<Stickman*>&) { PublishCreateTargetColorGroup(nullptr); }, "none", ""},
    {"pool splash", LEVEL_EVENTS::PLAY_POOL_ANIM,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnPlayPoolAnim(owner, [&heard](Stickman* stickman) { heard.push_back(NameOf(stickman)); });
     },
     [](const std::vector<Stickman*>& s) { PublishPlayPoolAnim(s[2]); }, "right", "paramComponent"},
    {"tutorial hand", LEVEL_EVENTS::PLAY_TUTORIAL,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnPlayTutorial(owner, [&heard](const std::string& step, Stickman* pointedAt) {
             heard.push_back(step + " " + NameOf(pointedAt));
         });
     },
     [](const std::vector<Stickman*>& s) { PublishPlayTutorial("secondStickmanPlaceCompleted", s[1]); },
     "secondStickmanPlaceCompleted left", "paramStr paramComponent"},
    {"cut scene off", GameEvents::CUT_SCENE_SET,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnCutSceneSet(owner, [&heard](bool isSet) { heard.push_back(isSet ? "set" : "clear"); });
     },
     [](const std::vector<Stickman*>&) { PublishCutSceneSet(false); }, "clear", ""},
    {"cut scene on", GameEvents::CUT_SCENE_SET,
     [](const engine::Trackable* owner, std::vector<std::string>& heard) {
         return OnCutSceneSet(owner, [&heard](bool isSet) { heard.push_back(isSet ? "set" : "clear"); });
     },
     [](const std::vector<Stickman*>&) { PublishCutSceneSet(true); }, "set", "paramBool"},
    {"sort the path", LEVEL_EVENTS::SORT_PATH_STICKMEN,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnSortPathStickmen(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishSortPathStickmen(); }, "heard", ""},
    {"create stickmen", LEVEL_EVENTS::CREATE_STICKMEN,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnCreateStickmen(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishCreateStickmen(); }, "heard", ""},
    {"check the targets", LEVEL_EVENTS::CHECK_ALL_TARGET_COMPLETED,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnCheckAllTargetCompleted(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishCheckAllTargetCompleted(); }, "heard", ""},
    {"check the moves", LEVEL_EVENTS::CHECK_MOVE_COUNT,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnCheckMoveCount(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishCheckMoveCount(); }, "heard", ""},
    {"check the tutorial", LEVEL_EVENTS::CHECK_TUTORIAL,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnCheckTutorial(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishCheckTutorial(); }, "heard", ""},
    {"pick up", LEVEL_EVENTS::SELECT_STICKMAN,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnSelectStickman(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishSelectStickman(); }, "heard", ""},
    {"let go", LEVEL_EVENTS::LEAVE_STICKMAN,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnLeaveStickman(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishLeaveStickman(); }, "heard", ""},
    {"coin text", LEVEL_EVENTS::UPDATE_COIN_TEXT,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnUpdateCoinText(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishUpdateCoinText(); }, "heard", ""},
    {"level completed", LEVEL_EVENTS::LEVEL_COMPLETED,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnLevelCompleted(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishLevelCompleted(); }, "heard", ""},
    {"level failed", LEVEL_EVENTS::LEVEL_FAILED,
     [](const engine::Trackable* o, std::vector<std::string>& h) { return OnLevelFailed(o, Mark(h)); },
     [](const std::vector<Stickman*>&) { PublishLevelFailed(); }, "heard", ""},
};

class PuzzleEventPairTest : public PuzzleEventsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PuzzleEventPairTest, OnHearsExactlyWhatPublishSentUnderTheBusName) {
    const PairCase& c = GetParam();
    std::vector<std::string> heard;
    engine::Connection connection = c.listen(stickmen[0], heard);
    ASSERT_TRUE(connection.IsHeld());

    c.publish(stickmen);
    EXPECT_EQ(heard, std::vector<std::string>{c.expectedHeard});
    EXPECT_EQ(published, std::vector<std::string>{std::string(c.busName)});
    EXPECT_EQ(slots, std::vector<std::string>{c.expectedSlots}) << "only the event's own slots are filled";

    connection.Disconnect();
    c.publish(stickmen);
    EXPECT_EQ(heard.size(), 1u) << "nothing once disconnected";
}

INSTANTIATE_TEST_SUITE_P(Events, PuzzleEventPairTest, ::testing::ValuesIn(kPairCases));

TEST_F(PuzzleEventsTest, AStickmanDestroyedAfterThePublicationReachesAKeptPayloadAsNull) {
    std::vector<std::string> heard;
    const engine::Connection listening =
        OnInsertStickman(nullptr, [&](Stickman* dropped, const std::vector<Stickman*>& neighbours) {
            heard.push_back(NameOf(dropped) + " " + NamesOf(neighbours));
        });
    // What a recorder keeps of a publication: the payload, holding handles, not pointers.
    std::optional<EventParam> kept;
    bus->SetPublicationObserver([&](std::string_view, const EventParam& param) { kept = param; });
    PublishInsertStickman(stickmen[0], {stickmen[1], stickmen[2]});
    engine::Destroy(&stickmen[1]->GetSceneObject());
    Frame();

    ASSERT_TRUE(kept.has_value());
    EventManager::TriggerEvent(LEVEL_EVENTS::INSERT_STICKMAN, *kept);
    EXPECT_EQ(heard, (std::vector<std::string>{"dropped [left,right]", "dropped [null,right]"}));
}

TEST_F(PuzzleEventsTest, TheOwnersLifeEndsTheListeningAndTheQueuesOrderHolds) {
    std::vector<std::string> heard;
    SceneObject* ownerObject = SceneObject::Create("Owner");
    engine::Component& owner = ownerObject->AddComponent<engine::Component>();
    const engine::Connection normal =
        OnInsertStickman(nullptr, [&](Stickman*, const std::vector<Stickman*>&) { heard.push_back("spawn points"); });
    const engine::Connection queue = OnInsertStickman(
        &owner, [&](Stickman*, const std::vector<Stickman*>&) { heard.push_back("queue"); }, ListenerOrder::First);

    PublishInsertStickman(stickmen[0], {});
    engine::Destroy(ownerObject);
    Frame();
    PublishInsertStickman(stickmen[0], {});

    EXPECT_EQ(heard, (std::vector<std::string>{"queue", "spawn points", "spawn points"}));
}

TEST_F(PuzzleEventsTest, AnEmptyHandlerIsRefusedWithAWarning) {
    const engine::Connection refused = OnCheckMoveCount(nullptr, EventHandler());
    EXPECT_FALSE(refused.IsHeld());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "CHECK_MOVE_COUNT"));
}

}  // namespace
