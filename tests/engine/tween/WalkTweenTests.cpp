#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "TweenTestSupport.h"
#include "engine/tween/Tween.h"

namespace {

using engine::Transform;
using engine::TweenPtr;
using engine::Tweens;

// A walk is one tween doing what a Rotate tween and a Move (or Path) tween started together do,
// so it must write exactly the same values, bit for bit, frame after frame, and end in the same
// frame. Both figures stand under a parent that is moved, turned and scaled, so that every world
// write goes through the parent's inverse.
class WalkTweenTest : public tween_tests::TweenTest {
protected:
    struct Pair {
        Transform* separate = nullptr;  // Rotate + Move or Path
        Transform* walking = nullptr;   // MoveAndTurn or PathAndTurn
    };
    Pair MakePair() {
        engine::SceneObject* parent = engine::SceneObject::Create("parent");
        parent->GetTransform().SetPosition({1.5f, 0.25f, -2.0f});
        parent->GetTransform().SetEulerAngles({0.0f, 37.0f, 0.0f});
        parent->GetTransform().SetLocalScale({1.0f, 1.0f, 1.3f});
        Pair pair;
        for (Transform** slot : {&pair.separate, &pair.walking}) {
            Transform& figure = engine::SceneObject::Create("figure", &parent->GetTransform())->GetTransform();
            figure.SetPosition({0.3f, 0.0f, 0.7f});
            figure.SetEulerAngles({0.0f, 200.0f, 0.0f});
            *slot = &figure;
        }
        return pair;
    }
};

void ExpectSame(const Transform& a, const Transform& b, int frame) {
    const glm::vec3 pa = a.Position();
    const glm::vec3 pb = b.Position();
    const glm::quat ra = a.LocalRotation();
    const glm::quat rb = b.LocalRotation();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pa[i], pb[i]) << "position " << i << " in frame " << frame;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ra[i], rb[i]) << "rotation " << i << " in frame " << frame;
}

TEST_F(WalkTweenTest, AWalkWritesExactlyWhatATurnAndAMoveStartedTogetherWrite) {
    using Configure = std::function<void(const TweenPtr&)>;
    struct Case {
        const char* name;
        std::vector<glm::vec3> waypoints;  // one: straight there
        engine::PathCurve curve;
        Configure configure;
    };
    const glm::vec3 a{2.0f, 0.0f, 3.0f};
    const glm::vec3 b{-1.0f, 0.0f, 4.5f};
    const glm::vec3 c{0.5f, 0.0f, 6.0f};
    const Configure plain = [](const TweenPtr&) {};
    const std::vector<Case> cases = {
        {"straight", {a}, engine::PathCurve::Linear, plain},
        {"along a curve", {a, b, c}, engine::PathCurve::CatmullRom, plain},
        {"along straight lines", {a, b, c}, engine::PathCurve::Linear, plain},
        {"eased and delayed",
         {a, b},
         engine::PathCurve::CatmullRom,
         [](const TweenPtr& t) { t->SetEase(engine::Ease::InOutSine)->SetDelay(0.1f); }},
        {"relative", {a}, engine::PathCurve::Linear, [](const TweenPtr& t) { t->SetRelative(); }},
        {"relative along a curve", {a, b}, engine::PathCurve::CatmullRom, [](const TweenPtr& t) { t->SetRelative(); }},
        {"incremental loops",
         {a},
         engine::PathCurve::Linear,
         [](const TweenPtr& t) { t->SetLoops(3, engine::LoopMode::Incremental); }},
        {"yoyo loops along a curve",
         {a, b},
         engine::PathCurve::CatmullRom,
         [](const TweenPtr& t) { t->SetLoops(2, engine::LoopMode::Yoyo); }},
    };
    const glm::vec3 euler{0.0f, 95.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pair pair = MakePair();
        const bool straight = c.waypoints.size() == 1;
        c.configure(Tweens::Rotate(*pair.separate, euler, 0.5f, engine::RotationPath::Shortest));
        const TweenPtr separateMove = straight ? Tweens::Move(*pair.separate, c.waypoints[0], 0.5f)
                                               : Tweens::Path(*pair.separate, c.waypoints, 0.5f, c.curve, 10);
        c.configure(separateMove);
        const TweenPtr walk = straight ? Tweens::MoveAndTurn(*pair.walking, c.waypoints[0], euler, 0.5f)
                                       : Tweens::PathAndTurn(*pair.walking, c.waypoints, euler, 0.5f, c.curve, 10);
        c.configure(walk);
        int separateEnd = -1;
        int walkEnd = -1;
        separateMove->OnComplete([&separateEnd, this] { separateEnd = static_cast<int>(FrameNumber()); });
        walk->OnComplete([&walkEnd, this] { walkEnd = static_cast<int>(FrameNumber()); });
        float farthest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
            ExpectSame(*pair.separate, *pair.walking, frame);
            farthest = std::max(farthest, glm::distance(pair.walking->Position(), glm::vec3(0.3f, 0.0f, 0.7f)));
        }
        EXPECT_GT(separateEnd, 0);
        EXPECT_EQ(walkEnd, separateEnd);
        EXPECT_GT(farthest, 0.5f) << "it went somewhere";
    }
}

// A walk is found, and stopped, by the transform it moves, as the two tweens it stands for are.
TEST_F(WalkTweenTest, AWalkIsKilledThroughItsTransform) {
    const TweenPtr walk = Tweens::MoveAndTurn(Mover(), {3.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, 0.5f);
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(&Mover()));
    const float x = X();
    EXPECT_EQ(Tweens::Kill(&Mover()), 1);
    Frames(5);
    EXPECT_FALSE(walk->IsActive());
    EXPECT_EQ(X(), x);
}

}  // namespace
