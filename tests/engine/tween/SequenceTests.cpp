#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Sequence.h"

using namespace engine;
using tween_tests::TweenTest;

namespace {

class SequenceTest : public TweenTest {
protected:
    TweenPtr LinearX(float to, float duration) { return Tweens::MoveX(Mover(), to, duration)->SetEase(Ease::Linear); }
    TweenPtr LinearY(float to, float duration) { return Tweens::MoveY(Mover(), to, duration)->SetEase(Ease::Linear); }
    // The frame number is read when the returned callback runs, not when it is made, so an entry
    // tells when it fired.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what + "@" + std::to_string(FrameNumber())); };
    }
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksFollowTheTimeline) {
    // Both first moves fill 0 to 0.5 s, the pause lasts to 0.75 s and the last move to 1.25 s.
    // InsertCallback takes a time on the timeline and leaves the end where it was, so the appended
    // callback falls at 1.25 s, which is frame 75.
    SequencePtr sequence = Tweens::NewSequence()
                               ->Append(LinearX(10.0f, 0.5f))
                               ->Join(LinearY(4.0f, 0.5f))
                               ->AppendInterval(0.25f)
                               ->Append(LinearX(0.0f, 0.5f))
                               ->InsertCallback(0.5f, Note("inserted"))
                               ->AppendCallback(Note("appended"));
    sequence->OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.25f);
    EXPECT_EQ(Tweens::TotalPlaying(), 1) << "nested tweens belong to the sequence";

    Frames(15);
    EXPECT_NEAR(X(), 5.0f, 1e-3);
    EXPECT_NEAR(Mover().Position().y, 2.0f, 1e-3);
    Frames(15);
    EXPECT_NEAR(X(), 10.0f, 1e-4);
    EXPECT_NEAR(Mover().Position().y, 4.0f, 1e-4);
    Frames(15);
    EXPECT_NEAR(X(), 10.0f, 1e-4) << "the interval holds";
    Frames(15);
    EXPECT_NEAR(X(), 5.0f, 1e-3) << "the second move starts from where the first ended";
    Frames(15);
    EXPECT_NEAR(X(), 0.0f, 1e-4);
    // The last callback and the completion share frame 75, and the callback on the timeline comes
    // first.
    EXPECT_EQ(journal, (std::vector<std::string>{"inserted@30", "appended@75", "complete@75"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, TimeLeftWhenAStepEndsFlowsIntoTheNext) {
    int firstDone = 0;
    Tweens::NewSequence()
        ->Append(LinearX(1.0f, 0.1f)->OnComplete([&] { ++firstDone; }))
        ->Append(LinearX(2.0f, 0.1f))
        ->Append(LinearX(3.0f, 0.1f));
    Frame(0.07);
    EXPECT_NEAR(X(), 0.7f, 1e-4);
    // Now at 0.14 s, which is 0.04 s into the move from 1 to 2, hence 1.4. If the surplus were
    // dropped at the step's end, the value would lag behind.
    Frame(0.07);
    EXPECT_EQ(firstDone, 1);
    EXPECT_NEAR(X(), 1.4f, 1e-4);
    Frame(0.07);
    EXPECT_NEAR(X(), 2.1f, 1e-4);
}

TEST_F(SequenceTest, NestedDelaysAndLoopsTakeTheirPlaceOnTheTimeline) {
    int completes = 0;
    // A nested tween takes up its delay and all its loops: 0.25 + 2 * 0.25 = 0.75 s, and the
    // second move adds 0.5 s.
    SequencePtr sequence = Tweens::NewSequence()
                               ->Append(LinearX(10.0f, 0.25f)->SetDelay(0.25f)->SetLoops(2, LoopMode::Yoyo))
                               ->Append(LinearY(4.0f, 0.5f));
    sequence->OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.25f);
    Frames(14);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "still in the nested delay";
    Frames(16);
    EXPECT_NEAR(X(), 10.0f, 1e-3);
    Frames(15);
    EXPECT_NEAR(X(), 0.0f, 1e-4) << "back again";
    EXPECT_NEAR(Mover().Position().y, 0.0f, 1e-4);
    Frames(15);
    EXPECT_NEAR(Mover().Position().y, 2.0f, 1e-3);
    Frames(15);
    EXPECT_NEAR(Mover().Position().y, 4.0f, 1e-4);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, InsertOverlapsAndPrependPushesEverythingLater) {
    // Insert alone ends at 1.5 s; prepending 0.5 s then shifts both earlier moves. The z move runs
    // 0 to 0.5 s, x 0.5 to 1.5 s and y 1.0 to 2.0 s.
    SequencePtr sequence = Tweens::NewSequence()
                               ->Append(LinearX(10.0f, 1.0f))
                               ->Insert(0.5f, LinearY(10.0f, 1.0f))
                               ->Prepend(Tweens::MoveZ(Mover(), 10.0f, 0.5f)->SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
    Frames(15);
    EXPECT_NEAR(Mover().Position().z, 5.0f, 1e-3);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frames(45);
    EXPECT_NEAR(X(), 5.0f, 1e-3);
    EXPECT_NEAR(Mover().Position().y, 0.0f, 1e-4);
    Frames(30);
    EXPECT_NEAR(X(), 10.0f, 1e-4);
    EXPECT_NEAR(Mover().Position().y, 5.0f, 1e-3);
}

TEST_F(SequenceTest, NestedTweensKeepTheirEasesWhileTheSequenceEaseBendsTheTimeline) {
    Transform& eased = SceneObject::Create("eased")->GetTransform();
    Tweens::NewSequence()->Append(Tweens::MoveX(Mover(), 10.0f, 1.0f));
    // At half time InQuad puts the sequence at 0.25, and the Linear move inside reads 2.5 there.
    // The sequence above bends nothing, so its move shows its own default ease.
    Tweens::NewSequence()->Append(Tweens::MoveX(eased, 10.0f, 1.0f)->SetEase(Ease::Linear))->SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(X(), 7.5f, 1e-3) << "OutQuad at a half";
    EXPECT_NEAR(eased.Position().x, 2.5f, 1e-3) << "the sequence is a quarter in";
}

TEST_F(SequenceTest, LoopsRepeatTheWholeTimelineWithItsCallbacks) {
    struct Case {
        const char* name;
        LoopMode type;
        float xAtThreeQuarters;  // of two loops of a 0.5 s move to 10
        float xAtEnd;
    };
    const Case cases[] = {
        {"restart", LoopMode::Restart, 5.0f, 10.0f},
        {"yoyo", LoopMode::Yoyo, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one mover, so each has to put it back where the moves are expected to
        // start.
        Mover().SetPosition(glm::vec3(0.0f));
        journal.clear();
        int nestedCompletes = 0;
        Tweens::NewSequence()
            ->AppendCallback(Note("start"))
            ->Append(LinearX(10.0f, 0.5f)->OnComplete([&] { ++nestedCompletes; }))
            ->AppendCallback(Note("end"))
            ->SetLoops(2, c.type)
            ->OnComplete(Note("complete"));
        // Frames go on counting across cases, so expected entries are offsets from here.
        const int64_t base = FrameNumber();
        Frames(45);
        EXPECT_NEAR(X(), c.xAtThreeQuarters, 1e-3);
        Frames(15);
        EXPECT_NEAR(X(), c.xAtEnd, 1e-4);
        const auto at = [&](int frames) { return std::to_string(base + frames); };
        if (c.type == LoopMode::Restart) {
            // A callback at time zero fires on the first frame. On frame 30 one loop ends and the
            // next begins, so both callbacks fire then, the end before the start.
            EXPECT_EQ(journal, (std::vector<std::string>{"start@" + at(1), "end@" + at(30), "start@" + at(30),
                                                         "end@" + at(60), "complete@" + at(60)}));
            EXPECT_EQ(nestedCompletes, 2);
        } else {
            // Going backwards fires nothing.
            EXPECT_EQ(journal, (std::vector<std::string>{"start@" + at(1), "end@" + at(30), "complete@" + at(60)}));
            EXPECT_EQ(nestedCompletes, 1);
        }
    }
}

TEST_F(SequenceTest, ARestartedLoopShowsTheFirstStartValueAgain) {
    // Two moves of the same axis after a pause: rewinding last to first leaves the first one's start.
    Mover().SetPosition({1.0f, 0.0f, 0.0f});
    // One loop lasts 1.2 s, or 72 frames. Frame 66 is 0.4 s into the second move: 5 + 4 * 0.8 =
    // 8.2.
    Tweens::NewSequence()->AppendInterval(0.2f)->Append(LinearX(5.0f, 0.5f))->Append(LinearX(9.0f, 0.5f))->SetLoops(2);
    Frames(66);
    EXPECT_NEAR(X(), 8.2f, 1e-3);
    Frames(6);
    EXPECT_NEAR(X(), 1.0f, 1e-4) << "the second loop has begun, still in its pause";
    // Frame 99 is 0.45 s into the second loop, 0.25 s past the pause, so halfway from 1 to 5.
    Frames(27);
    EXPECT_NEAR(X(), 3.0f, 1e-3);
}

TEST_F(SequenceTest, AStartedSequenceRefusesNewStepsAndNestingIsChecked) {
    SequencePtr sequence = Tweens::NewSequence()->Append(LinearX(1.0f, 1.0f));
    TweenPtr outsider = LinearY(1.0f, 1.0f);
    sequence->Append(sequence);
    EXPECT_TRUE(Logged(LogLevel::Error, "the sequence itself"));
    SequencePtr other = Tweens::NewSequence();
    // The outsider now belongs to the other sequence, so nesting it a second time is refused.
    other->Append(outsider);
    sequence->Append(outsider);
    EXPECT_TRUE(Logged(LogLevel::Error, "already in a sequence"));
    // One frame is enough to start the sequence, which closes it to new steps.
    Frame();
    sequence->Append(LinearY(2.0f, 1.0f));
    EXPECT_TRUE(Logged(LogLevel::Error, "after the sequence started"));
    // The three refused steps left neither duration nor entry behind.
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.0f);
    EXPECT_EQ(sequence->EntryCount(), 1);
}

TEST_F(SequenceTest, KillingASequenceKillsWhatItHolds) {
    int nestedKills = 0;
    TweenPtr nested = LinearX(10.0f, 1.0f)->OnKill([&] { ++nestedKills; });
    SequencePtr sequence = Tweens::NewSequence()->Append(nested);
    Frames(30);
    // Completing first carries the nested move to its end; the kill then reaches it once.
    sequence->Kill(true);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(nested->IsActive());
    EXPECT_EQ(nestedKills, 1);
    Frames(5);
    // The handles still held here do not keep the ended tweens in the engine's count.
    EXPECT_EQ(engine->Tweens().Count(), 0u);
}

}  // namespace
