#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using FrameLoopTest = testing_support::EngineTest;

TEST_F(FrameLoopTest, StepsAtTheTargetRateOfItsClock) {
    ManualClock clock;
    FrameLoop loop(*engine, clock, 60);
    int frames = 0;
    loop.Run([&] { return frames++ < 60; });
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(clock.Seconds(), 1.0, 1e-9);
}

// A caller may slow the rate while little happens and wake before a slot when the player acts:
// the frame it then steps at once counts the following slots from itself, not from the slot it
// came before.
TEST_F(FrameLoopTest, TheRateMayChangeBetweenFramesAndAnEarlyFrameCountsTheNextSlotsFromItself) {
    ManualClock clock;
    FrameLoop loop(*engine, clock, 60);
    loop.StepFrame();
    loop.WaitForNextSlot();
    EXPECT_NEAR(clock.Seconds(), 1.0 / 60.0, 1e-9);
    loop.StepFrame();
    loop.SetTargetFrameRate(20);
    EXPECT_NEAR(loop.TakeNextSlot(), 1.0 / 60.0 + 1.0 / 20.0, 1e-9) << "the slower rate's slot";

    clock.Advance(0.01);  // woken by a touch long before that slot
    loop.SetTargetFrameRate(60);
    loop.StepFrame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.01, 1e-6);
    loop.WaitForNextSlot();
    EXPECT_NEAR(clock.Seconds(), 1.0 / 60.0 + 0.01 + 1.0 / 60.0, 1e-9);
    loop.StepFrame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(FrameLoopTest, ALongFrameIsCappedForGameTimeButNotForRealTime) {
    engine->Step(5.0);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 5.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledTime(), 5.0, 1e-9);
}

TEST_F(FrameLoopTest, TimeScaleSlowsGameTimeOnly) {
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(Time::GameTime(), 0.5, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(FrameLoopTest, TheSameSeedGivesTheSameNumbers) {
    Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

}  // namespace
