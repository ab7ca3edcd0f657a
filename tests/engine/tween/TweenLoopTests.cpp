/*
 * Steps looping tweens and checks position, loop-end callbacks and completion for each loop mode.
 * A step completion marks each loop end, the last included, while completion comes once, after the
 * final loop or when asked for.
 */
#include "TweenTestSupport.h"

using namespace engine;
using tween_tests::TweenTest;

namespace {

using TweenLoopTest = TweenTest;

TEST_F(TweenLoopTest, EachLoopModeRepeatsInItsOwnWay) {
    struct Case {
        const char* name;
        int loops;
        LoopMode type;
        int frames;  // of a 1 s loop from 0 to 10, Linear
        float x;
        int stepCompletes;
        bool completed;
    };
    // Frame 75 is a quarter into the second loop: restart reads 2.5, yoyo 10 - 2.5 = 7.5 and
    // incremental 10 + 2.5 = 12.5. Frame 615 is a quarter into the eleventh loop, where yoyo runs
    // forwards again after an even number of loops.
    const Case cases[] = {
        {"restart, mid second loop", 2, LoopMode::Restart, 75, 2.5f, 1, false},
        {"yoyo, mid way back", 2, LoopMode::Yoyo, 75, 7.5f, 1, false},
        {"incremental, mid second loop", 2, LoopMode::Incremental, 75, 12.5f, 1, false},
        {"restart, all done", 2, LoopMode::Restart, 120, 10.0f, 2, true},
        {"yoyo, back home", 2, LoopMode::Yoyo, 120, 0.0f, 2, true},
        {"yoyo, three loops end away", 3, LoopMode::Yoyo, 180, 10.0f, 3, true},
        {"incremental, three loops", 3, LoopMode::Incremental, 180, 30.0f, 3, true},
        {"endless, ten loops on", -1, LoopMode::Restart, 615, 2.5f, 10, false},
        {"endless yoyo, ten loops on", -1, LoopMode::Yoyo, 615, 2.5f, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& mover = SceneObject::Create(c.name)->GetTransform();
        int steps = 0;
        int completes = 0;
        TweenPtr tween = Tweens::MoveX(mover, 10.0f, 1.0f)
                             ->SetEase(Ease::Linear)
                             ->SetLoops(c.loops, c.type)
                             ->OnStepComplete([&] { ++steps; })
                             ->OnComplete([&] { ++completes; });
        Frames(c.frames);
        EXPECT_NEAR(mover.Position().x, c.x, 1e-3);
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completes, c.completed ? 1 : 0);
        EXPECT_EQ(tween->IsActive(), !c.completed);
        if (c.completed) {
            Frames(60);
            EXPECT_EQ(completes, 1) << "completed again after the end";
        }
        // Needed for the endless cases, which would otherwise run on through the later ones.
        tween->Kill();
    }
}

TEST_F(TweenLoopTest, ABigStepCrossesEveryLoopEndOnTheWay) {
    int steps = 0;
    int completes = 0;
    // Real time is used because the long frames below exceed the cap on game time.
    Tweens::MoveX(Mover(), 10.0f, 0.1f)
        ->SetLoops(5, LoopMode::Incremental)
        ->UseRealTime(true)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { ++completes; });
    Frame();
    // With the frame before, about 0.367 s have passed, which crosses the loop ends at 0.1, 0.2
    // and 0.3 s.
    Frame(0.35);
    EXPECT_EQ(steps, 3);
    Frame(1.0);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completes, 1);
    // Time beyond the fifth loop adds nothing: 5 * 10 = 50.
    EXPECT_FLOAT_EQ(X(), 50.0f);
}

TEST_F(TweenLoopTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    int completes = 0;
    TweenPtr tween = Tweens::MoveX(Mover(), 10.0f, 1.0f)
                         ->SetEase(Ease::Linear)
                         ->SetLoops(-1, LoopMode::Incremental)
                         ->OnComplete([&] { ++completes; });
    // Stops at 15, halfway through the second loop, whose end is 20.
    Frames(90);
    tween->Complete();
    EXPECT_FLOAT_EQ(X(), 20.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween->IsActive());
}

}  // namespace
