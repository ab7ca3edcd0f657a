/*
 * Exercises the event bus through its static calls: listeners are registered, names are published,
 * and the calls that follow are read back from a journal of labels. Most tests make a bus on a
 * scene object, add probes that write into the fixture's journal, and compare that journal after
 * publishing. The parameterised tests take their steps, listener pairs or bus states from tables.
 * The static calls look the bus up themselves, so a registration counts only when a usable bus
 * already exists; one group of tests checks what happens when none does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "support/EngineTest.h"

using engine::SceneObject;
using engine::LogLevel;
using Veltrasko::EventListener;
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

// A probe that is not the first base of its class, so its address differs from the object's.
struct Padding {
    // The virtual destructor and the field give this base a size of its own, which pushes a base
    // listed after it away from the start of the object.
    virtual ~Padding() = default;
    int filler = 0;
};
// The order of the bases counts: Padding has to stay in front of Probe, and the identity test
// asserts the resulting difference in address before it compares anything.
class OffsetProbe : public Padding, public Probe {
public:
    using Probe::Probe;
};

// Listens exactly while enabled, as the game's components do.
class Subscriber : public engine::Component {
public:
    Subscriber(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
    // Start and stop each build a new listener from the same receiver and handler, so they match
    // by equality and nothing has to be stored in between.
    void OnEnable() override { EventManager::StartListening(kEvent, Listener(this, &Subscriber::Heard)); }
    void OnDisable() override { EventManager::StopListening(kEvent, Listener(this, &Subscriber::Heard)); }
    void Heard(const EventParam&) { journal->push_back(label); }

    Journal* journal;
    std::string label;
};

class EventManagerTest : public testing_support::EngineTest {
protected:
    // The static calls reach this bus without being handed the reference; tests keep it only to
    // query or configure the bus directly.
    EventManager& MakeBus() { return SceneObject::Create("Events")->AddComponent<EventManager>(); }
    // Each probe gets a scene object of its own, named after its label, so destroying that object
    // takes away one probe and leaves the others.
    Probe& MakeProbe(const std::string& label) { return SceneObject::Create(label)->AddComponent<Probe>(&journal, label); }
    // Publishes once and hands back what was heard.
    Journal Publish(std::string_view name = kEvent) {
        // Clearing first limits the result to this publication. What is returned is a copy, so a
        // later publication cannot change it.
        journal.clear();
        EventManager::TriggerEvent(name, EventParam());
        return journal;
    }
    // True as soon as one entry has a level other than Info. The scan covers the whole log, so a
    // warning from the set-up counts as much as one from the call under test.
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
    // Order matters for a Start alone, since StopListening is not given one.
    enum Kind { Start, Stop } kind;
    // Label of the probe to use; the same label within one case means the same probe.
    std::string receiver;
    // True picks Probe::HeardOther in place of Probe::Heard.
    bool otherHandler = false;
    ListenerOrder order = ListenerOrder::Normal;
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

const Step StartA{Step::Start, "A"};
const Step StartB{Step::Start, "B"};
const Step StopA{Step::Stop, "A"};
const Step StopB{Step::Stop, "B"};

// The third case shows how order reveals which registration was removed. Starting A, B, A gives
// the list A, B, A, and one stop of A must take the last one, leaving A, B. Taking the first one
// instead would leave B, A.
const std::vector<RegistrationCase> kRegistrationCases = {
    {"the same pair twice is called twice", {StartA, StartA}, {"A", "A"}},
    {"one stop after two starts leaves one call", {StartA, StartA, StopA}, {"A"}},
    {"stop takes out the most recent equal registration", {StartA, StartB, StartA, StopA}, {"A", "B"}},
    {"stop of another handler on the same receiver changes nothing",
     {StartA, StartB, {Step::Stop, "A", true}},
     {"A", "B"}},
    {"stop of a receiver never registered changes nothing", {StartA, StopB}, {"A"}},
    {"stop before any start changes nothing", {StopA, StartA}, {"A"}},
    {"two handlers of one receiver are two listeners", {StartA, {Step::Start, "A", true}, StopA}, {"A'"}},
    {"all stopped calls nothing", {StartA, StartB, StopA, StopB, StopA}, {}},
    {"a first registration made later runs before the normal ones",
     {StartA, {Step::Start, "Queue", false, ListenerOrder::First}},
     {"Queue", "A"}},
    {"each order group keeps registration order",
     {StartA,
      {Step::Start, "F1", false, ListenerOrder::First},
      StartB,
      {Step::Start, "F2", false, ListenerOrder::First}},
     {"F1", "F2", "A", "B"}},
    {"stopping a first registration keeps the others in place",
     {{Step::Start, "F1", false, ListenerOrder::First}, StartA, {Step::Start, "F2", false, ListenerOrder::First},
      {Step::Stop, "F1"}},
     {"F2", "A"}},
};

class EventManagerRegistrationTest : public EventManagerTest,
                                     public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(EventManagerRegistrationTest, CallsFollowStartsAndStopsWithFreshlyMadeListeners) {
    MakeBus();
    std::map<std::string, Probe*> probes;
    for (const Step& step : GetParam().steps) {
        // operator[] puts a null pointer in for a label seen for the first time, and the reference
        // lets the next line fill that slot, so a repeated label finds its probe again. A Stop
        // with a new label also makes a probe, which gives the bus a valid receiver that it has
        // never registered.
        Probe*& probe = probes[step.receiver];
        if (!probe) probe = &MakeProbe(step.receiver);
        // A new listener every time: equality, not the same object, has to match them.
        EventListener listener =
            step.otherHandler ? Listener(probe, &Probe::HeardOther) : Listener(probe, &Probe::Heard);
        if (step.kind == Step::Start) {
            EventManager::StartListening(kEvent, listener, step.order);
        } else {
            // No order is passed, so a listener registered as First has to be found by receiver
            // and handler alone. The case that stops "F1" depends on this.
            EventManager::StopListening(kEvent, listener);
        }
    }

    EXPECT_EQ(Publish(), GetParam().expected);
    EXPECT_EQ(Publish(), GetParam().expected) << "publishing changes no registration";
    // Stops that match nothing have to be silent as well, so the log is checked for every case.
    EXPECT_FALSE(AnythingButInfoLogged());
}

INSTANTIATE_TEST_SUITE_P(Steps, EventManagerRegistrationTest, ::testing::ValuesIn(kRegistrationCases));

// ---- Listener identity ------------------------------------------------------------

struct IdentityCase {
    std::string name;
    // Both sides are functions and not ready listeners, because the probes they refer to exist
    // only once the test body has made them.
    std::function<EventListener(Probe& a, Probe& b, OffsetProbe& offset)> left;
    std::function<EventListener(Probe& a, Probe& b, OffsetProbe& offset)> right;
    bool equal;
};

std::ostream& operator<<(std::ostream& out, const IdentityCase& c) { return out << c.name; }

// Only the addresses of these two serve as keys. They hold the same value and must still count as
// different.
const int kKeyOne = 0;
const int kKeyTwo = 0;
// Set against a lambda in the same-key case, so that callables of different types meet under one
// key.
void Ignore(const EventParam&) {}

// The fourth case passes an OffsetProbe pointer on the left and the Probe pointer inside it on the
// right. These are two addresses for one receiver, and the listeners must still be equal.
const std::vector<IdentityCase> kIdentityCases = {
    {"same receiver and handler", [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &Probe::Heard); },
     [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &Probe::Heard); }, true},
    {"same receiver, other handler", [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &Probe::Heard); },
     [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &Probe::HeardOther); }, false},
    {"other receiver, same handler", [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &Probe::Heard); },
     [](Probe&, Probe& b, OffsetProbe&) { return Listener(&b, &Probe::Heard); }, false},
    {"one receiver seen as itself and through its base",
     [](Probe&, Probe&, OffsetProbe& o) { return Listener(&o, &Probe::Heard); },
     [](Probe&, Probe&, OffsetProbe& o) { return Listener(static_cast<Probe*>(&o), &Probe::Heard); }, true},
    {"same key, different callables",
     [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &kKeyOne, [](const EventParam&) {}); },
     [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &kKeyOne, Ignore); }, true},
    {"different keys", [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &kKeyOne, Ignore); },
     [](Probe& a, Probe&, OffsetProbe&) { return Listener(&a, &kKeyTwo, Ignore); }, false},
};

class EventListenerIdentityTest : public EventManagerTest, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(EventListenerIdentityTest, EqualityIsTheReceiverAndHandlerPair) {
    Probe& a = MakeProbe("A");
    Probe& b = MakeProbe("B");
    auto& offset = SceneObject::Create("Offset")->AddComponent<OffsetProbe>(&journal, "O");
    // Without this difference the case seen through the base would pass and prove nothing. The
    // casts to const void* compare raw addresses; comparing the typed pointers would first convert
    // both to Probe* and find them equal.
    ASSERT_NE(static_cast<const void*>(static_cast<Probe*>(&offset)), static_cast<const void*>(&offset));

    EXPECT_EQ(GetParam().left(a, b, offset) == GetParam().right(a, b, offset), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Pairs, EventListenerIdentityTest, ::testing::ValuesIn(kIdentityCases));

// ---- Publishing ------------------------------------------------------------------

TEST_F(EventManagerTest, NamesWithoutListenersCallNothingAndLogNothing) {
    EventManager& bus = MakeBus();
    Probe& probe = MakeProbe("A");
    EventManager::StartListening(kEvent, Listener(&probe, &Probe::Heard));
    EventManager::StartListening(kOther, Listener(&probe, &Probe::Heard));
    // Leaves kOther with an entry but no listener, in contrast to LEVEL_FAILED, which never gets
    // an entry.
    EventManager::StopListening(kOther, Listener(&probe, &Probe::Heard));

    EXPECT_TRUE(Publish(LEVEL_EVENTS::LEVEL_FAILED).empty()) << "a name without an entry";
    EXPECT_TRUE(Publish("insert_stickman").empty()) << "names compare case-sensitively";
    EXPECT_TRUE(bus.HasEntry(kOther)) << "an emptied name keeps its entry";
    EXPECT_TRUE(Publish(kOther).empty()) << "an entry whose list is empty";
    EventManager::StopListening(LEVEL_EVENTS::LEVEL_FAILED, Listener(&probe, &Probe::Heard));
    EXPECT_FALSE(bus.HasEntry(LEVEL_EVENTS::LEVEL_FAILED)) << "stopping never creates an entry";
    EXPECT_FALSE(AnythingButInfoLogged());
}

TEST_F(EventManagerTest, EveryListenerOfOnePublicationGetsThePublishersPayload) {
    MakeBus();
    Probe& probe = MakeProbe("A");
    // Keeps addresses and not copies, so the test can prove that each listener was handed the
    // publisher's own object.
    std::vector<const EventParam*> seen;
    // Two elements of one array have different addresses, so one probe gets two distinct
    // listeners. The loop variable is a reference for the same reason: a copy would be a local
    // whose address could repeat.
    const int keys[2] = {};
    for (const int& key : keys) {
        EventManager::StartListening(kEvent, Listener(&probe, &key, [&](const EventParam& p) { seen.push_back(&p); }));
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
    EventManager::StartListening(kEvent, Listener(&probe, &kKeyOne, [&](const EventParam&) { heard.push_back("listener"); }));
    // The name arrives as a view, so it is copied into a string before being stored.
    bus.SetPublicationObserver([&](std::string_view name, const EventParam&) { heard.push_back(std::string(name)); });

    EventManager::TriggerEvent(kEvent);
    EventManager::TriggerEvent(kOther);  // no listeners, still observed
    // An empty function takes the observer away. The kOther publication after it goes unrecorded,
    // which is why the expected list holds kOther once and not twice.
    bus.SetPublicationObserver({});
    EventManager::TriggerEvent(kOther);

    EXPECT_EQ(heard, (std::vector<std::string>{std::string(kEvent), "listener", std::string(kOther)}));
}

TEST_F(EventManagerTest, AListenerStoppedDuringDispatchIsStillCalledThisTimeButNotNext) {
    MakeBus();
    Probe& remover = MakeProbe("Remover");
    Probe& later = MakeProbe("Later");
    // Later is registered after the remover, so its turn is still to come when this stop runs.
    remover.action = [&] { EventManager::StopListening(kEvent, Listener(&later, &Probe::Heard)); };
    EventManager::StartListening(kEvent, Listener(&remover, &Probe::Heard));
    EventManager::StartListening(kEvent, Listener(&later, &Probe::Heard));

    // The stop changes the registrations but not the round already in progress, so Later is heard
    // one last time.
    EXPECT_EQ(Publish(), (Journal{"Remover", "Later"}));
    EXPECT_EQ(Publish(), (Journal{"Remover"}));
}

TEST_F(EventManagerTest, AListenerAddedDuringDispatchIsFirstCalledByTheNextPublication) {
    MakeBus();
    Probe& adder = MakeProbe("Adder");
    Probe& added = MakeProbe("Added");
    adder.action = [&] {
        EventManager::StartListening(kEvent, Listener(&added, &Probe::Heard));
        // Clearing the action makes the adding happen once, so Added ends up with a single
        // registration. This has to stay the last statement, as it replaces the callable that is
        // running.
        adder.action = nullptr;
    };
    EventManager::StartListening(kEvent, Listener(&adder, &Probe::Heard));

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
        // Only the first arrival publishes: depth is 0 then and becomes 1, so the second arrival
        // finds 1 and the recursion ends.
        if (depth++ == 0) EventManager::TriggerEvent(kEvent, EventParam());
    };
    EventManager::StartListening(kEvent, Listener(&outerFirst, &Probe::Heard));
    EventManager::StartListening(kEvent, Listener(&outerSecond, &Probe::Heard));
    EventManager::StartListening(kOther, Listener(&innerFirst, &Probe::Heard));
    EventManager::StartListening(kOther, Listener(&innerSecond, &Probe::Heard));

    // Outer 1 publishes kOther, which runs inner 1 and inner 2, and inner 2 publishes kEvent
    // again. That second round runs outer 1, the inner pair once more and outer 2. Only then does
    // the first round go on to its own outer 2, hence two of them at the end.
    EXPECT_EQ(Publish(), (Journal{"outer 1", "inner 1", "inner 2", "outer 1", "inner 1", "inner 2", "outer 2",
                                  "outer 2"}));
}

TEST_F(EventManagerTest, AThrowingListenerIsLoggedWithTheEventAndTheOthersStillRun) {
    MakeBus();
    Probe& before = MakeProbe("before");
    Probe& thrower = MakeProbe("thrower");
    Probe& after = MakeProbe("after");
    thrower.action = [] { throw std::runtime_error("slot list out of range"); };
    for (Probe* probe : {&before, &thrower, &after}) EventManager::StartListening(kEvent, Listener(probe, &Probe::Heard));

    // The thrower appears because its label is written before it throws. That Publish returns at
    // all shows that the exception does not reach the publisher.
    EXPECT_EQ(Publish(), (Journal{"before", "thrower", "after"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "INSERT_STICKMAN"));
    EXPECT_TRUE(Logged(LogLevel::Exception, "slot list out of range"));
}

TEST_F(EventManagerTest, ADestroyedReceiverThatNeverStoppedListeningIsNotCalledAndIsDropped) {
    EventManager& bus = MakeBus();
    Probe& kept = MakeProbe("kept");
    Probe& doomed = MakeProbe("doomed");
    EventManager::StartListening(kEvent, Listener(&doomed, &Probe::Heard));
    EventManager::StartListening(kEvent, Listener(&kept, &Probe::Heard));
    // The object goes without a StopListening, so its registration is still in the bus at this
    // point.
    engine::Destroy(&doomed.GetSceneObject());
    Frame();

    EXPECT_EQ(Publish(), (Journal{"kept"}));
    // One is left of two: the registration of the destroyed receiver is removed from the list and
    // not merely passed over.
    EXPECT_EQ(bus.ListenerCount(kEvent), 1u);
}

TEST_F(EventManagerTest, AnEmptyListenerIsRefusedWithAWarning) {
    EventManager& bus = MakeBus();
    Probe* none = nullptr;

    // A null receiver is enough to make a listener empty, even with a valid handler.
    EventManager::StartListening(kEvent, Listener(none, &Probe::Heard));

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

TEST_P(EventManagerNoBusTest, StartAndTriggerLogTheErrorEachTimeAndStopStaysSilent) {
    GetParam().arrange();
    Probe& probe = MakeProbe("A");

    // The stop has to come first, while the log is still quiet; after the start below, that call's
    // error would hide a message from the stop.
    EventManager::StopListening(kEvent, Listener(&probe, &Probe::Heard));
    EXPECT_FALSE(AnythingButInfoLogged()) << "stopping never looks a bus up";

    EventManager::StartListening(kEvent, Listener(&probe, &Probe::Heard));
    EXPECT_TRUE(Logged(LogLevel::Error, kNoBusError));
    EXPECT_TRUE(Publish().empty());
    EXPECT_EQ(EventManager::Instance(), nullptr);
    // Counting the entries shows that the error is repeated for each failing call and not reported
    // just the first time.
    size_t errors = 0;
    for (const auto& entry : Log().Entries()) errors += entry.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 3u) << "start, trigger and the direct lookup each report it";

    // A usable bus appearing later is found by the next call.
    EventManager& bus = MakeBus();
    // The earlier start had no bus to go to, so it is made again. The journal then holds "A" once,
    // which shows that the first attempt left nothing behind to be delivered later.
    EventManager::StartListening(kEvent, Listener(&probe, &Probe::Heard));
    EXPECT_EQ(EventManager::Instance(), &bus);
    bus.Init();
    EXPECT_EQ(Publish(), (Journal{"A"})) << "Init keeps what the bus already holds";
}

INSTANTIATE_TEST_SUITE_P(States, EventManagerNoBusTest, ::testing::ValuesIn(kUnusableBusCases));

TEST_F(EventManagerTest, AfterItsSceneIsUnloadedStopIsSilentAndTheNextSceneUsesItsOwnBus) {
    // Set by the builder of the "First" scene, so it stays null until that scene has been loaded.
    Subscriber* persistent = nullptr;
    // The bus is made before the subscribers, because a subscriber registers as soon as it is
    // enabled and would log an error if it found no bus.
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
    persistent->SetEnabled(false);  // the bus went with the first scene: nothing to stop, nothing to find
    EXPECT_FALSE(AnythingButInfoLogged());

    engine->Scenes().LoadScene("Second");
    Frame();
    // Enabling registers it on the second scene's bus, after that scene's own subscriber has done
    // so; hence the order "second", "kept".
    persistent->SetEnabled(true);
    EXPECT_EQ(Publish(), (Journal{"second", "kept"})) << "only the new scene's listeners, on the new bus";
    EXPECT_FALSE(AnythingButInfoLogged());
}

}  // namespace
