#include <gtest/gtest.h>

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
    EXPECT_EQ(journal, (std::vector<std::string>{"OnUpdate2", "OnAfterUpdate2", "EndOfFrame2", "OnUpdate3", "NextFrame3",
                                                 "OnAfterUpdate3"}));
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
