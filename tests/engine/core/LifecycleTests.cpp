#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Routine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal as "name.Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = "r")
        : journal(journal), label(std::move(label)) {}
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override {
        Note("OnUpdate");
        if (onUpdate) onUpdate();
    }
    void OnAfterUpdate() override { Note("OnAfterUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
    std::vector<std::string>& journal;
    std::string label;
};

class NoUpdate : public Component {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
    // Returns the lines so far and leaves the journal empty, so a comparison covers only what
    // happened since the previous call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, OnCreateAndOnEnableAtOnceOnStartAndOnUpdateInTheNextFrame) {
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<Recorder>(journal);
    // On an active object both hooks have run by the time AddComponent returns. OnStart waits for
    // the first frame and is absent from the second.
    EXPECT_EQ(Take(), (Lines{"r.OnCreate", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnUpdate", "r.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersOnCreateUntilActivated) {
    SceneObject* object = SceneObject::Create("a");
    // Switched off before the component is added; in the other order OnCreate and OnEnable would
    // already have run.
    object->SetActive(false);
    object->AddComponent<Recorder>(journal);
    Frame();
    EXPECT_TRUE(Take().empty());
    object->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"r.OnCreate", "r.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    SceneObject* object = SceneObject::Create("a");
    // Keeping the object inactive leaves time to disable the component before its first OnEnable.
    // Activation then brings OnCreate alone, even though the component is disabled.
    object->SetActive(false);
    auto& recorder = object->AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    object->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"r.OnCreate"}));
    recorder.SetEnabled(true);
    Frame();
    // OnEnable comes from SetEnabled itself, the other three from the frame that follows.
    EXPECT_EQ(Take(), (Lines{"r.OnEnable", "r.OnStart", "r.OnUpdate", "r.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAnAncestorDisablesTheWholeBranch) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    parent->AddComponent<Recorder>(journal, "p");
    child->AddComponent<Recorder>(journal, "c");
    Frame();
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // The child keeps its own flag and only its state in the hierarchy changes, which is why
    // switching the parent back on is enough to enable the child again.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    Frame();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // No frame has run since the activation, so enabling is immediate, and OnCreate is not
    // repeated.
    EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    for (const char* label : {"first", "second", "third"}) {
        SceneObject::Create(label)->AddComponent<Recorder>(journal, label);
    }
    Frame();
    // Drops the first frame, which also holds the OnStart lines.
    Take();
    Frame();
    // The frame runs in phases: all three objects finish OnUpdate before the first OnAfterUpdate
    // begins.
    EXPECT_EQ(Take(), (Lines{"first.OnUpdate", "second.OnUpdate", "third.OnUpdate", "first.OnAfterUpdate",
                             "second.OnAfterUpdate", "third.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringOnUpdateWaitsForTheNextFrame) {
    auto& spawner = SceneObject::Create("spawner")->AddComponent<Recorder>(journal, "s");
    Frame();
    Take();
    spawner.onUpdate = [&] {
        SceneObject::Create("spawned")->AddComponent<Recorder>(journal, "n");
        // Without this the next frame would spawn a second object. It stays the last statement
        // because it destroys the lambda that is running.
        spawner.onUpdate = nullptr;
    };
    Frame();
    // The new component is created and enabled inside the spawner's OnUpdate, but even the
    // OnAfterUpdate of this frame passes it by.
    EXPECT_EQ(Take(), (Lines{"s.OnUpdate", "n.OnCreate", "n.OnEnable", "s.OnAfterUpdate"}));
    Frame();
    // Starting is a phase of its own: n starts before the older s updates.
    EXPECT_EQ(Take(), (Lines{"n.OnStart", "s.OnUpdate", "n.OnUpdate", "s.OnAfterUpdate", "n.OnAfterUpdate"}));
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("doomed");
    auto& recorder = object->AddComponent<Recorder>(journal);
    Handle<SceneObject> objectHandle = object;
    Handle<Recorder> componentHandle = &recorder;
    Frame();
    Take();
    recorder.onUpdate = [&] { Destroy(object); };
    Frame();
    // Requested during OnUpdate: OnAfterUpdate still runs, then the object goes.
    EXPECT_EQ(Take(), (Lines{"r.OnUpdate", "r.OnAfterUpdate", "r.OnDisable", "r.OnDestroy"}));
    // Nobody reset these handles; they read as null because their targets are gone. The raw
    // pointer `object` gives no such sign and must not be used from here on.
    EXPECT_EQ(objectHandle, nullptr);
    EXPECT_EQ(componentHandle, nullptr);
    EXPECT_FALSE(objectHandle);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, HandleStaysValidUntilTheEndOfTheFrame) {
    SceneObject* object = SceneObject::Create("doomed");
    Handle<SceneObject> handle = object;
    Destroy(object);
    EXPECT_TRUE(handle);
    // Until the frame ends the object can still be reached, and this flag is what tells a doomed
    // object from one that stays.
    EXPECT_TRUE(handle->IsDestroyRequested());
    Frame();
    EXPECT_FALSE(handle);
    Destroy(handle.Get());  // destroying null is harmless
    Frame();
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    parent->AddComponent<Recorder>(journal, "p");
    child->AddComponent<Recorder>(journal, "c");
    Handle<SceneObject> childHandle = child;
    Take();
    Destroy(parent);
    Frame();
    // Destruction was requested before the first frame, yet both components still get a full
    // frame. Then the whole branch is disabled before any of it hears OnDestroy.
    EXPECT_EQ(Take(), (Lines{"p.OnStart", "c.OnStart", "p.OnUpdate", "c.OnUpdate", "p.OnAfterUpdate", "c.OnAfterUpdate",
                             "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject* object = SceneObject::Create("a");
    auto& recorder = object->AddComponent<Recorder>(journal);
    object->AddComponent<NoUpdate>();
    Take();
    Destroy(&recorder);
    Frame();
    // As with whole objects, a component doomed before its first frame is still started and
    // updated once.
    EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(object->GetComponent<NoUpdate>(), nullptr);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreObjectsInTheSameFrame) {
    class Chain : public Component {
    public:
        Handle<SceneObject> next;
        void OnDestroy() override {
            // This request arrives while the end of the frame is already destroying objects. The
            // same pass has to pick it up, or `second` would outlive the single frame the test
            // runs.
            if (next) Destroy(next.Get());
        }
    };
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    first->AddComponent<Chain>().next = second;
    Handle<SceneObject> secondHandle = second;
    Destroy(first);
    Frame();
    EXPECT_FALSE(secondHandle);
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsOnly) {
    SceneObject::Create("on")->AddComponent<Recorder>(journal, "on");
    auto& off = SceneObject::Create("off")->AddComponent<Recorder>(journal, "off");
    // The component was enabled when added, so this writes an OnDisable line, which the next Take
    // drops with the rest of the setup.
    off.SetEnabled(false);
    Take();
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Lines{"on.Pause(true)", "on.Pause(false)"}));
}

TEST_F(LifecycleTest, ShutdownDestroysEverythingSoOnDestroyRuns) {
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<Recorder>(journal);
    Take();
    engine->Shutdown();
    // Called between frames, Shutdown does its work before returning. No frame ran, so OnStart
    // never came, but OnDisable and OnDestroy still do.
    EXPECT_EQ(Take(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_TRUE(engine->Objects().empty());
}

// ---- Shutdown from inside the world ------------------------------------------

enum class ShutdownSite {
    OnStart,
    OnUpdate,
    OnAfterUpdate,
    Routine,
    OnDisable,
    OnDestroy,
    MainThreadAction,
    DrawCallback
};

// Shuts the engine down from one place of the frame, then goes on using itself
// as the code that called it would.
class Quitter : public Component {
public:
    Quitter(ShutdownSite site, std::vector<std::string>& journal) : site(site), journal(journal) {}

    void OnStart() override {
        if (site == ShutdownSite::OnStart) Quit("OnStart");
        // The routine only begins here; its shutdown comes after it has waited for the next frame.
        if (site == ShutdownSite::Routine) StartRoutine(QuitLater());
    }
    void OnUpdate() override {
        if (site == ShutdownSite::OnUpdate) Quit("OnUpdate");
        // OnDisable and OnDestroy need something to set them off, so for those two sites OnUpdate
        // disables the component or destroys its object, and the hook that follows does the
        // quitting.
        if (site == ShutdownSite::OnDisable) SetEnabled(false);
        if (site == ShutdownSite::OnDestroy) Destroy(&GetSceneObject());
        if (site == ShutdownSite::MainThreadAction) {
            actions.push_back([this] { Quit("main-thread action"); });
            // Shows that the queue keeps draining after the action before it has asked for the
            // shutdown.
            actions.push_back([this] { journal.push_back("next action ran"); });
            // Drained the way a main-thread dispatcher drains its own queue.
            while (!actions.empty()) {
                // Moved out and popped before it is called, so the action may change the queue
                // without destroying the function being run.
                std::function<void()> action = std::move(actions.front());
                actions.pop_front();
                action();
            }
        }
    }
    void OnAfterUpdate() override {
        if (site == ShutdownSite::OnAfterUpdate) Quit("OnAfterUpdate");
    }
    void OnDisable() override {
        // The flag keeps a second OnDisable from quitting again, which would break the test's
        // count of exactly one "went on" line.
        if (site == ShutdownSite::OnDisable && !quit) Quit("OnDisable");
    }
    void OnDestroy() override {
        // Written at whichever site quits, so the test can count that the component was destroyed
        // exactly once.
        journal.push_back("quitter.OnDestroy");
        if (site == ShutdownSite::OnDestroy) Quit("OnDestroy");
    }

    void Quit(const std::string& where) {
        // Set before Shutdown, so a hook called from inside it would already see the flag.
        quit = true;
        Engine::Current().Shutdown();
        // A load asked for in the frame that shuts down is dropped with the world.
        Engine::Current().Scenes().LoadScene("Elsewhere");
        journal.push_back(where + (Handle<Quitter>(this) ? " went on" : " lost its component"));
        note = where;  // writes into the component, as a caller would
    }

private:
    // Quits between two waits. The world ends with the frame of the first resumption, so the last
    // line must never reach the journal, and the test expects it zero times.
    Routine QuitLater() {
        co_await NextFrame();
        Quit("routine");
        co_await NextFrame();
        journal.push_back("routine resumed after the shutdown");
    }

    ShutdownSite site;
    std::vector<std::string>& journal;
    std::deque<std::function<void()>> actions;
    std::string note;
    bool quit = false;
};

struct ShutdownCase {
    const char* name;
    ShutdownSite site;
    // Has to equal the text passed to Quit, or the start of the draw callback's line, since the
    // test searches for it followed by " went on".
    const char* where;
    // GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const ShutdownCase& c, std::ostream* out) { *out << c.name; }
};

class ShutdownInsideAFrameTest : public LifecycleTest, public testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownInsideAFrameTest, WaitsForTheEndOfTheFrameThenDestroysEverything) {
    const ShutdownCase& c = GetParam();
    SceneObject* host = SceneObject::Create("host");
    SceneObject::Create("child", &host->GetTransform())->AddComponent<Recorder>(journal, "child");
    host->AddComponent<Quitter>(c.site, journal);
    SceneObject* other = SceneObject::Create("other");
    other->AddComponent<Recorder>(journal, "other");
    // Being kept across scenes does not save it from a shutdown. It is also the fourth object,
    // after host, child and other, in the draw callback's count.
    KeepAcrossScenes(SceneObject::Create("kept"));
    if (c.site == ShutdownSite::DrawCallback) {
        // In this case the Quitter matches none of its own sites and only notes its OnDestroy; the
        // callback does the quitting.
        engine->SetDrawCallback([this] {
            engine->Shutdown();
            engine->Scenes().LoadScene("Elsewhere");
            // Drawing reads every object of the world, so it must still be whole.
            journal.push_back(engine->Objects().size() == 4 ? "draw callback went on" : "draw callback lost the world");
        });
    }
    // If the dropped load were carried out after all, this would put an object into the emptied
    // world and the final checks would fail.
    engine->Scenes().Register("Elsewhere", [] { SceneObject::Create("elsewhere"); });
    Take();
    // Most sites quit in the first frame, but the routine has to wait for another one. The loop
    // stops once the world is empty and gives up after three frames.
    for (int frame = 0; frame < 3 && !engine->Objects().empty(); ++frame) Frame();
    const Lines lines = Take();
    const std::string wentOn = std::string(c.where) + " went on";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), wentOn), 1) << testing::PrintToString(lines);
    EXPECT_TRUE(engine->Objects().empty());
    for (const char* once : {"quitter.OnDestroy", "child.OnDestroy", "other.OnDestroy"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), once), 1) << once;
    }
    // The rest of the frame still ran before the world ended.
    if (c.site == ShutdownSite::OnUpdate) {
        // If the line never came, find returns end(), which is not before OnDestroy, so the check
        // fails in that case too.
        const auto otherUpdate = std::find(lines.begin(), lines.end(), "other.OnAfterUpdate");
        EXPECT_LT(otherUpdate, std::find(lines.begin(), lines.end(), "other.OnDestroy"));
    }
    if (c.site == ShutdownSite::MainThreadAction) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "next action ran"), 1);
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "routine resumed after the shutdown"), 0);
    // Gives a scene load that was still pending the chance to show itself.
    Frames(2);
    EXPECT_TRUE(engine->Objects().empty());
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Untitled");
}

// The trailing lambda names each test after its case, so the names must be unique and usable in a
// GoogleTest name, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ShutdownInsideAFrameTest,
    testing::Values(ShutdownCase{"OnStart", ShutdownSite::OnStart, "OnStart"},
                    ShutdownCase{"OnUpdate", ShutdownSite::OnUpdate, "OnUpdate"},
                    ShutdownCase{"OnAfterUpdate", ShutdownSite::OnAfterUpdate, "OnAfterUpdate"},
                    ShutdownCase{"Routine", ShutdownSite::Routine, "routine"},
                    ShutdownCase{"OnDisable", ShutdownSite::OnDisable, "OnDisable"},
                    ShutdownCase{"OnDestroyAtTheEndOfTheFrame", ShutdownSite::OnDestroy, "OnDestroy"},
                    ShutdownCase{"MainThreadAction", ShutdownSite::MainThreadAction, "main-thread action"},
                    ShutdownCase{"DrawCallback", ShutdownSite::DrawCallback, "draw callback"}),
    [](const testing::TestParamInfo<ShutdownCase>& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ShutdownCalledFromItsOwnOnDestroyFinishesAndTakesWhatOnDestroyMade) {
    class MakesMore : public Component {
    public:
        explicit MakesMore(std::vector<std::string>& journal) : journal(journal) {}
        void OnDestroy() override {
            journal.push_back("made more");
            Engine::Current().Shutdown();
            SceneObject* late = SceneObject::Create("late");
            SceneObject::Create("late child", &late->GetTransform());
            late->AddComponent<Recorder>(journal, "late");
            KeepAcrossScenes(SceneObject::Create("late kept"));
        }
        std::vector<std::string>& journal;
    };
    SceneObject::Create("a")->AddComponent<MakesMore>(journal);
    SceneObject::Create("b")->AddComponent<Recorder>(journal, "b");
    Take();
    engine->Shutdown();
    EXPECT_EQ(Take(), (Lines{"made more", "late.OnCreate", "late.OnEnable", "b.OnDisable", "b.OnDestroy",
                             "late.OnDisable", "late.OnDestroy"}));
    EXPECT_TRUE(engine->Objects().empty());
    engine->Shutdown();  // a second call finds nothing to do
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ShutdownFromGameCodeRunOutsideAFrameWaitsForTheNextFrame) {
    // Code the engine runs for a caller outside any frame: the caller still
    // holds what it made when the call returns.
    class QuitOnCreate : public Component {
    public:
        void OnCreate() override { Engine::Current().Shutdown(); }
    };
    class Host : public Component {};
    struct Case {
        const char* name;
        std::function<SceneObject*()> make;
    };
    const std::vector<Case> cases = {
        {"OnCreate of a component just added",
         [] {
             SceneObject* object = SceneObject::Create("a");
             object->AddComponent<QuitOnCreate>();
             return object;
         }},
        {"the first steps of a routine just started",
         [] {
             SceneObject* object = SceneObject::Create("a");
             // The host is passed as a parameter because the coroutine outlives this local lambda:
             // a capture would be lost with the lambda, while parameters are kept in the
             // coroutine's own frame.
             auto quit = [](Host& host) -> Routine {
                 Engine::Current().Shutdown();
                 host.GetSceneObject().name = "quit from a routine";
                 co_await NextFrame();
             };
             auto& host = object->AddComponent<Host>();
             host.StartRoutine(quit(host));
             return object;
         }},
        {"a template's factory",
         [] {
             return Instantiate(Template("quitter", [](SceneObject& root) {
                 Engine::Current().Shutdown();
                 SceneObject::Create("part", &root.GetTransform());
             }));
         }},
    };
    // The cases share one engine, which has to accept new objects again after each shutdown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = c.make();
        ASSERT_NE(object, nullptr);
        // The shutdown has been requested by now, yet the object still accepts a component, and
        // that component gets one whole frame before it is destroyed.
        object->AddComponent<Recorder>(journal);
        object->name = "still here";
        Take();
        Frame();
        EXPECT_EQ(Take(), (Lines{"r.OnStart", "r.OnUpdate", "r.OnAfterUpdate", "r.OnDisable", "r.OnDestroy"}));
        EXPECT_TRUE(engine->Objects().empty());
    }
}

TEST_F(LifecycleTest, ARoutineStartsOnlyOnAComponentBetweenOnEnableAndOnDisable) {
    // Each case starts a routine on a component that is on an active object and
    // enabled, yet has not heard OnEnable (and may never): it would run with
    // nothing to stop it.
    class Target : public Component {};
    struct Case {
        const char* name;
        std::function<void(Target&)> before;  // run before the start is tried
    };
    const std::vector<Case> cases = {
        {"still being created", [](Target&) {}},
        {"waiting for its destruction", [](Target& target) { Destroy(&target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int resumed = 0;
        // Loops until something stops it, and counts through a reference, so `resumed` must
        // outlive the routine.
        auto body = [](int& count) -> Routine {
            for (;;) {
                co_await NextFrame();
                ++count;
            }
        };
        class Starter : public Component {
        public:
            std::function<void()> onCreate;
            void OnCreate() override { onCreate(); }
        };
        SceneObject* object = SceneObject::Create("pair");
        // Both components are added while the object is off, so onCreate can be filled in before
        // activation calls it; called empty, it would throw.
        object->SetActive(false);
        auto& starter = object->AddComponent<Starter>();
        auto& target = object->AddComponent<Target>();
        starter.onCreate = [&] {
            c.before(target);
            // This runs inside Starter's OnCreate, before target has heard OnEnable, so the start
            // is refused and the returned routine is not running.
            EXPECT_FALSE(target.StartRoutine(body(resumed)).IsRunning());
            // Disabled before it was ever enabled: no OnDisable will come to stop a routine.
            target.SetEnabled(false);
        };
        object->SetActive(true);
        // A routine that had slipped through would have raised the count during these frames.
        Frames(3);
        EXPECT_EQ(resumed, 0);
        EXPECT_TRUE(Logged(LogLevel::Warning, "Cannot start a routine on Target"));
        Destroy(object);
        Frame();
    }
}

TEST_F(LifecycleTest, AnExceptionInOnUpdateIsLoggedAndOthersStillRun) {
    auto& thrower = SceneObject::Create("thrower")->AddComponent<Recorder>(journal, "t");
    SceneObject::Create("next")->AddComponent<Recorder>(journal, "n");
    thrower.onUpdate = [] { throw std::runtime_error("boom"); };
    Take();
    Frame();
    EXPECT_EQ(Take(),
              (Lines{"t.OnStart", "n.OnStart", "t.OnUpdate", "n.OnUpdate", "t.OnAfterUpdate", "n.OnAfterUpdate"}));
    EXPECT_TRUE(Logged(LogLevel::Exception, "boom"));
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveObjects) {
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<NoUpdate>();
    hidden->SetActive(false);
    EXPECT_EQ(FindFirst<NoUpdate>(), nullptr);
    SceneObject* shown = SceneObject::Create("shown");
    auto& found = shown->AddComponent<NoUpdate>();
    EXPECT_EQ(FindFirst<NoUpdate>(), &found);
    hidden->SetActive(true);
    // Creation order decides, not activation order: `hidden` was made first, so it is found first
    // once it is active.
    EXPECT_EQ(FindFirst<NoUpdate>(), hidden->GetComponent<NoUpdate>());
    EXPECT_EQ(FindAll<NoUpdate>().size(), 2u);
}

TEST_F(LifecycleTest, ComponentsAreFoundInChildrenAndParents) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* middle = SceneObject::Create("middle", &root->GetTransform());
    SceneObject* leaf = SceneObject::Create("leaf", &middle->GetTransform());
    auto& inLeaf = leaf->AddComponent<NoUpdate>();
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), &inLeaf);
    // The upward search begins at the object itself, so the leaf finds its own component. From
    // `middle` the same search finds nothing, because it never looks down.
    EXPECT_EQ(leaf->GetComponentInParent<NoUpdate>(), &inLeaf);
    EXPECT_EQ(middle->GetComponentInParent<NoUpdate>(), nullptr);
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(), nullptr);
    // Inactive objects are skipped unless this argument asks for them.
    EXPECT_EQ(root->GetComponentInChildren<NoUpdate>(true), &inLeaf);
}

}  // namespace
