#include <cmath>
#include <functional>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/UiTransform.h"
#include "engine/math/CatmullRom.h"

using namespace engine;
using tween_tests::TweenTest;

namespace {

// The signed difference a - b of two angles, in (-180, 180].
float AngleBetween(float a, float b) {
    // fmod keeps the sign of its first argument, so the result lies strictly between -360 and 360
    // and a single correction is enough. For 2.5 and 357.5 it gives -355, which becomes 5.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

using TweenShapeTest = TweenTest;

// ---- Every factory writes its own property -------------------------------------

TEST_F(TweenShapeTest, EachFactoryEndsOnItsPropertyAndLeavesTheRestAlone) {
    struct Case {
        const char* name;
        std::function<TweenPtr(UiTransform&)> make;
        std::function<glm::vec3(UiTransform&)> read;
        glm::vec3 expected;  // from position (1, 2, 3), scale 1, anchored (1, 2), size 100
    };
    auto position = [](UiTransform& r) { return r.Position(); };
    auto scale = [](UiTransform& r) { return r.LocalScale(); };
    auto anchored = [](UiTransform& r) { return glm::vec3(r.AnchoredPosition(), 0.0f); };
    auto size = [](UiTransform& r) { return glm::vec3(r.SizeDelta(), 0.0f); };
    const Case cases[] = {
        {"Move",
         [](UiTransform& r) {
             return Tweens::Move(r, {4, 5, 6}, 0.5f);
         },
         position,
         {4, 5, 6}},
        {"MoveX", [](UiTransform& r) { return Tweens::MoveX(r, 9, 0.5f); }, position, {9, 2, 3}},
        {"MoveY", [](UiTransform& r) { return Tweens::MoveY(r, 9, 0.5f); }, position, {1, 9, 3}},
        {"MoveZ", [](UiTransform& r) { return Tweens::MoveZ(r, 9, 0.5f); }, position, {1, 2, 9}},
        {"LocalMove",
         [](UiTransform& r) {
             return Tweens::LocalMove(r, {4, 5, 6}, 0.5f);
         },
         position,
         {14, 5, 6}},
        {"LocalMoveY", [](UiTransform& r) { return Tweens::LocalMoveY(r, 9, 0.5f); }, position, {1, 9, 3}},
        {"Scale", [](UiTransform& r) { return Tweens::Scale(r, glm::vec3(2, 3, 4), 0.5f); }, scale, {2, 3, 4}},
        {"Scale uniform", [](UiTransform& r) { return Tweens::Scale(r, 2.0f, 0.5f); }, scale, {2, 2, 2}},
        {"ScaleZ", [](UiTransform& r) { return Tweens::ScaleZ(r, 5, 0.5f); }, scale, {1, 1, 5}},
        {"AnchoredPosition",
         [](UiTransform& r) {
             return Tweens::AnchoredPosition(r, {7, 8}, 0.5f);
         },
         anchored,
         {7, 8, 0}},
        {"AnchoredPositionY",
         [](UiTransform& r) { return Tweens::AnchoredPositionY(r, 8, 0.5f); },
         anchored,
         {1, 8, 0}},
        {"SizeDelta",
         [](UiTransform& r) {
             return Tweens::SizeDelta(r, {30, 40}, 0.5f);
         },
         size,
         {30, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Under a parent at x = 10, so that local and world moves differ.
        SceneObject* parent = SceneObject::Create("parent");
        parent->GetTransform().SetPosition({10, 0, 0});
        UiTransform& rect = *SceneObject::CreateUI(c.name, &parent->GetTransform())->GetUiTransform();
        if (std::string(c.name).rfind("Anchor", 0) == 0) {
            rect.SetAnchoredPosition({1, 2});
        } else {
            rect.SetPosition({1, 2, 3});
        }
        TweenPtr tween = c.make(rect);
        EXPECT_EQ(tween->Target(), &rect);
        Frames(30);
        const glm::vec3 value = c.read(rect);
        EXPECT_NEAR(value.x, c.expected.x, 1e-4);
        EXPECT_NEAR(value.y, c.expected.y, 1e-4);
        EXPECT_NEAR(value.z, c.expected.z, 1e-4);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST_F(TweenShapeTest, PlainValuesGoThroughTheirGettersAndSetters) {
    float number = 1.0f;
    glm::vec2 pair{0.0f};
    glm::vec3 triple{0.0f};
    Color colour = Color::Black();
    float alpha = 1.0f;
    std::vector<float> seen;
    Tweens::To([&] { return number; }, [&](float v) { number = v; }, 3.0f, 0.5f);
    Tweens::To([&] { return pair; }, [&](glm::vec2 v) { pair = v; }, glm::vec2(2, 4), 0.5f);
    Tweens::To([&] { return triple; }, [&](glm::vec3 v) { triple = v; }, glm::vec3(1, 2, 3), 0.5f);
    Tweens::Color(
        Mover(), [&] { return colour; }, [&](Color c) { colour = c; }, Color::Red().WithAlpha(0.5f), 0.5f);
    Tweens::Fade(
        Mover(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5f);
    Tweens::Value(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); })->SetEase(Ease::Linear);
    EXPECT_EQ(Tweens::Kill(&Mover()), 2) << "colour and fade target what they were given";
    Frames(30);
    EXPECT_FLOAT_EQ(number, 3.0f);
    EXPECT_EQ(pair, glm::vec2(2, 4));
    EXPECT_EQ(triple, glm::vec3(1, 2, 3));
    EXPECT_EQ(colour, Color::Black());
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen[14], 15.0f, 1e-3);
    EXPECT_FLOAT_EQ(seen.back(), 20.0f);
}

TEST_F(TweenShapeTest, ColourAndFadeReachTheirEnds) {
    Color colour = Color::Black();
    float alpha = 1.0f;
    Tweens::Color(
        Mover(), [&] { return colour; }, [&](Color c) { colour = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        ->SetEase(Ease::Linear);
    Tweens::Fade(
        Mover(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
        ->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4);
    EXPECT_NEAR(colour.g, 0.25f, 1e-4);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4);
    EXPECT_NEAR(alpha, 0.5f, 1e-4);
    Frames(30);
    EXPECT_EQ(colour, Color(1, 0.5f, 0, 0));
    EXPECT_FLOAT_EQ(alpha, 0.0f);
}

TEST_F(TweenShapeTest, AValueTweenWithoutASetterIsRefused) {
    // A refused tween still comes back as a handle that can be asked whether it is active.
    TweenPtr tween = Tweens::To([] { return 1.0f; }, std::function<void(float)>(), 2.0f, 1.0f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(Logged(LogLevel::Error, "getter and a setter"));
    // An empty std::function throws when called, so these frames also show that the setter is not
    // used.
    Frames(5);
}

// ---- Jumps ---------------------------------------------------------------------

TEST_F(TweenShapeTest, JumpsHopAboveTheStraightLineAndLandOnTheEnd) {
    struct Case {
        const char* name;
        glm::vec3 end;
        int jumps;
        int frame;  // of 60, Linear
        glm::vec3 expected;
    };
    // A hop adds 4 * p * (1 - p) of its height at fraction p: a quarter of the way gives 0.75 of
    // 2, and halfway the full 2. Two hops split the time, so frame 15 is the first peak and frame
    // 30 a touchdown. Uphill, the line itself stands at 1.5 halfway, so the peak is 1.5 + 2 = 3.5.
    const Case cases[] = {
        {"one hop, rising", {6, 0, 0}, 1, 15, {1.5f, 2.0f * 0.75f, 0}},
        {"one hop, peak", {6, 0, 0}, 1, 30, {3, 2, 0}},
        {"one hop, falling", {6, 0, 0}, 1, 45, {4.5f, 2.0f * 0.75f, 0}},
        {"two hops, first peak", {6, 0, 2}, 2, 15, {1.5f, 2, 0.5f}},
        {"two hops, between", {6, 0, 2}, 2, 30, {3, 0, 1}},
        {"uphill, peak above the line", {6, 3, 0}, 1, 30, {3, 3.5f, 0}},
        {"landed", {6, 3, 0}, 3, 60, {6, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& jumper = SceneObject::Create(c.name)->GetTransform();
        Tweens::Jump(jumper, c.end, 2.0f, c.jumps, 1.0f)->SetEase(Ease::Linear);
        Frames(c.frame);
        const glm::vec3 at = jumper.Position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3);
    }
}

TEST_F(TweenShapeTest, AJumpPeaksAtItsPowerWhateverTheEase) {
    Tweens::Jump(Mover(), {6, 0, 0}, 2.5f, 1, 1.0f);
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        highest = std::max(highest, Mover().Position().y);
    }
    // The peak falls between frames, hence the tolerance. With the default ease, frame 18 stands
    // at 1 - 0.7 * 0.7 = 0.51 of the way, where the height is about 2.499.
    EXPECT_NEAR(highest, 2.5f, 0.01f);
    // The landing is compared exactly, so no remainder of the hop may be left in the height.
    EXPECT_EQ(Mover().Position(), glm::vec3(6, 0, 0));
}

// ---- Paths ---------------------------------------------------------------------

TEST_F(TweenShapeTest, ACatmullRomPathPassesThroughEveryWaypoint) {
    const std::vector<glm::vec3> waypoints{{2, 2, 0}, {4, 0, 0}, {6, 2, 1}};
    Mover().SetPosition({0, 0, 0});
    TweenPtr tween = Tweens::Path(Mover(), waypoints, 2.0f)->SetEase(Ease::Linear);
    Frame();  // starts the tween, from the origin
    // Built separately as a reference. The starting position is its first point, so waypoint i of
    // the list is point i + 1 here.
    const CatmullRomPath route({{0, 0, 0}, waypoints[0], waypoints[1], waypoints[2]}, 10);
    for (size_t i = 0; i < waypoints.size(); ++i) {
        SCOPED_TRACE(i);
        // With a Linear ease, the fraction of the route times the 2 s duration is the time at
        // which the waypoint is reached.
        tween->Goto(2.0f * *route.WaypointFraction(i + 1));
        const glm::vec3 at = Mover().Position();
        EXPECT_NEAR(glm::distance(at, waypoints[i]), 0.0f, 1e-4);
    }
}

TEST_F(TweenShapeTest, APathIsTravelledAtConstantSpeed) {
    for (PathCurve type : {PathCurve::Linear, PathCurve::CatmullRom}) {
        SCOPED_TRACE(type == PathCurve::Linear ? "linear" : "Catmull-Rom");
        Transform& walker = SceneObject::Create("walker")->GetTransform();
        // The route has legs of 3 and 4. On straight lines that is 7 / 60 a frame, and the corner
        // is passed at 3/7 of the time, during frame 26.
        Tweens::Path(walker, {{3, 0, 0}, {3, 4, 0}}, 1.0f, type)->SetEase(Ease::Linear);
        std::vector<float> steps;
        glm::vec3 last = walker.Position();
        for (int i = 0; i < 60; ++i) {
            Frame();
            steps.push_back(glm::distance(last, walker.Position()));
            last = walker.Position();
        }
        EXPECT_EQ(walker.Position(), glm::vec3(3, 4, 0));
        // An early step, well before the corner, sets the pace that the others are held to within
        // two percent.
        const float expected = steps[5];
        // Frames that cut a corner are shorter as chords; the rest keep one pace.
        int offPace = 0;
        // Adds 1 for each step off the pace, since the comparison converts to 0 or 1.
        for (float step : steps) offPace += std::abs(step - expected) > 0.02f * expected;
        EXPECT_LE(offPace, 2);
    }
}

TEST_F(TweenShapeTest, ALinearPathGoesStraightBetweenWaypoints) {
    // The route is 7 long and takes 7 s, so time equals distance travelled. At 5 s the mover is
    // past the first leg of 3 and 2 up the second.
    TweenPtr tween = Tweens::Path(Mover(), {{3, 0, 0}, {3, 4, 0}}, 7.0f, PathCurve::Linear)->SetEase(Ease::Linear);
    for (float t : {1.5f, 3.0f, 5.0f}) {
        tween->Goto(t);
        const glm::vec3 expected = t <= 3.0f ? glm::vec3(t, 0, 0) : glm::vec3(3, t - 3.0f, 0);
        EXPECT_NEAR(glm::distance(Mover().Position(), expected), 0.0f, 1e-4) << "at " << t;
    }
}

// ---- Rotation ------------------------------------------------------------------

TEST_F(TweenShapeTest, RotationsTurnTheWayTheirModeSays) {
    struct Case {
        const char* name;
        float startYaw;
        glm::vec3 euler;
        RotationPath mode;
        float yaw[8];  // at each eighth of a 0.8 s Linear turn (6 frames each)
    };
    const Case cases[] = {
        {"shortest way through 0",
         350,
         {0, 10, 0},
         RotationPath::Shortest,
         {352.5f, 355, 357.5f, 0, 2.5f, 5, 7.5f, 10}},
        {"shortest way backwards",
         10,
         {0, 350, 0},
         RotationPath::Shortest,
         {7.5f, 5, 2.5f, 0, 357.5f, 355, 352.5f, 350}},
        {"beyond 360, twice round", 0, {0, 720, 0}, RotationPath::EveryDegree, {90, 180, 270, 0, 90, 180, 270, 0}},
        {"beyond 360, the long way",
         10,
         {0, 350, 0},
         RotationPath::EveryDegree,
         {52.5f, 95, 137.5f, 180, 222.5f, 265, 307.5f, 350}},
        {"world axis add", 30, {0, 360, 0}, RotationPath::AddAboutParentAxes, {75, 120, 165, 210, 255, 300, 345, 30}},
        {"local axis add",
         30,
         {0, -90, 0},
         RotationPath::AddAboutOwnAxes,
         {18.75f, 7.5f, 356.25f, 345, 333.75f, 322.5f, 311.25f, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& turner = SceneObject::Create(c.name)->GetTransform();
        turner.SetEulerAngles({0, c.startYaw, 0});
        Tweens::Rotate(turner, c.euler, 0.8f, c.mode)->SetEase(Ease::Linear);
        for (int eighth = 0; eighth < 8; ++eighth) {
            Frames(6);
            EXPECT_NEAR(AngleBetween(turner.EulerAngles().y, c.yaw[eighth]), 0.0f, 0.01f) << "eighth " << eighth + 1;
        }
    }
}

TEST_F(TweenShapeTest, BeyondThreeSixtyTurnsThroughEveryDegree) {
    Tweens::LocalRotate(Mover(), {0, 720, 0}, 1.0f, RotationPath::EveryDegree)->SetEase(Ease::Linear);
    float turned = 0.0f;
    float last = Mover().LocalEulerAngles().y;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float now = Mover().LocalEulerAngles().y;
        // Two full turns end facing the same way as none, so only the summed steps can tell them
        // apart. Each frame turns 12 degrees, far below the 180 at which a signed difference would
        // become ambiguous.
        turned += AngleBetween(now, last);
        last = now;
    }
    EXPECT_NEAR(turned, 720.0f, 0.01f);
}

TEST_F(TweenShapeTest, QuaternionRotationTakesTheShortWayInLocalOrWorldSpace) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    Transform& child = SceneObject::Create("child", &parent->GetTransform())->GetTransform();
    // The child starts at the parent's 90 in world space, so halfway to 180 it reads 135.
    Tweens::Rotate(child, QuatFromEuler({0, 180, 0}), 1.0f)->SetEase(Ease::Linear);
    Transform& local = SceneObject::Create("local", &parent->GetTransform())->GetTransform();
    Tweens::LocalRotate(local, QuatFromEuler({0, -60, 0}), 1.0f)->SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(AngleBetween(child.EulerAngles().y, 135.0f), 0.0f, 0.01f);
    EXPECT_NEAR(AngleBetween(local.LocalEulerAngles().y, -30.0f), 0.0f, 0.01f);
    Frames(30);
    EXPECT_NEAR(AngleBetween(child.EulerAngles().y, 180.0f), 0.0f, 0.01f);
    // The local turn ends at -60 under a parent at 90, which is 30 in world space.
    EXPECT_NEAR(AngleBetween(local.EulerAngles().y, 30.0f), 0.0f, 0.01f);
}

TEST_F(TweenShapeTest, IncrementalRotationKeepsTurning) {
    Tweens::Rotate(Mover(), {0, 60, 0}, 0.5f)->SetEase(Ease::Linear)->SetLoops(3, LoopMode::Incremental);
    // 1.25 s are two loops of 60 degrees and half of a third: 120 + 30 = 150. The last 15 frames
    // finish the third at 180.
    Frames(75);
    EXPECT_NEAR(AngleBetween(Mover().EulerAngles().y, 150.0f), 0.0f, 0.01f);
    Frames(15);
    EXPECT_NEAR(AngleBetween(Mover().EulerAngles().y, 180.0f), 0.0f, 0.01f);
}

}  // namespace
