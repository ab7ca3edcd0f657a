#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = SceneObject::Create("host");
        host = &object->AddComponent<Host>();
    }
    SceneObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> journal;
};

Routine WaitThenNote(float seconds, int64_t& resumedFrame) {
    co_await Wait(seconds);
    resumedFrame = Time::FrameCount();
}

TEST_F(RoutineTest, HalfASecondAtSixtyFramesResumesThirtyFramesLater) {
    Frame();  // frame 1
    int64_t resumed = -1;
    host->StartRoutine(WaitThenNote(0.5f, resumed));
    Frames(29);
    EXPECT_EQ(resumed, -1);
    Frame();
    EXPECT_EQ(resumed, 31);
}

TEST_F(RoutineTest, WaitsFollowTheirOwnClocks) {
    struct Case {
        const char* name;
        float timeScale;
        int framesUntilResume;
    };
    // Scaled waits stretch with the time scale; real-time waits do not.
    for (const Case& c : {Case{"scaled at 1", 1.0f, 30}, Case{"scaled at 0.5", 0.5f, 60}}) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        int64_t resumed = -1;
        const int64_t start = Time::FrameCount();
        host->StartRoutine(WaitThenNote(0.5f, resumed));
        Frames(c.framesUntilResume - 1);
        EXPECT_EQ(resumed, -1);
        Frame();
        EXPECT_EQ(resumed, start + c.framesUntilResume);
    }
    Time::SetTimeScale(0.0f);
    bool realtimeDone = false;
    auto realtime = [](bool& done) -> Routine {
        co_await WaitRealtime(0.5f);
        done = true;
    };
    host->StartRoutine(realtime(realtimeDone));
    Frames(30);
    EXPECT_TRUE(realtimeDone);
}

TEST_F(RoutineTest, RoutineRunsAtOnceUpToItsFirstWait) {
    auto body = [](std::vector<std::string>& j) -> Routine {
        j.push_back("before");
        co_await NextFrame();
        j.push_back("after");
    };
    host->StartRoutine(body(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"before"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirPoints) {
    class Probe : public Component {
    public:
        std::vector<std::string>* journal = nullptr;
        void OnUpdate() override { journal->push_back("OnUpdate" + std::to_string(Time::FrameCount())); }
        void OnAfterUpdate() override { journal->push_back("OnAfterUpdate" + std::to_string(Time::FrameCount())); }
    };
    auto& probe = SceneObject::Create("probe")->AddComponent<Probe>();
    probe.journal = &journal;
    Frame();  // frame 1: OnStart + first updates
    journal.clear();
    auto body = [](std::vector<std::string>& j) -> Routine {
        co_await EndOfFrame();
        j.push_back("EndOfFrame" + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        j.push_back("NextFrame" + std::to_string(Time::FrameCount()));
    };
    host->StartRoutine(body(journal));
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"OnUpdate2", "OnAfterUpdate2", "EndOfFrame2", "OnUpdate3",
                                                 "NextFrame3", "OnAfterUpdate3"}));
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    int counter = 0;
    int64_t resumed = -1;
    auto body = [](int& c, int64_t& r) -> Routine {
        co_await WaitUntil([&c] { return c >= 3; });
        r = Time::FrameCount();
    };
    host->StartRoutine(body(counter, resumed));
    for (int i = 1; i <= 5; ++i) {
        counter = i;
        Frame();
        if (i < 3) {
            EXPECT_EQ(resumed, -1);
        }
    }
    EXPECT_EQ(resumed, 3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto inner = [](std::vector<std::string>& j) -> Routine {
        j.push_back("inner start");
        co_await NextFrame();
        j.push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>& j) -> Routine {
        j.push_back("outer start");
        co_await inner(j);
        j.push_back("outer end");
    };
    host->StartRoutine(outer(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, StopsWithItsComponent) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&, Host&)> stop;
        int ticks;  // destruction waits for the end of the frame, so one more step runs
    };
    const Case cases[] = {
        {"component disabled", [](SceneObject&, Host& h) { h.SetEnabled(false); }, 1},
        {"object deactivated", [](SceneObject& o, Host&) { o.SetActive(false); }, 1},
        {"object destroyed", [](SceneObject& o, Host&) { Destroy(&o); }, 2},
        {"stopped by handle", [](SceneObject&, Host&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* owner = SceneObject::Create(c.name);
        Host& h = owner->AddComponent<Host>();
        int ticks = 0;
        auto body = [](int& t) -> Routine {
            for (;;) {
                ++t;
                co_await NextFrame();
            }
        };
        RoutineHandle handle = h.StartRoutine(body(ticks));
        EXPECT_TRUE(handle.IsRunning());
        c.stop(*owner, h);
        if (std::string(c.name) == "stopped by handle") h.StopRoutine(handle);
        Frames(3);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_FALSE(handle.IsRunning());
    }
}

// A component whose routines write into it, so that one resumed after it is gone reads and
// writes freed memory (which ASan reports), and which counts resumptions where a test can see them.
class Counter : public Component {
public:
    int ticks = 0;
    Routine Count(int& resumed) {
        for (;;) {
            co_await NextFrame();
            ++ticks;
            ++resumed;
        }
    }
};

// Every routine of a component stops with it, however many it runs (stopping one used to skip
// the next in the scheduler's list).
TEST_F(RoutineTest, EveryRoutineStopsWithItsComponent) {
    struct Way {
        const char* name;
        std::function<void(SceneObject&, Counter&)> stop;
    };
    const Way ways[] = {
        {"component disabled", [](SceneObject&, Counter& c) { c.SetEnabled(false); }},
        {"object deactivated", [](SceneObject& o, Counter&) { o.SetActive(false); }},
        {"object destroyed", [](SceneObject& o, Counter&) { Destroy(&o); }},
    };
    for (const int count : {1, 2, 4}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::to_string(count) + " routines, " + way.name);
            SceneObject* owner = SceneObject::Create(way.name);
            Counter& counter = owner->AddComponent<Counter>();
            int resumed = 0;
            std::vector<RoutineHandle> handles;
            for (int i = 0; i < count; ++i) handles.push_back(counter.StartRoutine(counter.Count(resumed)));
            Frame();
            ASSERT_EQ(resumed, count);
            way.stop(*owner, counter);
            Frame();  // destruction takes effect at the end of this frame
            const int settled = resumed;
            Frames(3);
            EXPECT_EQ(resumed, settled) << "no routine resumes once its component has stopped";
            for (const RoutineHandle& handle : handles) EXPECT_FALSE(handle.IsRunning());
            EXPECT_EQ(engine->Routines().RunningCount(), 0u);
            if (std::string(way.name) != "object destroyed") Destroy(owner);
            Frame();
        }
    }
}

// The scheduler's own check: a routine whose component is gone without having stopped it is
// dropped at the next routine point rather than resumed on freed memory.
TEST_F(RoutineTest, ARoutineWhoseComponentIsGoneIsDroppedUnresumed) {
    auto loose = std::make_unique<Counter>();
    int resumed = 0;
    RoutineHandle handle = engine->Routines().Add(*loose, loose->Count(resumed));
    Frame();
    ASSERT_EQ(resumed, 1);
    loose.reset();
    Frames(3);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

// Waits of odd lengths: an undefined or negative wait is no wait at all (over at the next routine
// point, like Wait(0)); an endless one never ends, and the frames go on regardless.
TEST_F(RoutineTest, OddWaitLengthsEndLikeAZeroWaitOrNever) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<WaitAwaiter()> wait;
        int64_t resumesAfter;  // frames after the start; -1 never
    };
    const Case cases[] = {
        {"zero", [] { return Wait(0.0f); }, 1},
        {"NaN", [nan] { return Wait(nan); }, 1},
        {"negative NaN", [nan] { return Wait(-nan); }, 1},
        {"negative", [] { return Wait(-2.0f); }, 1},
        {"minus infinity", [inf] { return Wait(-inf); }, 1},
        {"infinite", [inf] { return Wait(inf); }, -1},
        {"real-time zero", [] { return WaitRealtime(0.0f); }, 1},
        {"real-time NaN", [nan] { return WaitRealtime(nan); }, 1},
        {"real-time negative", [] { return WaitRealtime(-0.5f); }, 1},
        {"real-time infinite", [inf] { return WaitRealtime(inf); }, -1},
    };
    auto body = [](std::function<WaitAwaiter()> wait, int64_t& resumed) -> Routine {
        co_await wait();
        resumed = Time::FrameCount();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t start = Time::FrameCount();
        int64_t resumed = -1;
        RoutineHandle handle = host->StartRoutine(body(c.wait, resumed));
        Frames(120);
        EXPECT_EQ(resumed, c.resumesAfter < 0 ? -1 : start + c.resumesAfter);
        EXPECT_EQ(handle.IsRunning(), c.resumesAfter < 0);
        EXPECT_EQ(Time::FrameCount(), start + 120) << "every frame ran";
        host->StopRoutine(handle);
    }
}

// ---- Nested routines of other components ----------------------------------------

// A component lending a routine to others: its steps write into it, and so does a guard that
// lives in the routine's frame.
class Lender : public Component {
public:
    int steps = 0;
    int frames = 0;  // routine frames of this component still alive
    struct FrameGuard {
        Lender& lender;
        explicit FrameGuard(Lender& l) : lender(l) { ++lender.frames; }
        ~FrameGuard() { --lender.frames; }
    };
    Routine Steps(int count) {
        FrameGuard guard(*this);
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            ++steps;
        }
    }
};

TEST_F(RoutineTest, ANestedRoutineOfAnotherComponentEndsWithItAndTheOuterGoesOn) {
    struct Way {
        const char* name;
        std::function<void(SceneObject&, Lender&)> stop;
    };
    const Way ways[] = {
        {"lender disabled", [](SceneObject&, Lender& l) { l.SetEnabled(false); }},
        {"lender deactivated", [](SceneObject& o, Lender&) { o.SetActive(false); }},
        {"lender destroyed", [](SceneObject& o, Lender&) { Destroy(&o); }},
    };
    // Borrowed as a member routine, or as a lambda's routine named as the lender's.
    const std::function<Routine(Lender&)> borrows[] = {
        [](Lender& lender) { return lender.Steps(1000); },
        [](Lender& lender) {
            auto steps = [](Lender* l) -> Routine {
                for (;;) {
                    co_await NextFrame();
                    ++l->steps;
                }
            };
            return steps(&lender).OwnedBy(lender);
        },
    };
    int borrowIndex = 0;
    for (const auto& borrow : borrows) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (borrowIndex == 0 ? ", member routine" : ", lambda owned by it"));
            SceneObject* lenderObject = SceneObject::Create("lender");
            Lender& lender = lenderObject->AddComponent<Lender>();
            std::vector<std::string> outer;
            auto borrower = [](std::function<Routine()> inner, std::vector<std::string>& j) -> Routine {
                j.push_back("before");
                co_await inner();
                j.push_back("after " + std::to_string(Time::FrameCount()));
                co_await NextFrame();
                j.push_back("next " + std::to_string(Time::FrameCount()));
            };
            RoutineHandle handle = host->StartRoutine(borrower([&] { return borrow(lender); }, outer));
            Frames(3);
            ASSERT_EQ(lender.steps, 3);
            way.stop(*lenderObject, lender);
            const bool destroyed = std::string(way.name) == "lender destroyed";
            if (borrowIndex == 0 && !destroyed) {
                EXPECT_EQ(lender.frames, 0) << "the lender's frame is gone with its guard, the lender still there";
            }
            // Destruction takes effect at the end of the next frame, the other ways at once.
            const int64_t stopped = Time::FrameCount() + (destroyed ? 1 : 0);
            Frames(4);
            if (!destroyed) {
                EXPECT_EQ(lender.steps, 3);
            }
            EXPECT_EQ(outer, (std::vector<std::string>{"before", "after " + std::to_string(stopped + 1),
                                                       "next " + std::to_string(stopped + 2)}))
                << "the outer routine goes on at the next routine point";
            EXPECT_FALSE(handle.IsRunning());
            if (!destroyed) Destroy(lenderObject);
            Frame();
        }
        ++borrowIndex;
    }
}

// The owner of a nested step disabled from inside that very step: the step cannot be destroyed
// while it runs, so it runs on to its next wait and ends there; the outer goes on next frame.
TEST_F(RoutineTest, AStepWhoseOwnerIsDisabledFromInsideItEndsAtItsNextWait) {
    class Quitter : public Component {
    public:
        std::vector<std::string>* journal = nullptr;
        Routine Quit() {
            journal->push_back("step");
            co_await NextFrame();
            SetEnabled(false);
            journal->push_back("runs to its wait");
            co_await NextFrame();
            journal->push_back("never");
        }
    };
    Quitter& quitter = SceneObject::Create("quitter")->AddComponent<Quitter>();
    quitter.journal = &journal;
    auto borrower = [](Quitter& q, std::vector<std::string>& j) -> Routine {
        co_await q.Quit();
        j.push_back("after " + std::to_string(Time::FrameCount()));
    };
    // Named as the host's: compilers differ on whether a lambda's first parameter owns its routine.
    RoutineHandle handle = host->StartRoutine(borrower(quitter, journal).OwnedBy(*host));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "runs to its wait", "after 2"}));
    EXPECT_FALSE(handle.IsRunning());
}

// Owners that are no component (nothing stops them) are looked at when the routine is next due:
// a step of one that is gone ends there, before it touches it.
TEST_F(RoutineTest, AStepOwnedByAnythingTrackableEndsOnceItIsGone) {
    struct Token : Trackable {
        int steps = 0;
    };
    auto token = std::make_unique<Token>();
    auto steps = [](Token* t) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++t->steps;
        }
    };
    std::vector<std::string> outer;
    auto borrower = [](Routine inner, std::vector<std::string>& j) -> Routine {
        co_await std::move(inner);
        j.push_back("after " + std::to_string(Time::FrameCount()));
    };
    RoutineHandle handle = host->StartRoutine(borrower(steps(token.get()).OwnedBy(*token), outer));
    Frames(2);
    ASSERT_EQ(token->steps, 2);
    token.reset();
    const int64_t gone = Time::FrameCount();
    Frames(3);
    EXPECT_EQ(outer, std::vector<std::string>{"after " + std::to_string(gone + 1)})
        << "cut at the next routine point, where the outer goes on";
    EXPECT_FALSE(handle.IsRunning());
}

// A routine of another component started on this one: it is that component's, and ends with it.
TEST_F(RoutineTest, ARoutineOfAnotherComponentStartedHereEndsWithThatComponent) {
    SceneObject* lenderObject = SceneObject::Create("lender");
    Lender& lender = lenderObject->AddComponent<Lender>();
    RoutineHandle handle = host->StartRoutine(lender.Steps(1000));
    Frames(2);
    ASSERT_EQ(lender.steps, 2);
    Destroy(lenderObject);
    Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingItsOwnObjectInsideTheRoutineIsSafe) {
    // The routine keeps running to its next wait; the object goes at the end
    // of the frame and the routine with it.
    auto body = [](SceneObject* self, std::vector<std::string>& j) -> Routine {
        co_await NextFrame();
        Destroy(self);
        j.push_back("after destroy");
        co_await NextFrame();
        j.push_back("never");
    };
    Handle<SceneObject> handle = object;
    host->StartRoutine(body(object, journal));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"after destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectInsideTheRoutineStopsIt) {
    auto body = [](SceneObject* self, std::vector<std::string>& j) -> Routine {
        self->SetActive(false);
        j.push_back("still runs to the next wait");
        co_await NextFrame();
        j.push_back("never");
    };
    host->StartRoutine(body(object, journal));
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"still runs to the next wait"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveComponent) {
    object->SetActive(false);
    auto body = []() -> Routine { co_return; };
    EXPECT_FALSE(host->StartRoutine(body()));
    EXPECT_TRUE(Logged(LogLevel::Warning, "not active and enabled"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    auto body = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    };
    RoutineHandle handle = host->StartRoutine(body());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Logged(LogLevel::Exception, "routine failed"));
}

TEST_F(RoutineTest, ARoutineStartedFromARoutineWaitsItsTurn) {
    auto child = [](std::vector<std::string>& j) -> Routine {
        j.push_back("child " + std::to_string(Time::FrameCount()));
        co_await NextFrame();
        j.push_back("child " + std::to_string(Time::FrameCount()));
    };
    auto parent = [child](Host* h, std::vector<std::string>& j) -> Routine {
        co_await NextFrame();
        h->StartRoutine(child(j));
    };
    host->StartRoutine(parent(host, journal));
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"child 1", "child 2"}));
}

}  // namespace
