#include <cmath>
#include <functional>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/math/Curve.h"
#include "engine/routine/Routine.h"

using namespace engine;
using tween_tests::Driver;
using tween_tests::TweenTest;

namespace {

// Closed forms written out here, so that a wrong ease table in the engine shows.
double OutQuad(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }
// Two cubic halves that meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75 gives 1 -
// 0.125 / 2 = 0.9375.
double InOutCubic(double t) { return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0; }
// Overshoots before it settles: t = 0.5 gives about 1.088, so a move to 100 stands near 108.8 half
// way. An engine that clamps eased values to 1 would fail here.
double OutBack(double t) {
    const double c1 = 1.70158;
    const double c3 = c1 + 1.0;
    return 1.0 + c3 * std::pow(t - 1.0, 3.0) + c1 * std::pow(t - 1.0, 2.0);
}
double Linear(double t) { return t; }

// The frame number goes through a reference held across the wait, so the caller's variable must
// outlive the routine.
Routine NoteFrameAfter(float seconds, int64_t& frame) {
    co_await Wait(seconds);
    frame = Time::FrameCount();
}

using TweenTimingTest = TweenTest;

// Quarters of a one-second tween fall on whole frames, 15 each, so the formula can be evaluated at
// exactly the tween's own t.
TEST_F(TweenTimingTest, EasedValuesMatchTheFormulasAfterWholeFrames) {
    struct Case {
        const char* name;
        Ease ease;
        double (*formula)(double);
    };
    const Case cases[] = {
        {"OutQuad", Ease::OutQuad, OutQuad},
        {"InOutCubic", Ease::InOutCubic, InOutCubic},
        {"OutBack", Ease::OutBack, OutBack},
        {"Linear", Ease::Linear, Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case starts at x = 0, so 100 * formula(t) is the whole expected
        // position.
        Transform& mover = SceneObject::Create(c.name)->GetTransform();
        TweenPtr tween = Tweens::MoveX(mover, 100.0f, 1.0f)->SetEase(c.ease);
        for (int quarter = 1; quarter <= 3; ++quarter) {
            Frames(15);
            EXPECT_NEAR(mover.Position().x, 100.0 * c.formula(quarter * 0.25), 1e-3) << "at t = " << quarter * 0.25;
        }
        Frames(15);
        // The last value is held to float precision, not to the 1e-3 used on the way: the tween
        // must land on its end value.
        EXPECT_FLOAT_EQ(mover.Position().x, 100.0f);
        EXPECT_TRUE(tween->IsComplete());
    }
}

// At t = 0.25 the default ease gives 43.75 and the curve 15.625, far enough apart that neither can
// pass for the other.
TEST_F(TweenTimingTest, DefaultEaseIsOutQuadAndACurveCanReplaceIt) {
    Transform& plain = SceneObject::Create("plain")->GetTransform();
    Transform& curved = SceneObject::Create("curved")->GetTransform();
    Tweens::MoveX(plain, 100.0f, 1.0f);
    // Flat tangents at both ends: 3t^2 - 2t^3.
    Tweens::MoveX(curved, 100.0f, 1.0f)->SetEase(Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    Frames(15);
    EXPECT_NEAR(plain.Position().x, 100.0 * OutQuad(0.25), 1e-3);
    EXPECT_NEAR(curved.Position().x, 100.0 * (3 * 0.0625 - 2 * 0.015625), 1e-3);
}

TEST_F(TweenTimingTest, MadeDuringFrameNItCompletesWhereAWaitOfTheSameLengthResumes) {
    // Each maker returns a tween not yet stepped, so OnComplete can still be attached. The frame
    // counts include any delay and all loops: 0.25 s + 0.5 s is 45 frames. A tween of no length
    // still takes one frame and doesn't complete inside the call that makes it.
    struct Case {
        const char* name;
        std::function<TweenPtr(Transform&)> make;
        int framesToComplete;
    };
    const Case cases[] = {
        {"half a second", [](Transform& t) { return Tweens::MoveX(t, 1.0f, 0.5f); }, 30},
        {"quarter second delay", [](Transform& t) { return Tweens::MoveX(t, 1.0f, 0.5f)->SetDelay(0.25f); }, 45},
        {"delayed call", [](Transform&) { return Tweens::After(0.5f, [] {}); }, 30},
        {"no length", [](Transform& t) { return Tweens::MoveX(t, 1.0f, 0.0f); }, 1},
        {"two looped quarters", [](Transform& t) { return Tweens::MoveX(t, 1.0f, 0.25f)->SetLoops(2); }, 30},
        {"sequence of two quarters",
         [](Transform& t) {
             // Appended tweens run one after the other, 15 + 15 frames; side by side they would
             // finish after 15.
             return Tweens::NewSequence()->Append(Tweens::MoveX(t, 1.0f, 0.25f))->Append(Tweens::MoveY(t, 1.0f, 0.25f));
         },
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* host = SceneObject::Create(c.name);
        auto& driver = host->AddComponent<Driver>();
        int64_t madeIn = -1;
        int64_t completedIn = -1;
        // Driver runs this in the next Frame() and drops it first, so each case makes one tween.
        // The captured locals are still alive then, because the frames are run inside the same
        // loop pass.
        driver.action = [&] {
            madeIn = FrameNumber();
            c.make(host->GetTransform())->OnComplete([&] { completedIn = FrameNumber(); });
        };
        Frame();
        ASSERT_NE(madeIn, -1);
        // The Frame() above was frame N, so this goes up to N + count - 1, the last frame in which
        // the tween must still be unfinished. For a count of 1 it runs no frame.
        Frames(c.framesToComplete - 1);
        EXPECT_EQ(completedIn, -1) << "completed a frame early";
        Frame();
        EXPECT_EQ(completedIn, madeIn + c.framesToComplete);
    }

    // And the routine clock agrees.
    auto& driver = object->AddComponent<Driver>();
    int64_t tweenDone = -1;
    int64_t waitDone = -1;
    // Tween and routine start in the same OnUpdate, so a difference in the end frame can only come
    // from how the two count time.
    driver.action = [&] {
        Tweens::MoveX(Mover(), 1.0f, 0.5f)->OnComplete([&] { tweenDone = FrameNumber(); });
        driver.StartRoutine(NoteFrameAfter(0.5f, waitDone));
    };
    // One frame to run the action and 30 for the half second.
    Frames(31);
    // Without this, two callbacks that never ran would compare equal at -1.
    EXPECT_NE(tweenDone, -1);
    EXPECT_EQ(tweenDone, waitDone);
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheDelayRunsOut) {
    TweenPtr tween = Tweens::MoveX(Mover(), 10.0f, 1.0f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    Frames(15);
    Mover().SetPosition({4.0f, 0.0f, 0.0f});
    // 15 + 14 = 29 frames, one short of the 30 that the delay takes, so the position set by hand
    // must still stand.
    Frames(14);
    EXPECT_FLOAT_EQ(X(), 4.0f) << "a delayed tween wrote before it started";
    // One frame ends the delay and 30 more cover half the move. The start is read as 4, not 0, so
    // the value is 4 + (10 - 4) * 0.5 = 7. Elapsed then reads 0.5, the delay left out.
    Frames(1 + 30);
    EXPECT_NEAR(X(), 7.0f, 1e-4);
    EXPECT_NEAR(tween->Elapsed(), 0.5f, 1e-4);
}

TEST_F(TweenTimingTest, ScaledTweensStopWithTimeButRealTimeOnesAndAfterCallsGoOn) {
    Transform& scaled = SceneObject::Create("scaled")->GetTransform();
    Transform& real = SceneObject::Create("real")->GetTransform();
    Tweens::MoveX(scaled, 1.0f, 0.5f);
    Tweens::MoveX(real, 1.0f, 0.5f)->UseRealTime(true);
    bool realCall = false;
    bool scaledCall = false;
    Tweens::After(0.5f, [&] { realCall = true; });
    Tweens::After(
        0.5f, [&] { scaledCall = true; }, false);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(scaled.Position().x, 0.0f);
    EXPECT_FLOAT_EQ(real.Position().x, 1.0f);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(scaledCall);
    Time::SetTimeScale(2.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(scaled.Position().x, 1.0f);
    EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTimingTest, PauseHoldsAndPlayResumes) {
    TweenPtr tween = Tweens::MoveX(Mover(), 10.0f, 1.0f)->SetEase(Ease::Linear);
    Frames(15);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    Frames(30);
    EXPECT_NEAR(X(), 2.5f, 1e-4);
    tween->Play();
    // 15 frames were played before the pause, so 45 remain and the tween must still be running
    // after 44.
    Frames(44);
    EXPECT_FALSE(tween->IsComplete());
    Frame();
    EXPECT_TRUE(tween->IsComplete());
    // The tween has left the manager, but the TweenPtr held here can still be asked for its state.
    EXPECT_FALSE(tween->IsActive()) << "auto-kill";
}

TEST_F(TweenTimingTest, GotoShowsATimeWithoutCallbacksUntilItReachesTheEnd) {
    int updates = 0;
    int completes = 0;
    TweenPtr tween = Tweens::MoveX(Mover(), 10.0f, 1.0f)
                         ->SetEase(Ease::Linear)
                         ->SetLoops(2, LoopMode::Yoyo)
                         ->OnUpdate([&] { ++updates; })
                         ->OnComplete([&] { ++completes; });
    // No frame runs in this test, so Goto itself must write the position.
    tween->Goto(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4);
    // A quarter into the second loop, which runs backwards under Yoyo: 10 - 2.5 = 7.5.
    tween->Goto(1.25f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    EXPECT_EQ(tween->CompletedLoops(), 1);
    EXPECT_EQ(updates, 0);
    // The end of both loops. A yoyo of two loops finishes back at its start, so x is 0, and
    // OnComplete fires from within Goto.
    tween->Goto(2.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTimingTest, RestartReplaysFromTheRecordedStartDelayIncluded) {
    int completes = 0;
    TweenPtr tween =
        Tweens::MoveX(Mover(), 10.0f, 0.5f)->SetDelay(0.25f)->SetAutoKill(false)->OnComplete([&] { ++completes; });
    Frames(45);
    ASSERT_TRUE(tween->IsComplete());
    EXPECT_TRUE(tween->IsActive()) << "kept without auto-kill";
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    tween->Restart();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(tween->IsPlaying());
    Frames(15);
    EXPECT_NEAR(X(), 0.0f, 1e-4) << "the delay runs again";
    Frames(29);
    EXPECT_EQ(completes, 1);
    Frame();
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTimingTest, RelativeEndValuesAreOffsetsFromTheStart) {
    Mover().SetPosition({3.0f, 1.0f, 0.0f});
    Tweens::MoveX(Mover(), 5.0f, 0.5f)->SetRelative();
    // The offset is added to the current scale per axis: (1, 1, 1) + (1, 2, 0) = (2, 3, 1).
    Tweens::Scale(Mover(), glm::vec3(1.0f, 2.0f, 0.0f), 0.5f)->SetRelative();
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 8.0f);
    EXPECT_FLOAT_EQ(Mover().Position().y, 1.0f);
    EXPECT_EQ(Mover().LocalScale(), glm::vec3(2.0f, 3.0f, 1.0f));
}

}  // namespace
