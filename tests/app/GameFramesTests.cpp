// How the game's frames are timed: by the time they took when someone plays, exactly one slot
// each in the runs that must repeat.
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/GameFrames.h"
#include "engine/core/Objects.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// Makes every frame take `seconds` of the clock, as a slow machine does.
class SlowWork : public Component {
public:
    ManualClock* clock = nullptr;
    double seconds = 0.0;
    void OnUpdate() override { clock->Advance(seconds); }
};

class Host : public Component {};

Routine NoteAfterRealSeconds(float seconds, int64_t& frame) {
    co_await WaitRealtime(seconds);
    frame = Time::FrameCount();
}

using GameFramesTest = testing_support::EngineTest;

TEST_F(GameFramesTest, OnASlowMachineTheGameKeepsPaceWithTheClock) {
    // Each case: how long a frame takes, and how many frames make one second of it.
    struct Case {
        const char* name;
        double frameSeconds;
        int framesPerSecond;
    };
    for (const Case& c : {Case{"30 frames a second", 1.0 / 30.0, 30}, Case{"12 frames a second", 1.0 / 12.0, 12}}) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<ManualClock>();
        ManualClock* clock = owned.get();
        clock->Advance(Time::UnscaledTime());  // the clock starts where the engine's real time stands
        GameFrames frames(*engine, std::move(owned));
        SceneObject* object = SceneObject::Create("slow machine");
        auto& work = object->AddComponent<SlowWork>();
        work.clock = clock;
        work.seconds = c.frameSeconds;
        frames.Next();  // the first frame is one slot long, whatever it costs

        const double start = Time::UnscaledTime();
        const double gameStart = Time::GameTime();
        const int64_t firstFrame = Time::FrameCount();
        int64_t waitEnded = -1, callMade = -1;
        object->AddComponent<Host>().StartRoutine(NoteAfterRealSeconds(0.5f, waitEnded));
        Tweens::After(0.5f, [&callMade] { callMade = Time::FrameCount(); });
        for (int i = 0; i < c.framesPerSecond; ++i) frames.Next();

        EXPECT_NEAR(Time::UnscaledTime() - start, 1.0, c.frameSeconds + 1e-6);
        EXPECT_NEAR(Time::GameTime() - gameStart, 1.0, c.frameSeconds + 1e-6);
        // Half a second of real time is about half the frames, not thirty of them.
        const int half = c.framesPerSecond / 2;
        EXPECT_GE(waitEnded, firstFrame + half - 1);
        EXPECT_LE(waitEnded, firstFrame + half + 2);
        EXPECT_GE(callMade, firstFrame + half - 1);
        EXPECT_LE(callMade, firstFrame + half + 2);
        Destroy(object);
        engine->Step(0.0);
    }
}

TEST_F(GameFramesTest, ALongStallCountsOnceForRealTimeAndIsCappedForGameTime) {
    auto owned = std::make_unique<ManualClock>();
    ManualClock* clock = owned.get();
    GameFrames frames(*engine, std::move(owned));
    frames.Next();
    clock->Advance(5.0);  // a breakpoint, or the machine swapping
    frames.Next();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 5.0 + 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 3.0, 1e-6);
    // The next frame starts counting again instead of racing to catch up.
    frames.Next();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(GameFramesTest, TimedRunsStepExactlyOneSlotPerFrame) {
    // Whatever the machine does meanwhile, these runs give the same frames every time.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"headless", {"--headless"}},
        {"screenshot", {"--screenshot", "s.png"}},
        {"after", {"--after", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto options = CommandLine::Parse(c.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(GameFrames::Repeatable(*options));
        GameFrames frames(*engine, *options);
        const double start = Time::UnscaledTime();
        for (int i = 0; i < 120; ++i) {
            frames.Next();
            ASSERT_NEAR(Time::UnscaledDeltaTime(), 1.0 / 60.0, 1e-9);
        }
        EXPECT_NEAR(Time::UnscaledTime() - start, 2.0, 1e-9);
    }
    std::string error;
    EXPECT_FALSE(GameFrames::Repeatable(*CommandLine::Parse({"--level", "2"}, error)));
}

// The window shows a frame between its step and its wait: the step itself never waits, so what
// is presented is never a frame slot old, and the wait still keeps the pace of the slots.
TEST_F(GameFramesTest, TheStepNeverWaitsAndTheWaitKeepsThePace) {
    auto owned = std::make_unique<ManualClock>();
    ManualClock* clock = owned.get();
    GameFrames frames(*engine, std::move(owned));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const double before = clock->Seconds();
        const int64_t stepped = Time::FrameCount();
        frames.Step();
        EXPECT_EQ(Time::FrameCount(), stepped + 1);
        EXPECT_EQ(clock->Seconds(), before) << "presenting comes before any waiting";
        clock->Advance(0.004);  // drawing and presenting take a little while
        frames.Wait();
        EXPECT_NEAR(clock->Seconds(), (frame + 1) / 60.0, 1e-9) << "the next frame starts on its slot";
    }
}

// At a calm rate the window waits for input instead of sleeping: without any, the next frame
// comes on the calm slot; with some, it comes at once and the full rate counts on from it.
TEST_F(GameFramesTest, ACalmWaitEndsOnItsSlotOrAtTheFirstInput) {
    struct Case {
        const char* name;
        double inputAfter;  // seconds into the wait; negative for none
        double nextFrame;   // when the next frame starts
    };
    const Case cases[] = {
        {"no input", -1.0, 1.0 / 20.0},
        {"a touch 10 ms into the wait", 0.010, 0.004 + 0.010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = std::make_unique<ManualClock>();
        ManualClock* clock = owned.get();
        clock->Advance(Time::UnscaledTime());
        const double start = clock->Seconds();
        GameFrames frames(*engine, std::move(owned));
        frames.Step();
        clock->Advance(0.004);  // drawing and presenting
        double handed = -1.0;
        frames.Wait(20, [&](double seconds) {
            handed = seconds;
            if (c.inputAfter < 0.0) return false;
            clock->Advance(c.inputAfter);
            return true;
        });
        EXPECT_NEAR(handed, 1.0 / 20.0 - 0.004, 1e-9) << "the wait lasts until the calm slot";
        EXPECT_NEAR(clock->Seconds() - start, c.nextFrame, 1e-9);
        frames.Step();
        EXPECT_NEAR(Time::UnscaledDeltaTime(), c.nextFrame, 1e-6);
        // Back at the full rate, the slot after comes one sixtieth later.
        frames.Wait();
        EXPECT_NEAR(clock->Seconds() - start, c.nextFrame + 1.0 / 60.0, 1e-9);
    }
}

}  // namespace
