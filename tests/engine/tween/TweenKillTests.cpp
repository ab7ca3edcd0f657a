#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

using namespace engine;
using tween_tests::TweenTest;

namespace {

// A value living on a component, so that writing it after destruction is a use after free.
class Box : public Component {
public:
    float value = 0.0f;
};

class TweenKillTest : public TweenTest {
protected:
    // Counts every callback a tween makes.
    struct Calls {
        int updates = 0;
        int completes = 0;
        int kills = 0;
    };
    // The callbacks hold the counters by reference, so the counters must outlive the tween.
    TweenPtr Counted(TweenPtr tween, Calls& calls) {
        return tween->OnUpdate([&calls] { ++calls.updates; })
            ->OnComplete([&calls] { ++calls.completes; })
            ->OnKill([&calls] { ++calls.kills; });
    }
    std::vector<std::string> journal;
};

// ---- Killing ---------------------------------------------------------------

TEST_F(TweenKillTest, KillStopsWhereItIsUnlessAskedToComplete) {
    struct Case {
        const char* name;
        bool complete;
        float x;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"kill", false, 7.5f, {"kill"}},
        {"kill and complete", true, 10.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mover().SetPosition(glm::vec3(0.0f));
        journal.clear();
        TweenPtr tween =
            Tweens::MoveX(Mover(), 10.0f, 1.0f)->OnComplete([this] { journal.push_back("complete"); })->OnKill([this] {
                journal.push_back("kill");
            });
        Frames(30);
        tween->Kill(c.complete);
        tween->Kill(c.complete);
        Frames(30);
        EXPECT_NEAR(X(), c.x, 1e-3);
        EXPECT_EQ(journal, c.journal);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenKillTest, KillByTargetTakesEveryTweenOfThatTargetOnly) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        // Each round makes fresh objects, so positions and scales start from their defaults again.
        Transform& a = SceneObject::Create("a")->GetTransform();
        Transform& b = SceneObject::Create("b")->GetTransform();
        int completes = 0;
        Tweens::MoveX(a, 10.0f, 1.0f)->OnComplete([&] { ++completes; });
        Tweens::ScaleY(a, 3.0f, 1.0f)->OnComplete([&] { ++completes; });
        Tweens::MoveX(b, 10.0f, 1.0f);
        Frames(6);
        EXPECT_TRUE(Tweens::IsTweening(&a));
        // The count covers both the move and the scale, since both target this transform. Asking
        // again gives 0 because they have ended.
        EXPECT_EQ(Tweens::Kill(&a, complete), 2);
        EXPECT_EQ(Tweens::Kill(&a, complete), 0);
        EXPECT_FALSE(Tweens::IsTweening(&a));
        EXPECT_TRUE(Tweens::IsTweening(&b));
        EXPECT_EQ(Tweens::TotalPlaying(), 1);
        EXPECT_EQ(completes, complete ? 2 : 0);
        // Six frames in, neither value has reached its end, so equality holds exactly when the
        // kill completed the tweens.
        EXPECT_EQ(a.Position().x == 10.0f, complete);
        EXPECT_EQ(a.LocalScale().y == 3.0f, complete);
        // Running the other tween out shows that the kill spared it, and leaves nothing playing
        // that would upset the count in the next round.
        Frames(60);
        EXPECT_FLOAT_EQ(b.Position().x, 10.0f);
    }
}

TEST_F(TweenKillTest, ATweenAimedDuringAKillIsNotKilledByIt) {
    // Completing the first walk starts the next one at once, as a queue's gap
    // closing does; the kill that completed it leaves the new walk running.
    Transform& walker = SceneObject::Create("walker")->GetTransform();
    TweenPtr next;
    Tweens::MoveX(walker, 10.0f, 1.0f)->OnComplete([&] { next = Tweens::MoveX(walker, 20.0f, 1.0f); });
    Frames(2);
    // Only the first walk is counted, although the second one has the same target and already
    // exists when the kill returns.
    EXPECT_EQ(Tweens::Kill(&walker, true), 1);
    ASSERT_TRUE(next);
    EXPECT_TRUE(Tweens::IsTweening(&walker));
    Frames(61);
    EXPECT_FLOAT_EQ(walker.Position().x, 20.0f);
    EXPECT_EQ(walker.TweenTargetCount(), 1) << "only the tween still held here counts";
    // The handle is what kept the finished walk counted for its target; once it is dropped, a
    // frame brings the count to zero.
    next.reset();
    Frames(1);
    EXPECT_EQ(walker.TweenTargetCount(), 0);
}

TEST_F(TweenKillTest, ARetargetedTweenIsFoundByItsNewTargetOnly) {
    Transform& moved = SceneObject::Create("moved")->GetTransform();
    Transform& owner = SceneObject::Create("owner")->GetTransform();
    TweenPtr tween = Tweens::MoveX(moved, 10.0f, 1.0f);
    // From here on lookups, kills and the target count all go by the new object, and the transform
    // being moved no longer finds the tween.
    tween->SetTarget(&owner);
    Frames(3);
    EXPECT_EQ(moved.TweenTargetCount(), 0);
    EXPECT_FALSE(Tweens::IsTweening(&moved));
    EXPECT_TRUE(Tweens::IsTweening(&owner));
    EXPECT_EQ(Tweens::Kill(&moved), 0);
    EXPECT_EQ(Tweens::Kill(&owner), 1);
    tween.reset();
    Frames(1);
    EXPECT_EQ(owner.TweenTargetCount(), 0) << "a tween that is gone no longer counts for its target";
}

TEST_F(TweenKillTest, KillTaggedAndKillAll) {
    Tweens::MoveX(Mover(), 10.0f, 1.0f)->SetTag("slide");
    Tweens::MoveY(Mover(), 10.0f, 1.0f)->SetTag("slide");
    // Left without a tag so that it survives KillTagged and is still there for KillAll.
    Tweens::MoveZ(Mover(), 10.0f, 1.0f);
    EXPECT_EQ(Tweens::KillTagged("slide"), 2);
    EXPECT_EQ(Tweens::TotalPlaying(), 1);
    // No frame has run yet, so completing has to work on a tween that has not started.
    Tweens::KillAll(true);
    EXPECT_FLOAT_EQ(Mover().Position().z, 10.0f);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    EXPECT_EQ(engine->Tweens().Count(), 0u);
}

// ---- Destroyed targets -------------------------------------------------------

TEST_F(TweenKillTest, ADestroyedTargetEndsItsTweensQuietly) {
    struct Case {
        const char* name;
        std::function<TweenPtr(SceneObject&)> make;
    };
    const Case cases[] = {
        {"move", [](SceneObject& o) { return Tweens::Move(o.GetTransform(), glm::vec3(5.0f), 1.0f); }},
        {"path",
         [](SceneObject& o) {
             return Tweens::Path(o.GetTransform(), {glm::vec3(1.0f), glm::vec3(2.0f)}, 1.0f);
         }},
        {"delayed move", [](SceneObject& o) { return Tweens::MoveX(o.GetTransform(), 5.0f, 1.0f)->SetDelay(1.0f); }},
        {"value targeting a component",
         [](SceneObject& o) {
             Box* box = &o.AddComponent<Box>();
             return Tweens::To([box] { return box->value; }, [box](float v) { box->value = v; }, 1.0f, 1.0f)
                 ->SetTarget(box);
         }},
        {"sequence",
         [](SceneObject& o) {
             return Tweens::NewSequence()->Append(Tweens::MoveX(o.GetTransform(), 5.0f, 1.0f))->SetTarget(&o);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* doomed = SceneObject::Create(c.name);
        Calls calls;
        TweenPtr tween = Counted(c.make(*doomed), calls);
        Frames(10);
        Destroy(doomed);
        Frame();
        const int updatesBefore = calls.updates;
        Frames(120);
        EXPECT_EQ(calls.updates, updatesBefore);
        EXPECT_EQ(calls.completes, 0);
        EXPECT_EQ(calls.kills, 0);
        EXPECT_FALSE(tween->IsActive());
        // Controls on an ended tween do nothing.
        tween->Complete();
        tween->Restart();
        tween->Kill(true);
        EXPECT_EQ(calls.completes + calls.kills, 0);
    }
}

TEST_F(TweenKillTest, ANestedTweenOfADestroyedObjectDropsOutOfItsSequence) {
    SceneObject* doomed = SceneObject::Create("doomed");
    Calls nestedCalls;
    int completes = 0;
    TweenPtr nested = Counted(Tweens::MoveX(doomed->GetTransform(), 5.0f, 1.0f), nestedCalls);
    // Both moves share the first second. Losing one of them must neither stop the other nor keep
    // the sequence from completing.
    Tweens::NewSequence()->Append(nested)->Join(Tweens::MoveY(Mover(), 5.0f, 1.0f))->OnComplete([&] { ++completes; });
    Frames(10);
    Destroy(doomed);
    Frames(60);
    EXPECT_FALSE(nested->IsActive());
    EXPECT_EQ(nestedCalls.completes + nestedCalls.kills, 0);
    EXPECT_FLOAT_EQ(Mover().Position().y, 5.0f);
    EXPECT_EQ(completes, 1);
}

// Tweens with no target of their own write through callbacks; given an owner, they end quietly
// when it goes, before any callback reaches into it.
TEST_F(TweenKillTest, AnOwnerEndsUntargetedTweensAndTheirCallbacksQuietly) {
    struct Case {
        const char* name;
        std::function<TweenPtr(Box&)> make;
    };
    const Case cases[] = {
        {"value through a getter and setter",
         [](Box& b) {
             return Tweens::To([&b] { return b.value; }, [&b](float v) { b.value = v; }, 10.0f, 1.0f)->SetOwner(b);
         }},
        {"vector through a getter and setter",
         [](Box& b) {
             return Tweens::To([&b] { return glm::vec3(b.value); }, [&b](glm::vec3 v) { b.value = v.x; },
                               glm::vec3(10.0f), 1.0f)
                 ->SetOwner(b);
         }},
        {"plain value",
         [](Box& b) { return Tweens::Value(0.0f, 10.0f, 1.0f, [&b](float v) { b.value = v; })->SetOwner(b); }},
        {"completion of a value",
         [](Box& b) {
             return Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {})->OnComplete([&b] { b.value = -1.0f; })->SetOwner(b);
         }},
        {"delayed call", [](Box& b) { return Tweens::After(1.0f, [&b] { b.value = -1.0f; })->SetOwner(b); }},
        {"delayed call in scaled time",
         [](Box& b) {
             return Tweens::After(
                        1.0f, [&b] { b.value = -1.0f; }, false)
                 ->SetOwner(b);
         }},
        {"sequence callbacks",
         [](Box& b) {
             SequencePtr sequence = Tweens::NewSequence();
             sequence->AppendInterval(0.5f)
                 ->AppendCallback([&b] { b.value = -1.0f; })
                 ->InsertCallback(0.75f, [&b] { b.value = -2.0f; })
                 ->AppendInterval(0.5f)
                 ->OnComplete([&b] { b.value = -3.0f; });
             return sequence->SetOwner(b);
         }},
        {"sequence of value tweens",
         [](Box& b) {
             SequencePtr sequence = Tweens::NewSequence();
             sequence->Append(Tweens::Value(0.0f, 5.0f, 0.5f, [&b](float v) { b.value = v; }))
                 ->Append(Tweens::Value(5.0f, 10.0f, 0.5f, [&b](float v) { b.value = v; }));
             return sequence->SetOwner(b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* doomed = SceneObject::Create(c.name);
        Box& box = doomed->AddComponent<Box>();
        Calls calls;
        TweenPtr tween = c.make(box);
        tween->OnKill([&calls] { ++calls.kills; });
        Frames(10);
        EXPECT_TRUE(tween->IsActive());
        Destroy(doomed);
        Frames(120);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(calls.kills, 0) << "ending with the owner is quiet";
    }
}

// An owner only ends a tween: a tween is still found by its target, not by its owner, and still
// ends with what it moves.
TEST_F(TweenKillTest, AnOwnerIsNotATarget) {
    SceneObject* ownerObject = SceneObject::Create("owner");
    Box& box = ownerObject->AddComponent<Box>();
    Calls calls;
    TweenPtr tween = Counted(Tweens::MoveX(Mover(), 5.0f, 1.0f)->SetOwner(box), calls);
    EXPECT_EQ(tween->Owner(), &box);
    EXPECT_EQ(tween->Target(), &Mover());
    // The owner is not searched by lookups or kills, so both come back empty while the mover still
    // finds the tween.
    EXPECT_FALSE(Tweens::IsTweening(&box));
    EXPECT_EQ(Tweens::Kill(&box), 0);
    EXPECT_TRUE(Tweens::IsTweening(&Mover()));
    Frames(60);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_EQ(calls.completes, 1);

    TweenPtr endsWithOwner = Tweens::MoveX(Mover(), 0.0f, 1.0f)->SetOwner(box);
    Frames(10);
    Destroy(ownerObject);
    Frames(2);
    EXPECT_FALSE(endsWithOwner->IsActive());
    // Read after the tween ended and again ten frames later; a move still running would have
    // changed it.
    const float stoppedAt = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), stoppedAt);

    SceneObject* keeper = SceneObject::Create("keeper");
    // The other way round: the owner lives on and the moved object goes, which must end the tween
    // too.
    TweenPtr endsWithMover = Tweens::MoveX(Mover(), 9.0f, 1.0f)->SetOwner(keeper->AddComponent<Box>());
    Frames(10);
    Destroy(object);
    Frames(2);
    EXPECT_FALSE(endsWithMover->IsActive());
}

// ---- Callbacks that change tweens ----------------------------------------------

TEST_F(TweenKillTest, ATweenCanKillItselfFromItsOwnOnUpdate) {
    Calls calls;
    TweenPtr tween = Tweens::MoveX(Mover(), 10.0f, 1.0f);
    Counted(tween, calls);
    // This takes the place of the update callback set by Counted. If both ran, the count would
    // rise by two a frame and step over three.
    tween->OnUpdate([&, raw = tween.get()] {
        if (++calls.updates == 3) raw->Kill();
    });
    Frames(30);
    EXPECT_EQ(calls.updates, 3);
    EXPECT_EQ(calls.kills, 1);
    EXPECT_EQ(calls.completes, 0);
}

TEST_F(TweenKillTest, ACallbackKillingATweenLaterInThePassStopsItThatFrame) {
    Transform& other = SceneObject::Create("other")->GetTransform();
    TweenPtr later;
    int laterCompletes = 0;
    // The handle is captured by reference because it is only assigned on the next line. That is
    // early enough, as the callback cannot run before the first frames are stepped.
    Tweens::MoveX(Mover(), 1.0f, 0.5f)->OnComplete([&] { later->Kill(); });
    later = Tweens::MoveX(other, 1.0f, 0.5f)->OnComplete([&] { ++laterCompletes; });
    // Both moves would end on frame 30. The first one made is handled first, so its kill reaches
    // the other before that one takes its last step, which leaves it short of 1.
    Frames(40);
    EXPECT_EQ(laterCompletes, 0);
    EXPECT_LT(other.Position().x, 1.0f);
}

TEST_F(TweenKillTest, ATweenMadeInACallbackStartsNextFrame) {
    Transform& other = SceneObject::Create("other")->GetTransform();
    // Stays at -1 if the completion never comes, which the ASSERT below would show.
    int64_t madeIn = -1;
    TweenPtr made;
    Tweens::MoveX(Mover(), 1.0f, 0.5f)->OnComplete([&] {
        madeIn = FrameNumber();
        made = Tweens::MoveX(other, 1.0f, 0.5f)->SetEase(Ease::Linear);
    });
    Frames(30);
    ASSERT_EQ(madeIn, 30);
    EXPECT_FLOAT_EQ(other.Position().x, 0.0f);
    Frame();
    // One frame of a 0.5 s Linear move from 0 to 1 covers a thirtieth.
    EXPECT_NEAR(other.Position().x, 1.0f / 30.0f, 1e-4);
}

TEST_F(TweenKillTest, RestartingFromOnCompleteReplaysInsteadOfAutoKilling) {
    int completes = 0;
    TweenPtr tween = Tweens::MoveX(Mover(), 1.0f, 0.5f);
    tween->OnComplete([&, raw = tween.get()] {
        // Restarting twice gives three plays of 30 frames, 90 in all. The third completion does
        // not restart, so the tween then ends by itself.
        if (++completes < 3) raw->Restart();
    });
    Frames(100);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenKillTest, KillAllFromACallbackIsSafe) {
    Calls first;
    Calls second;
    // The loops are endless, so only the kill can end this tween. It comes at the first loop end,
    // on frame 60, when the other move is halfway through its two seconds.
    Counted(Tweens::MoveX(Mover(), 1.0f, 1.0f)->SetLoops(-1), first)->OnStepComplete([] { Tweens::KillAll(); });
    Counted(Tweens::MoveY(Mover(), 1.0f, 2.0f), second);
    Frames(90);
    EXPECT_EQ(first.kills, 1);
    EXPECT_EQ(second.kills, 1);
    EXPECT_EQ(second.completes, 0);
    EXPECT_EQ(engine->Tweens().Count(), 0u);
}

TEST_F(TweenKillTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    int completes = 0;
    Tweens::MoveX(Mover(), 1.0f, 0.5f)->OnUpdate([] { throw std::runtime_error("broken update"); })->OnComplete([&] {
        ++completes;
    });
    Frames(30);
    EXPECT_TRUE(Logged(LogLevel::Exception, "broken update"));
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

}  // namespace
