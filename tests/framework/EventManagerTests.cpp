#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "support/EngineTest.h"

using engine::LogLevel;
using engine::SceneObject;
using Veltrasko::EventManager;
using Veltrasko::EventParam;
using Veltrasko::LEVEL_EVENTS;
using Veltrasko::Listener;
using Veltrasko::ListenerOrder;

namespace {

using Journal = std::vector<std::string>;

constexpr std::string_view kEvent = LEVEL_EVENTS::INSERT_STICKMAN;
// A second name for cases that need an event apart from kEvent: an emptied entry, a publication
// nobody listens to, a nested dispatch.
constexpr std::string_view kOther = LEVEL_EVENTS::CHECK_MOVE_COUNT;

// Writes its label into the journal when it hears an event, then runs its action, if any.
class Probe : public engine::Component {
public:
    Probe(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}

    void Heard(const EventParam&) {
        // The label goes in before the action runs, so a probe that throws or publishes again is
        // already on record ahead of whatever its action causes.
        journal->push_back(label);
        if (action) action();
    }
    // The apostrophe tells the second handler apart in the journal: probe "A" writes "A'" here.
    // The action is not run on this path.
    void HeardOther(const EventParam&) { journal->push_back(label + "'"); }

    // Borrowed from the fixture, so the journal has to outlive every call made to the probe.
    Journal* journal;
    std::string label;
    // Empty by default. Tests set it to stop, add, publish or throw from inside a running
    // dispatch.
    std::function<void()> action;
};

// Listens exactly while enabled, as the game's components do: connections kept as a member,
// made in OnEnable and dropped in OnDisable.
class Subscriber : public engine::Component {
public:
    Subscriber(Journal* journal, std::string label, ListenerOrder order = ListenerOrder::Normal)
        : journal(journal), label(std::move(label)), order(order) {}
    void OnEnable() override { listening.Add(EventManager::Listen(kEvent, Listener(this, &Subscriber::Heard), order)); }
    void OnDisable() override { listening.DisconnectAll(); }
    void Heard(const EventParam&) { journal->push_back(label); }

    Journal* journal;
    std::string label;
    ListenerOrder order;
    engine::Connections listening;
};

// Something that is not a component but may go away, holding its own connection.
struct Holder : engine::Trackable {
    engine::Connection connection;
};

class EventManagerTest : public testing_support::EngineTest {
protected:
    EventManager& MakeBus() { return SceneObject::Create("Events")->AddComponent<EventManager>(); }
    Probe& MakeProbe(const std::string& label) {
        return SceneObject::Create(label)->AddComponent<Probe>(&journal, label);
    }
    // Publishes once and hands back what was heard.
    Journal Publish(std::string_view name = kEvent) {
        journal.clear();
        EventManager::TriggerEvent(name, EventParam());
        return journal;
    }
    bool AnythingButInfoLogged() {
        for (const auto& entry : Log().Entries()) {
            if (entry.level != LogLevel::Info) return true;
        }
        return false;
    }

    // Shared by all probes and subscribers of a test, which makes the order of its labels the
    // order of calls across receivers.
    Journal journal;
};

// ---- Registration, removal and order -------------------------------------------

struct Step {
    enum Kind { Connect, Disconnect } kind;
    std::string receiver;  // Connect: who hears
    ListenerOrder order = ListenerOrder::Normal;
    size_t connection = 0;  // Disconnect: which connection, by the order they were made
};

// The steps are carried out from first to last on a new bus, and expected is the journal of one
// publication made after the last step.
struct RegistrationCase {
    std::string name;
    std::vector<Step> steps;
    Journal expected;
};

// GoogleTest prints a failing parameter through this operator; without it the case would appear as
// a dump of its bytes.
std::ostream& operator<<(std::ostream& out, const RegistrationCase& c) { return out << c.name; }

Step ConnectTo(std::string receiver, ListenerOrder order = ListenerOrder::Normal) {
    return {Step::Connect, std::move(receiver), order};
}
Step DisconnectNumber(size_t connection) { return {Step::Disconnect, "", ListenerOrder::Normal, connection}; }

const std::vector<RegistrationCase> kRegistrationCases = {
    {"the same receiver twice is called twice", {ConnectTo("A"), ConnectTo("A")}, {"A", "A"}},
    {"one of two connections dropped leaves one call", {ConnectTo("A"), ConnectTo("A"), DisconnectNumber(0)}, {"A"}},
    {"a connection takes out exactly its own registration, not the latest equal one",
     {ConnectTo("A"), ConnectTo("B"), ConnectTo("A"), DisconnectNumber(0)},
     {"B", "A"}},
    {"disconnecting twice takes out nothing more",
     {ConnectTo("A"), ConnectTo("B"), DisconnectNumber(0), DisconnectNumber(0)},
     {"B"}},
    {"all disconnected calls nothing", {ConnectTo("A"), ConnectTo("B"), DisconnectNumber(0), DisconnectNumber(1)}, {}},
    {"a first registration made later runs before the normal ones",
     {ConnectTo("A"), ConnectTo("Queue", ListenerOrder::First)},
     {"Queue", "A"}},
    {"each order group keeps registration order",
     {ConnectTo("A"), ConnectTo("F1", ListenerOrder::First), ConnectTo("B"), ConnectTo("F2", ListenerOrder::First)},
     {"F1", "F2", "A", "B"}},
    {"disconnecting a first registration keeps the others in place",
     {ConnectTo("F1", ListenerOrder::First), ConnectTo("A"), ConnectTo("F2", ListenerOrder::First),
      DisconnectNumber(0)},
     {"F2", "A"}},
};

class EventManagerRegistrationTest : public EventManagerTest, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(EventManagerRegistrationTest, CallsFollowTheConnectionsHeld) {
    MakeBus();
    std::map<std::string, Probe*> probes;
    std::vector<engine::Connection> connections;
    for (const Step& step : GetParam().steps) {
        if (step.kind == Step::Disconnect) {
            connections.at(step.connection).Disconnect();
            continue;
        }
        Probe*& probe = probes[step.receiver];
        if (!probe) probe = &MakeProbe(step.receiver);
        connections.push_back(EventManager::Listen(kEvent, Listener(probe, &Probe::Heard), step.order));
    }

    EXPECT_EQ(Publish(), GetParam().expected);
    EXPECT_EQ(Publish(), GetParam().expected) << "publishing changes no registration";
    EXPECT_FALSE(AnythingButInfoLogged());
}

INSTANTIATE_TEST_SUITE_P(Steps, EventManagerRegistrationTest, ::testing::ValuesIn(kRegistrationCases));

// ---- Connections -------------------------------------------------------------------

TEST_F(EventManagerTest, AConnectionListensUntilItIsDestroyedAndAMoveHandsTheListenerOn) {
    EventManager& bus = MakeBus();
    Probe& a = MakeProbe("A");
    Probe& b = MakeProbe("B");
    {
        const engine::Connection scoped = EventManager::Listen(kEvent, Listener(&a, &Probe::Heard));
        EXPECT_EQ(Publish(), (Journal{"A"}));
    }
    EXPECT_TRUE(Publish().empty()) << "destroyed with its scope";

    engine::Connection first = EventManager::Listen(kEvent, Listener(&a, &Probe::Heard));
    engine::Connection moved(std::move(first));
    first.Disconnect();  // moved from: does nothing
    EXPECT_EQ(Publish(), (Journal{"A"}));

    moved = EventManager::Listen(kEvent, Listener(&b, &Probe::Heard));
    EXPECT_EQ(Publish(), (Journal{"B"})) << "move-assigning drops the listener held before";
    EXPECT_EQ(bus.ListenerCount(kEvent), 1u);
}

TEST_F(EventManagerTest, AComponentDisabledStopsHearingAndEnabledAgainHearsInTheOrderTheBusGives) {
    MakeBus();
    auto make = [&](const std::string& label, ListenerOrder order = ListenerOrder::Normal) -> Subscriber& {
        return SceneObject::Create(label)->AddComponent<Subscriber>(&journal, label, order);
    };
    Subscriber& queue = make("Queue", ListenerOrder::First);
    Subscriber& a = make("A");
    make("B");
    make("Tutorial", ListenerOrder::First);
    EXPECT_EQ(Publish(), (Journal{"Queue", "Tutorial", "A", "B"}));

    a.SetEnabled(false);
    queue.SetEnabled(false);
    EXPECT_EQ(Publish(), (Journal{"Tutorial", "B"}));
    EXPECT_EQ(a.listening.Size(), 0u) << "nothing kept while disabled";

    // Enabled again: each is registered anew, at the end of its own group.
    a.SetEnabled(true);
    queue.SetEnabled(true);
    EXPECT_EQ(Publish(), (Journal{"Tutorial", "Queue", "B", "A"}));

    // Deactivating the object disables the component too.
    a.GetSceneObject().SetActive(false);
    EXPECT_EQ(Publish(), (Journal{"Tutorial", "Queue", "B"}));
    EXPECT_FALSE(AnythingButInfoLogged());
}

TEST_F(EventManagerTest, AConnectionWhoseBusIsGoneDisconnectsNothingAndLogsNothing) {
    EventManager& bus = MakeBus();
    Probe& probe = MakeProbe("A");
    engine::Connection outliving = EventManager::Listen(kEvent, Listener(&probe, &Probe::Heard));
    auto outlivingToo =
        std::make_unique<engine::Connection>(EventManager::Listen(kEvent, Listener(&probe, &Probe::Heard)));
    engine::Destroy(&bus.GetSceneObject());
    Frame();

    outliving.Disconnect();
    EXPECT_FALSE(outliving.IsHeld());

    // The next bus numbers its registrations afresh: the old connection must not reach them.
    EventManager& next = MakeBus();
    const engine::Connection fresh = EventManager::Listen(kEvent, Listener(&probe, &Probe::Heard));
    outlivingToo.reset();
    EXPECT_EQ(next.ListenerCount(kEvent), 1u);
    EXPECT_EQ(Publish(), (Journal{"A"}));
    EXPECT_FALSE(AnythingButInfoLogged());
}

// ---- Publishing ------------------------------------------------------------------

TEST_F(EventManagerTest, NamesWithoutListenersCallNothingAndLogNothing) {
    EventManager& bus = MakeBus();
    Probe& probe = MakeProbe("A");
    const engine::Connection heard = EventManager::Listen(kEvent, Listener(&probe, &Probe::Heard));
    EventManager::Listen(kOther, Listener(&probe, &Probe::Heard)).Disconnect();

    EXPECT_TRUE(Publish(LEVEL_EVENTS::LEVEL_FAILED).empty()) << "a name without an entry";
    EXPECT_TRUE(Publish("insert_stickman").empty()) << "names compare case-sensitively";
    EXPECT_TRUE(bus.HasEntry(kOther)) << "an emptied name keeps its entry";
    EXPECT_TRUE(Publish(kOther).empty()) << "an entry whose list is empty";
    EXPECT_FALSE(bus.HasEntry(LEVEL_EVENTS::LEVEL_FAILED)) << "publishing never creates an entry";
    EXPECT_FALSE(AnythingButInfoLogged());
}

TEST_F(EventManagerTest, EveryListenerOfOnePublicationGetsThePublishersPayload) {
    MakeBus();
    Probe& probe = MakeProbe("A");
    std::vector<const EventParam*> seen;
    engine::Connections listening;
    for (int i = 0; i < 2; ++i) {
        listening.Add(EventManager::Listen(kEvent, Listener(&probe, [&](const EventParam& p) { seen.push_back(&p); })));
    }
    EventParam param(nullptr, {}, 7);

    EventManager::TriggerEvent(kEvent, param);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], &param);
    EXPECT_EQ(seen[1], &param);
}

TEST_F(EventManagerTest, TheObserverHearsEveryPublicationBeforeItsListeners) {
    EventManager& bus = MakeBus();
    Probe& probe = MakeProbe("A");
    std::vector<std::string> heard;
    const engine::Connection listening =
        EventManager::Listen(kEvent, Listener(&probe, [&](const EventParam&) { heard.push_back("listener"); }));
    bus.SetPublicationObserver([&](std::string_view name, const EventParam&) { heard.push_back(std::string(name)); });

    EventManager::TriggerEvent(kEvent);
    EventManager::TriggerEvent(kOther);  // no listeners, still observed
    bus.SetPublicationObserver({});
    EventManager::TriggerEvent(kOther);

    EXPECT_EQ(heard, (std::vector<std::string>{std::string(kEvent), "listener", std::string(kOther)}));
}

TEST_F(EventManagerTest, AListenerDisconnectedDuringDispatchIsStillCalledThisTimeButNotNext) {
    MakeBus();
    Probe& remover = MakeProbe("Remover");
    Probe& later = MakeProbe("Later");
    const engine::Connection removing = EventManager::Listen(kEvent, Listener(&remover, &Probe::Heard));
    engine::Connection removed = EventManager::Listen(kEvent, Listener(&later, &Probe::Heard));
    remover.action = [&] { removed.Disconnect(); };

    EXPECT_EQ(Publish(), (Journal{"Remover", "Later"}));
    EXPECT_EQ(Publish(), (Journal{"Remover"}));
}

TEST_F(EventManagerTest, AListenerAddedDuringDispatchIsFirstCalledByTheNextPublication) {
    MakeBus();
    Probe& adder = MakeProbe("Adder");
    Probe& added = MakeProbe("Added");
    engine::Connection addedListening;
    adder.action = [&] {
        addedListening = EventManager::Listen(kEvent, Listener(&added, &Probe::Heard));
        adder.action = nullptr;
    };
    const engine::Connection adderListening = EventManager::Listen(kEvent, Listener(&adder, &Probe::Heard));

    EXPECT_EQ(Publish(), (Journal{"Adder"}));
    EXPECT_EQ(Publish(), (Journal{"Adder", "Added"}));
}

TEST_F(EventManagerTest, ANestedPublicationCompletesBeforeTheNextOuterListener) {
    MakeBus();
    Probe& outerFirst = MakeProbe("outer 1");
    Probe& outerSecond = MakeProbe("outer 2");
    Probe& innerFirst = MakeProbe("inner 1");
    Probe& innerSecond = MakeProbe("inner 2");
    int depth = 0;
    outerFirst.action = [&] { EventManager::TriggerEvent(kOther, EventParam()); };
    // The inner event publishes the outer one once more: the same name, re-entered.
    innerSecond.action = [&] {
        if (depth++ == 0) EventManager::TriggerEvent(kEvent, EventParam());
    };
    engine::Connections listening;
    listening.Add(EventManager::Listen(kEvent, Listener(&outerFirst, &Probe::Heard)));
    listening.Add(EventManager::Listen(kEvent, Listener(&outerSecond, &Probe::Heard)));
    listening.Add(EventManager::Listen(kOther, Listener(&innerFirst, &Probe::Heard)));
    listening.Add(EventManager::Listen(kOther, Listener(&innerSecond, &Probe::Heard)));

    EXPECT_EQ(Publish(),
              (Journal{"outer 1", "inner 1", "inner 2", "outer 1", "inner 1", "inner 2", "outer 2", "outer 2"}));
}

TEST_F(EventManagerTest, AThrowingListenerIsLoggedWithTheEventAndTheOthersStillRun) {
    MakeBus();
    Probe& before = MakeProbe("before");
    Probe& thrower = MakeProbe("thrower");
    Probe& after = MakeProbe("after");
    thrower.action = [] { throw std::runtime_error("slot list out of range"); };
    engine::Connections listening;
    for (Probe* probe : {&before, &thrower, &after}) {
        listening.Add(EventManager::Listen(kEvent, Listener(probe, &Probe::Heard)));
    }

    EXPECT_EQ(Publish(), (Journal{"before", "thrower", "after"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "INSERT_STICKMAN"));
    EXPECT_TRUE(Logged(LogLevel::Exception, "slot list out of range"));
}

TEST_F(EventManagerTest, ADestroyedReceiverWhoseConnectionLivesOnIsNotCalledAndIsDropped) {
    EventManager& bus = MakeBus();
    Probe& kept = MakeProbe("kept");
    Probe& doomed = MakeProbe("doomed");
    // Held here rather than by the receiver: only the receiver's life stops the calls.
    const engine::Connection doomedListening = EventManager::Listen(kEvent, Listener(&doomed, &Probe::Heard));
    const engine::Connection keptListening = EventManager::Listen(kEvent, Listener(&kept, &Probe::Heard));
    engine::Destroy(&doomed.GetSceneObject());
    Frame();

    EXPECT_EQ(Publish(), (Journal{"kept"}));
    EXPECT_EQ(bus.ListenerCount(kEvent), 1u);
}

TEST_F(EventManagerTest, AReceiverDestroyedDuringADispatchWithItsConnectionIsNotCalledAfter) {
    MakeBus();
    Probe& first = MakeProbe("first");
    Probe& last = MakeProbe("last");
    auto doomed = std::make_unique<Holder>();
    const engine::Connection firstListening = EventManager::Listen(kEvent, Listener(&first, &Probe::Heard));
    doomed->connection = EventManager::Listen(
        kEvent, Listener(doomed.get(), [this](const EventParam&) { journal.push_back("doomed"); }));
    const engine::Connection lastListening = EventManager::Listen(kEvent, Listener(&last, &Probe::Heard));
    // The first listener deletes the holder: its connection goes, and so does its life.
    first.action = [&] { doomed.reset(); };

    EXPECT_EQ(Publish(), (Journal{"first", "last"})) << "skipped in the dispatch that was under way";
    EXPECT_EQ(Publish(), (Journal{"first", "last"}));
}

TEST_F(EventManagerTest, AnEmptyListenerIsRefusedWithAWarning) {
    EventManager& bus = MakeBus();
    Probe* none = nullptr;

    const engine::Connection refused = EventManager::Listen(kEvent, Listener(none, &Probe::Heard));

    EXPECT_FALSE(refused.IsHeld());
    EXPECT_EQ(bus.ListenerCount(kEvent), 0u);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[EventManager]"));
}

// ---- Finding the bus -----------------------------------------------------------------

const std::string kNoBusError = "[EventManager] There needs to be one active EventManager";

// One way for a scene to offer no usable bus. The arrange function runs in the test body, so the
// objects it makes belong to that test's engine.
struct UnusableBusCase {
    std::string name;
    std::function<void()> arrange;
};

std::ostream& operator<<(std::ostream& out, const UnusableBusCase& c) { return out << c.name; }

// Being present is not enough for a bus: it has to be enabled and sit on an active object. All
// three states must therefore look the same to callers.
const std::vector<UnusableBusCase> kUnusableBusCases = {
    {"no bus at all", [] {}},
    {"a bus on an inactive object",
     [] {
         SceneObject* object = SceneObject::Create("Events");
         object->AddComponent<EventManager>();
         object->SetActive(false);
     }},
    {"a disabled bus", [] { SceneObject::Create("Events")->AddComponent<EventManager>().SetEnabled(false); }},
};

class EventManagerNoBusTest : public EventManagerTest, public ::testing::WithParamInterface<UnusableBusCase> {};

TEST_P(EventManagerNoBusTest, ListenAndTriggerLogTheErrorEachTimeAndDisconnectStaysSilent) {
    GetParam().arrange();
    Probe& probe = MakeProbe("A");

    engine::Connection unheard = EventManager::Listen(kEvent, Listener(&probe, &Probe::Heard));
    EXPECT_TRUE(Logged(LogLevel::Error, kNoBusError));
    EXPECT_FALSE(unheard.IsHeld());
    unheard.Disconnect();
    EXPECT_TRUE(Publish().empty());
    EXPECT_EQ(EventManager::Instance(), nullptr);
    size_t errors = 0;
    for (const auto& entry : Log().Entries()) errors += entry.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 3u) << "listen, trigger and the direct lookup each report it";

    // A usable bus appearing later is found by the next call.
    EventManager& bus = MakeBus();
    const engine::Connection heard = EventManager::Listen(kEvent, Listener(&probe, &Probe::Heard));
    EXPECT_EQ(EventManager::Instance(), &bus);
    bus.Init();
    EXPECT_EQ(Publish(), (Journal{"A"})) << "Init keeps what the bus already holds";
}

INSTANTIATE_TEST_SUITE_P(States, EventManagerNoBusTest, ::testing::ValuesIn(kUnusableBusCases));

TEST_F(EventManagerTest, AfterItsSceneIsUnloadedStopIsSilentAndTheNextSceneUsesItsOwnBus) {
    Subscriber* persistent = nullptr;
    engine->Scenes().Register("First", [&] {
        MakeBus();
        SceneObject::Create("Listener")->AddComponent<Subscriber>(&journal, "first");
        SceneObject* kept = SceneObject::Create("Kept");
        engine::KeepAcrossScenes(kept);
        persistent = &kept->AddComponent<Subscriber>(&journal, "kept");
    });
    engine->Scenes().Register("Empty", [] {});
    engine->Scenes().Register("Second", [&] {
        MakeBus();
        SceneObject::Create("Listener")->AddComponent<Subscriber>(&journal, "second");
    });
    engine->Scenes().LoadScene("First");
    Frame();
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(Publish(), (Journal{"first", "kept"}));

    engine->Scenes().LoadScene("Empty");
    Frame();
    persistent->SetEnabled(false);  // the bus went with the first scene: nothing to disconnect, nothing to find
    EXPECT_FALSE(AnythingButInfoLogged());

    engine->Scenes().LoadScene("Second");
    Frame();
    persistent->SetEnabled(true);
    EXPECT_EQ(Publish(), (Journal{"second", "kept"})) << "only the new scene's listeners, on the new bus";
    EXPECT_FALSE(AnythingButInfoLogged());
}

}  // namespace
