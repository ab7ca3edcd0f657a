#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "TweenTestSupport.h"
#include "engine/runtime/Engine.h"
#include "engine/services/ILog.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WalkBatch.h"

namespace {

using engine::Transform;
using engine::TweenPtr;
using engine::Tweens;
using engine::WalkBatch;

constexpr int kWalkFrames = 30;  // half a second at 60 frames a second

// A walk of the batch stands for a WalkTween of the same walk: it must write the same values, bit
// for bit, frame after frame, and arrive in the frame the tween completes. Both figures stand
// under a parent that is moved, turned and scaled, so that every world write goes through it.
class WalkBatchTest : public tween_tests::TweenTest {
protected:
    struct Pair {
        Transform* tween = nullptr;  // MoveAndTurn or PathAndTurn
        Transform* batch = nullptr;  // Walk or WalkAlong
    };
    Pair MakePair(const glm::vec3& startEuler) {
        engine::SceneObject* parent = engine::SceneObject::Create("parent");
        parent->GetTransform().SetPosition({1.5f, 0.25f, -2.0f});
        parent->GetTransform().SetEulerAngles({0.0f, 37.0f, 0.0f});
        parent->GetTransform().SetLocalScale({1.0f, 1.0f, 1.3f});
        Pair pair;
        for (Transform** slot : {&pair.tween, &pair.batch}) {
            Transform& figure = engine::SceneObject::Create("figure", &parent->GetTransform())->GetTransform();
            figure.SetPosition({0.3f, 0.0f, 0.7f});
            figure.SetEulerAngles(startEuler);
            *slot = &figure;
        }
        return pair;
    }
    // A figure of its own at `x`, facing along +Z.
    Transform& Figure(float x) {
        Transform& figure = engine::SceneObject::Create("figure")->GetTransform();
        figure.SetPosition({x, 0.0f, 0.0f});
        return figure;
    }
    WalkBatch& Batch() { return engine->Tweens().Walks(); }
};

void ExpectSame(const Transform& a, const Transform& b, int frame) {
    const glm::vec3 pa = a.Position();
    const glm::vec3 pb = b.Position();
    const glm::quat ra = a.LocalRotation();
    const glm::quat rb = b.LocalRotation();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pa[i], pb[i]) << "position " << i << " in frame " << frame;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ra[i], rb[i]) << "rotation " << i << " in frame " << frame;
}

TEST_F(WalkBatchTest, AWalkWritesExactlyWhatTheWalkTweenOfTheSameWalkWrites) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> waypoints;  // one and `straight`: Walk there, else WalkAlong
        bool straight;
        engine::PathCurve curve;
        glm::vec3 startEuler;  // the turn to `euler` below: wide, slight or none
        float duration;
    };
    const glm::vec3 a{2.0f, 0.0f, 3.0f};
    const glm::vec3 b{-1.0f, 0.0f, 4.5f};
    const glm::vec3 c{0.5f, 0.0f, 6.0f};
    const glm::vec3 here{0.3f, 0.0f, 0.7f};
    const glm::vec3 wide{0.0f, 200.0f, 0.0f};
    const glm::vec3 slight{0.0f, 94.0f, 0.0f};
    const glm::vec3 none{0.0f, 95.0f, 0.0f};
    const std::vector<Case> cases = {
        {"straight, turning wide", {a}, true, engine::PathCurve::Linear, wide, 0.5f},
        {"straight, turning slightly", {a}, true, engine::PathCurve::Linear, slight, 0.5f},
        {"straight, facing the end already", {a}, true, engine::PathCurve::Linear, none, 0.5f},
        {"along a curve", {a, b, c}, false, engine::PathCurve::CatmullRom, wide, 0.5f},
        {"along a curve, turning slightly", {a, b, c}, false, engine::PathCurve::CatmullRom, slight, 0.5f},
        {"along straight lines", {a, b, c}, false, engine::PathCurve::Linear, wide, 0.5f},
        {"along one waypoint", {b}, false, engine::PathCurve::CatmullRom, wide, 0.5f},
        {"along waypoints where it stands", {here, here}, false, engine::PathCurve::CatmullRom, wide, 0.5f},
        {"along no waypoints: only turning", {}, false, engine::PathCurve::CatmullRom, wide, 0.5f},
        {"longer", {a, b}, false, engine::PathCurve::CatmullRom, wide, 1.3f},
        {"of no time", {a}, true, engine::PathCurve::Linear, wide, 0.0f},
    };
    const glm::vec3 euler{0.0f, 95.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pair pair = MakePair(c.startEuler);
        int tweenEnd = -1;
        int batchEnd = -1;
        int arrivals = 0;
        const TweenPtr tween = c.straight
                                   ? Tweens::MoveAndTurn(*pair.tween, c.waypoints[0], euler, c.duration)
                                   : Tweens::PathAndTurn(*pair.tween, c.waypoints, euler, c.duration, c.curve, 10);
        tween->OnComplete([&tweenEnd, this] { tweenEnd = static_cast<int>(FrameNumber()); });
        const auto arrive = [&batchEnd, &arrivals, this] {
            batchEnd = static_cast<int>(FrameNumber());
            ++arrivals;
        };
        const WalkBatch::Id walk =
            c.straight ? Tweens::Walk(*pair.batch, c.waypoints[0], euler, c.duration, arrive)
                       : Tweens::WalkAlong(*pair.batch, c.waypoints, euler, c.duration, c.curve, 10, arrive);
        EXPECT_TRUE(Tweens::IsWalking(walk));
        for (int frame = 0; frame < 100; ++frame) {
            Frame();
            ExpectSame(*pair.tween, *pair.batch, frame);
        }
        EXPECT_GT(tweenEnd, 0);
        EXPECT_EQ(batchEnd, tweenEnd);
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(Tweens::IsWalking(walk));
    }
}

// Many walks at once, started in different frames and some stopped half-way, each next to its
// tween: what one walk does never leaks into the record of another.
TEST_F(WalkBatchTest, ManyWalksStartedAndStoppedAtDifferentTimesEachMatchTheirTween) {
    struct Walker {
        Pair pair;
        TweenPtr tween;
        WalkBatch::Id walk;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 40; ++i) {
        if (i % 10 == 0) Frames(7);
        Walker walker{MakePair({0.0f, 10.0f * static_cast<float>(i), 0.0f})};
        const glm::vec3 to{static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i)};
        const glm::vec3 euler{0.0f, 5.0f * static_cast<float>(i), 0.0f};
        if (i % 2 == 0) {
            walker.tween = Tweens::MoveAndTurn(*walker.pair.tween, to, euler, 0.5f);
            walker.walk = Tweens::Walk(*walker.pair.batch, to, euler, 0.5f);
        } else {
            const std::vector<glm::vec3> route{to * 0.5f, to};
            walker.tween = Tweens::PathAndTurn(*walker.pair.tween, route, euler, 0.5f);
            walker.walk = Tweens::WalkAlong(*walker.pair.batch, route, euler, 0.5f);
        }
        walkers.push_back(walker);
    }
    for (int frame = 0; frame < 60; ++frame) {
        // Stopping by id before and after the batch has dropped the walks that ended.
        if (frame == 12 || frame == 14) {
            for (size_t i = frame == 12 ? 0 : 1; i < walkers.size(); i += 3) {
                walkers[i].tween->Kill();
                Tweens::StopWalk(walkers[i].walk);
            }
        }
        Frame();
        for (size_t i = 0; i < walkers.size(); ++i) {
            SCOPED_TRACE("walker " + std::to_string(i));
            ExpectSame(*walkers[i].pair.tween, *walkers[i].pair.batch, frame);
        }
    }
    EXPECT_EQ(Batch().Count(), 0);
}

TEST_F(WalkBatchTest, AWalkStartedInAFrameFirstMovesInTheNextAndArrivesThirtyFramesLater) {
    auto& driver = object->AddComponent<tween_tests::Driver>();
    Transform& figure = Figure(0.0f);
    int64_t started = -1;
    std::vector<int64_t> arrived;
    WalkBatch::Id walk;
    driver.action = [&] {
        started = FrameNumber();
        walk = Tweens::Walk(figure, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0.5f,
                            [&arrived, this] { arrived.push_back(FrameNumber()); });
    };
    Frame();
    ASSERT_GE(started, 0);
    EXPECT_EQ(figure.Position().z, 0.0f) << "not moved in the frame it was started";
    Frame();
    EXPECT_GT(figure.Position().z, 0.0f);
    Frames(kWalkFrames + 10);
    EXPECT_EQ(arrived, (std::vector<int64_t>{started + kWalkFrames}));
    EXPECT_EQ(figure.Position(), glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_FALSE(Tweens::IsWalking(walk));
}

TEST_F(WalkBatchTest, AStoppedWalkStandsWhereItIsAndNeverArrives) {
    Transform& figure = Figure(0.0f);
    int arrivals = 0;
    const WalkBatch::Id walk =
        Tweens::Walk(figure, {0.0f, 0.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, 0.5f, [&arrivals] { ++arrivals; });
    Frames(10);
    const glm::vec3 stopped = figure.Position();
    EXPECT_TRUE(Tweens::StopWalk(walk));
    EXPECT_FALSE(Tweens::StopWalk(walk)) << "once";
    Frames(kWalkFrames);
    EXPECT_EQ(figure.Position(), stopped);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(Tweens::StopWalk(WalkBatch::Id{})) << "the default id names no walk";
}

// An id names its own walk only: once its walk is over, a new walk in the same place of the batch
// is not stopped or reported through it.
TEST_F(WalkBatchTest, AnOldIdNeverReachesTheWalkThatTookItsPlace) {
    Transform& first = Figure(0.0f);
    Transform& second = Figure(5.0f);
    const WalkBatch::Id old = Tweens::Walk(first, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.5f);
    Frames(kWalkFrames + 1);
    const WalkBatch::Id fresh = Tweens::Walk(second, {5.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_EQ(fresh.slot, old.slot) << "the place is reused";
    EXPECT_FALSE(Tweens::IsWalking(old));
    EXPECT_FALSE(Tweens::StopWalk(old));
    EXPECT_TRUE(Tweens::IsWalking(fresh));
    Frames(kWalkFrames + 1);
    EXPECT_EQ(second.Position(), glm::vec3(5.0f, 0.0f, 3.0f));
}

TEST_F(WalkBatchTest, AWalkWhoseFigureIsDestroyedEndsQuietly) {
    Transform& gone = Figure(0.0f);
    Transform& stays = Figure(2.0f);
    int arrivals = 0;
    const WalkBatch::Id lost =
        Tweens::Walk(gone, {0.0f, 0.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, 0.5f, [&arrivals] { ++arrivals; });
    const WalkBatch::Id kept = Tweens::Walk(stays, {2.0f, 0.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, 0.5f);
    Frames(5);
    engine::Destroy(&gone.GetSceneObject());
    Frames(kWalkFrames);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(Tweens::IsWalking(lost));
    EXPECT_FALSE(Tweens::IsWalking(kept));
    EXPECT_EQ(stays.Position(), glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_EQ(Batch().Count(), 0);
}

// An arrival may start a walk (it waits for the next frame), stop one still to be advanced in the
// same pass (it does not move again), or throw (logged; the others go on).
TEST_F(WalkBatchTest, ArrivalsMayStartAndStopWalksAndAThrowingOneIsLogged) {
    Transform& thrower = Figure(0.0f);
    Transform& starter = Figure(1.0f);
    Transform& victim = Figure(2.0f);
    Transform& next = Figure(3.0f);
    WalkBatch::Id victimWalk;
    WalkBatch::Id nextWalk;
    int64_t nextStarted = -1;
    Tweens::Walk(thrower, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.5f, [] { throw std::runtime_error("no luck"); });
    Tweens::Walk(starter, {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.5f, [&] {
        Tweens::StopWalk(victimWalk);
        nextStarted = FrameNumber();
        nextWalk = Tweens::Walk(next, {3.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.5f);
    });
    // A longer walk, so that the starter's arrival finds it still under way.
    victimWalk = Tweens::Walk(victim, {2.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 1.0f);
    Frames(kWalkFrames);
    ASSERT_GE(nextStarted, 0);
    EXPECT_TRUE(Logged(engine::LogLevel::Exception, "no luck"));
    EXPECT_EQ(starter.Position(), glm::vec3(1.0f, 0.0f, 1.0f)) << "the thrower held nobody up";
    EXPECT_EQ(next.Position(), glm::vec3(3.0f, 0.0f, 0.0f)) << "not moved in the frame it was started";
    const glm::vec3 stopped = victim.Position();
    EXPECT_GT(stopped.z, 0.0f);
    EXPECT_LT(stopped.z, 1.0f);
    Frames(kWalkFrames + 1);
    EXPECT_EQ(victim.Position(), stopped);
    EXPECT_EQ(next.Position(), glm::vec3(3.0f, 0.0f, 1.0f));
    EXPECT_FALSE(Tweens::IsWalking(nextWalk));
}

// Walks keep scaled time, stop with KillAll, and are not tweens of their transform.
TEST_F(WalkBatchTest, WalksFollowTheTimeScaleEndWithKillAllAndAreNoTweensOfTheirTransform) {
    Transform& figure = Figure(0.0f);
    int arrivals = 0;
    const WalkBatch::Id walk =
        Tweens::Walk(figure, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, 0.5f, [&arrivals] { ++arrivals; });
    Frames(3);
    EXPECT_FALSE(Tweens::IsTweening(&figure));
    EXPECT_EQ(Tweens::Kill(&figure), 0);
    EXPECT_TRUE(Tweens::IsWalking(walk));
    engine::Time::SetTimeScale(0.0f);
    const glm::vec3 held = figure.Position();
    Frames(kWalkFrames);
    EXPECT_EQ(figure.Position(), held);
    EXPECT_TRUE(Tweens::IsWalking(walk));
    engine::Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_GT(figure.Position().z, held.z);
    Tweens::KillAll();
    EXPECT_FALSE(Tweens::IsWalking(walk));
    const glm::vec3 killed = figure.Position();
    Frames(kWalkFrames);
    EXPECT_EQ(figure.Position(), killed);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(WalkBatchTest, ANegativeDurationIsLoggedAndArrivesAtOnce) {
    Transform& figure = Figure(0.0f);
    int arrivals = 0;
    Tweens::Walk(figure, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, -1.0f, [&arrivals] { ++arrivals; });
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "negative or NaN duration"));
    Frame();
    EXPECT_EQ(figure.Position(), glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(arrivals, 1);
}

}  // namespace
