#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/render/ParticleEffect.h"
#include "view/PopBurst.h"
#include "view/SplashView.h"
#include "view/StickmanPalette.h"

#include "ViewTest.h"
#include "engine/render/DrawList.h"
#include "view/StickmanPalette.h"
#include "view/StickmanPose.h"
#include "view/SymbolShape.h"

using engine::DrawCommand;
using engine::DrawList;
using Veltrasko::StickmanColor;
using Veltrasko::StickmanPose;

namespace {

// The limb polylines' points, in drawing order: what a pose changes.
std::vector<glm::vec2> LimbPoints(const DrawList& list) {
    std::vector<glm::vec2> points;
    for (const DrawCommand& command : list.Commands()) {
        if (command.kind == DrawCommand::Kind::Polyline)
            points.insert(points.end(), command.points.begin(), command.points.end());
    }
    return points;
}

// Points are paired by index, so both lists must come from the same drawing order. Lists of
// different length count as wholly different: 1e9 is beyond every threshold used here.
float LargestDifference(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
    if (a.size() != b.size()) return 1e9f;
    float largest = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, glm::distance(a[i], b[i]));
    return largest;
}

bool HasGoldPolygon(const DrawList& list) {
    // The colour is compared exactly, so this has to stay equal to the gold the crown is drawn
    // with.
    const engine::Color gold = engine::Color::FromHex(0xFFC107FF);
    return std::any_of(list.Commands().begin(), list.Commands().end(), [&](const DrawCommand& command) {
        return command.kind == DrawCommand::Kind::Polygon && command.color == gold;
    });
}

// The biggest circle drawn: the head of a figure.
float HeadRadius(const DrawList& list) {
    float radius = 0.0f;
    for (const DrawCommand& command : list.Commands()) {
        if (command.kind == DrawCommand::Kind::Circle) radius = std::max(radius, command.radius);
    }
    return radius;
}

// The screen area a command can touch: lower-left and upper-right corners.
struct Area {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    void Add(glm::vec2 point, float reach) {
        low = glm::min(low, point - glm::vec2(reach));
        high = glm::max(high, point + glm::vec2(reach));
    }
};

Area AreaOf(const DrawCommand& command) {
    Area area;
    switch (command.kind) {
        case DrawCommand::Kind::Circle: area.Add(command.a, command.radius); break;
        case DrawCommand::Kind::Line:
            area.Add(command.a, command.thickness * 0.5f);
            area.Add(command.b, command.thickness * 0.5f);
            break;
        case DrawCommand::Kind::Rect:
            area.Add({command.rect.x, command.rect.y}, 0.0f);
            area.Add({command.rect.x + command.rect.z, command.rect.y + command.rect.w}, 0.0f);
            break;
        default:
            for (const glm::vec2& point : command.points) area.Add(point, command.thickness * 0.5f);
            break;
    }
    return area;
}

// Within `margin` pixels of the screen, so a soft edge might colour a pixel on it.
bool TouchesScreen(const DrawCommand& command, glm::vec2 screen, float margin = 0.0f) {
    const Area area = AreaOf(command);
    return area.high.x >= -margin && area.low.x <= screen.x + margin && area.high.y >= -margin &&
           area.low.y <= screen.y + margin;
}

// Every field a figure's commands use, compared exactly.
bool SameCommands(const DrawList& a, const DrawList& b) {
    if (a.Size() != b.Size()) return false;
    for (size_t i = 0; i < a.Size(); ++i) {
        const DrawCommand& x = a.Commands()[i];
        const DrawCommand& y = b.Commands()[i];
        if (x.kind != y.kind || x.depth != y.depth || !(x.color == y.color) || x.rect != y.rect || x.a != y.a ||
            x.b != y.b || x.radius != y.radius || x.thickness != y.thickness || x.points != y.points) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Poses ---------------------------------------------------------------------

TEST(StickmanPoseTest, StateNamesChooseThePose) {
    struct Case {
        const char* state;
        bool jumping;
        StickmanPose::Kind expected;
    };
    const Case cases[] = {
        {"", false, StickmanPose::Kind::Idle},        {"idle", false, StickmanPose::Kind::Idle},
        {"walking", false, StickmanPose::Kind::Walk}, {"running", false, StickmanPose::Kind::Run},
        {"running", true, StickmanPose::Kind::Jump},  {"idle", true, StickmanPose::Kind::Jump},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickmanPose::KindOf(c.state, c.jumping), c.expected) << c.state << " jumping " << c.jumping;
    }
}

TEST(StickmanPoseTest, StridesSwingAndTheOtherPosesHoldTheirShape) {
    struct Case {
        StickmanPose::Kind kind;
        bool feetSwing;  // the feet move by a stride-sized amount within a quarter second
    };
    const Case cases[] = {{StickmanPose::Kind::Idle, false},
                          {StickmanPose::Kind::Walk, true},
                          {StickmanPose::Kind::Run, true},
                          {StickmanPose::Kind::Jump, false}};
    for (const Case& c : cases) {
        float largest = 0.0f;
        // Each later pose is measured against this one and the largest distance is kept, so a foot
        // that swings out and comes back within the window still counts as moving. Times run from
        // 0.3 in steps of 0.02 and stay below 0.55.
        const auto first = StickmanPose::Evaluate(c.kind, 0.3f);
        for (float t = 0.3f; t < 0.55f; t += 0.02f) {
            const auto later = StickmanPose::Evaluate(c.kind, t);
            largest = std::max(largest, glm::distance(first.foot[0], later.foot[0]));
        }
        // Compared as a flag in both directions: Walk and Run must pass 0.2, while Idle and Jump
        // must not, so small movements in those two are allowed.
        EXPECT_EQ(largest > 0.2f, c.feetSwing) << static_cast<int>(c.kind) << " moved " << largest;
    }
}

TEST(StickmanPoseTest, RunLeansForwardAndJumpRaisesTheArmsAndTucksTheLegs) {
    const auto walk = StickmanPose::Evaluate(StickmanPose::Kind::Walk, 0.2f);
    const auto run = StickmanPose::Evaluate(StickmanPose::Kind::Run, 0.2f);
    // Measuring the neck relative to the hip leaves out any shift of the whole body. The run must
    // lean at least 0.05 further along z than the walk.
    EXPECT_GT(run.neck.z - run.hip.z, walk.neck.z - walk.hip.z + 0.05f);

    const auto stand = StickmanPose::Evaluate(StickmanPose::Kind::Idle, 0.5f);
    const auto jump = StickmanPose::Evaluate(StickmanPose::Kind::Jump, 0.5f);
    for (int side = 0; side < 2; ++side) {
        EXPECT_LT(stand.hand[side].y, stand.neck.y);
        EXPECT_GT(jump.hand[side].y, jump.head.y);
        // Feet are measured from the hip, so raising the whole body in a jump would not pass. The
        // legs themselves have to fold by more than 0.3.
        EXPECT_GT(jump.foot[side].y - jump.hip.y, stand.foot[side].y - stand.hip.y + 0.3f);
    }
}

TEST(StickmanPoseTest, EveryJointOfEveryPoseStaysWithinTheReach) {
    const StickmanPose::Kind kinds[] = {StickmanPose::Kind::Idle, StickmanPose::Kind::Walk, StickmanPose::Kind::Run,
                                        StickmanPose::Kind::Jump};
    const glm::vec3 center = StickmanPose::ReachCenter();
    const float reach = StickmanPose::ReachRadius();
    for (StickmanPose::Kind kind : kinds) {
        float farthest = 0.0f;
        for (float t = 0.0f; t < 3.0f; t += 0.004f) {
            const auto joints = StickmanPose::Evaluate(kind, t);
            std::vector<glm::vec3> points = {joints.hip, joints.neck, joints.head};
            for (int side = 0; side < 2; ++side) {
                for (const glm::vec3& joint : {joints.shoulder[side], joints.elbow[side], joints.hand[side],
                                               joints.hipJoint[side], joints.knee[side], joints.foot[side]}) {
                    points.push_back(joint);
                }
            }
            for (const glm::vec3& point : points) farthest = std::max(farthest, glm::distance(point, center));
        }
        EXPECT_LE(farthest, reach) << static_cast<int>(kind);
    }
}

// ---- Drawing a stickman ------------------------------------------------------------

TEST_F(ViewTest, TheDrawnPoseFollowsTheAnimationControllerState) {
    Veltrasko::Stickman& stickman = MakeStickman(StickmanColor::Blue, {0, 0, 2});
    stickman.GetAnimationController()->SetTrigger("idle");
    // Twelve frames of 1/60 s make 0.2 s. Both states get the same time, so the difference between
    // them comes from the pose and not from the clock.
    Frames(12);
    const auto idle = LimbPoints(DrawOf(stickman));

    stickman.GetAnimationController()->SetTrigger("walking");
    Frames(12);
    const auto walk = LimbPoints(DrawOf(stickman));
    ASSERT_FALSE(idle.empty());
    EXPECT_GT(LargestDifference(idle, walk), 5.0f) << "walking at 0.2 s looks like standing at 0.2 s";

    // Nine more frames add 0.15 s with the state unchanged, so only the swing of the walk can move
    // the limbs.
    Frames(9);
    const auto walkLater = LimbPoints(DrawOf(stickman));
    EXPECT_GT(LargestDifference(walk, walkLater), 5.0f) << "the walk does not swing";

    // No frame runs between setting the flag and drawing, so the change must come from the flag
    // alone.
    stickman.GetAnimationController()->SetBool("jumping", true);
    const auto jump = LimbPoints(DrawOf(stickman));
    EXPECT_GT(LargestDifference(walkLater, jump), 5.0f) << "the jumping flag does not change the pose";
}

TEST_F(ViewTest, AStickmanWithItsMeshesOffDrawsNothing) {
    Veltrasko::Stickman& stickman = MakeStickman(StickmanColor::Green, {0, 0, 2});
    EXPECT_GT(DrawOf(stickman).Size(), 0u);
    stickman.SetMeshesVisible(false);
    EXPECT_EQ(DrawOf(stickman).Size(), 0u);
    // Switching the meshes back on shows that hiding is reversible and leaves the figure able to
    // draw.
    stickman.SetMeshesVisible(true);
    EXPECT_GT(DrawOf(stickman).Size(), 0u);
}

TEST_F(ViewTest, AStickmanLeavingTheQueueBurstsButOneGoingWithItsLevelDoesNot) {
    engine::SceneObject* level = engine::SceneObject::Create("Level");
    Veltrasko::Stickman& popped = MakeStickman(StickmanColor::Blue, {0, 0, 2});
    // Both figures hang under the level. One is destroyed on its own and the other goes with its
    // parent, which is the difference under test.
    popped.GetTransform().SetParent(&level->GetTransform());
    Veltrasko::Stickman& stays = MakeStickman(StickmanColor::Red, {1, 0, 2});
    stays.GetTransform().SetParent(&level->GetTransform());

    engine::Destroy(&popped.GetSceneObject());
    Frame();
    auto bursts = engine::FindAll<Veltrasko::PopBurst>();
    ASSERT_EQ(bursts.size(), 1u);
    // The burst must carry over the place and colour of a figure that has already gone.
    EXPECT_EQ(bursts[0]->GetTransform().Position(), glm::vec3(0, 0, 2));
    EXPECT_EQ(bursts[0]->GetComponent<engine::ParticleEffect>()->color,
              Veltrasko::StickmanPalette::ColorOf(StickmanColor::Blue));
    // The burst must still be visible after 5 frames and gone after 40 more, 0.75 s in all. It has
    // to be gone before the level is destroyed, or the last check could not tell an old burst from
    // a new one.
    Frames(5);
    engine::DrawList drawn;
    bursts[0]->GetComponent<Veltrasko::SplashView>()->Draw(drawn);
    EXPECT_GT(drawn.Size(), 0u) << "the burst shows while it plays";
    Frames(40);
    EXPECT_TRUE(engine::FindAll<Veltrasko::PopBurst>().empty()) << "a burst removes itself";

    engine::Destroy(level);
    Frame();
    EXPECT_TRUE(engine::FindAll<Veltrasko::PopBurst>().empty()) << "a level going away bursts nothing";
}

TEST_F(ViewTest, OnlyTargetsWearACrown) {
    struct Case {
        StickmanColor color;
        bool target;
    };
    const Case cases[] = {{StickmanColor::Red, true},
                          {StickmanColor::Red, false},
                          {StickmanColor::Yellow, true},
                          {StickmanColor::Yellow, false},
                          {StickmanColor::White, true}};
    for (const Case& c : cases) {
        Veltrasko::Stickman& stickman = MakeStickman(c.color, {0, 0, 2}, c.target);
        EXPECT_EQ(HasGoldPolygon(DrawOf(stickman)), c.target)
            << Veltrasko::StickmanColorName(c.color) << " target " << c.target;
    }
}

TEST_F(ViewTest, ANearerStickmanIsBiggerAndDrawnOverAFartherOne) {
    // The camera looks from behind z = -9, so a smaller z is nearer.
    Veltrasko::Stickman& nearer = MakeStickman(StickmanColor::Red, {0, 0, -1});
    Veltrasko::Stickman& farther = MakeStickman(StickmanColor::Red, {0, 0, 4});
    const DrawList nearList = DrawOf(nearer);
    const DrawList farList = DrawOf(farther);
    EXPECT_GT(HeadRadius(nearList), HeadRadius(farList) * 1.1f);

    // LastDepth is read after both figures have been drawn. Here a greater depth means drawn
    // later, on top, not farther from the camera.
    const float nearDepth = nearer.GetComponent<Veltrasko::StickmanView>()->LastDepth();
    const float farDepth = farther.GetComponent<Veltrasko::StickmanView>()->LastDepth();
    EXPECT_GT(nearDepth, farDepth);
    // The ground, path and pad tests require depths below 100 and a held figure starts at 900, so
    // resting figures must stay between the two.
    for (float depth : {nearDepth, farDepth}) {
        EXPECT_GE(depth, 100.0f);
        EXPECT_LT(depth, 900.0f);
    }
}

TEST_F(ViewTest, TheHeldStickmanIsLiftedIntoTheEffectsBand) {
    Veltrasko::Stickman& stickman = MakeStickman(StickmanColor::Purple, {0, 0, 2});
    const DrawList resting = DrawOf(stickman);
    // The resting list is taken first and is a copy, so selecting the figure now does not alter
    // it.
    stickman.selected = true;
    const DrawList held = DrawOf(stickman);
    ASSERT_GT(held.Size(), 0u);
    for (const DrawCommand& command : held.Commands()) EXPECT_GE(command.depth, 900.0f);
    for (const DrawCommand& command : resting.Commands()) EXPECT_LT(command.depth, 900.0f);
    // Lifted: the head is higher on screen than at rest.
    auto headY = [](const DrawList& list) {
        float y = 0.0f;
        float radius = 0.0f;
        for (const DrawCommand& command : list.Commands()) {
            // The largest circle is taken as the head, the same rule as HeadRadius.
            if (command.kind == DrawCommand::Kind::Circle && command.radius > radius) {
                radius = command.radius;
                y = command.a.y;
            }
        }
        return y;
    };
    // Screen y grows upwards here, so a lifted head has the larger value.
    EXPECT_GT(headY(held), headY(resting) + 10.0f);
}

// ---- Symbols -------------------------------------------------------------------

TEST(SymbolShapeTest, EveryColourCarriesASymbolOfItsOwnShape) {
    const StickmanColor colors[] = {StickmanColor::Red,    StickmanColor::Green, StickmanColor::Blue,
                                    StickmanColor::Purple, StickmanColor::Pink,  StickmanColor::Yellow,
                                    StickmanColor::Orange, StickmanColor::White};
    // What tells shapes apart without colour: the kinds of pieces, their corners, and how much
    // wider than tall a rectangle is (the pixels themselves: SymbolShapeFramesTests).
    std::vector<std::string> shapes;
    for (StickmanColor color : colors) {
        DrawList list;
        Veltrasko::SymbolShape::Draw(list, Veltrasko::StickmanPalette::SymbolOf(color), {50, 50}, 40,
                                     engine::Color::White(), 0);
        std::string shape;
        for (const DrawCommand& command : list.Commands()) {
            shape += std::to_string(static_cast<int>(command.kind)) + ":" + std::to_string(command.points.size());
            if (command.kind == DrawCommand::Kind::Rect && command.rect.w > 0.0f)
                shape += ":" + std::to_string(std::lround(command.rect.z / command.rect.w));
            shape += ";";
        }
        EXPECT_FALSE(shape.empty()) << Veltrasko::StickmanColorName(color);
        EXPECT_EQ(std::count(shapes.begin(), shapes.end(), shape), 0) << Veltrasko::StickmanColorName(color);
        shapes.push_back(shape);
    }
}

TEST_F(ViewTest, AnUnknownSymbolIsLoggedAndStillMarksTheBody) {
    DrawList list;
    Veltrasko::SymbolShape::Draw(list, "moon", {50, 50}, 40, engine::Color::White(), 0);
    // Exactly one command is expected as the fallback mark, so a wrong symbol name shows on screen
    // as well as in the log.
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "moon"));
}

// ---- Culling -------------------------------------------------------------------------

// A figure is swept across every edge of the screen and behind the camera, in each of the
// ways it can look, under the level's camera (high, looking down) and a low one that sees it
// from the side. Wherever it stands, it either adds nothing, and then drawn in full it would
// have put no command on the screen, or it adds exactly what it adds drawn in full.
TEST_F(ViewTest, AFigureOffScreenAddsNothingAndOnePartlyOnScreenIsDrawnWhole) {
    struct Case {
        const char* name;
        bool held;
        bool target;
        const char* state;
        bool jumping;
        bool lowCamera;
        glm::vec3 euler{0.0f};  // the figure turned, so its height lies across an edge
    };
    const Case cases[] = {
        {"standing", false, false, "idle", false, false},
        {"held", true, false, "idle", false, false},
        {"crowned target", false, true, "idle", false, false},
        {"jumping target", false, true, "running", true, false},
        {"walking", false, false, "walking", false, false},
        {"standing, seen from the side", false, false, "idle", false, true},
        {"held, seen from the side", true, false, "idle", false, true},
        {"jumping target, seen from the side", false, true, "running", true, true},
        {"crowned target lying on its side", false, true, "idle", false, false, {0.0f, 0.0f, 90.0f}},
        {"jumping target lying on its other side", false, true, "running", true, false, {0.0f, 0.0f, -90.0f}},
        {"held, tipped toward the camera", true, false, "idle", false, true, {-90.0f, 0.0f, 0.0f}},
    };
    const glm::vec2 screen(static_cast<float>(engine->ScreenWidth()), static_cast<float>(engine->ScreenHeight()));
    // Across the sides at three depths, from behind the camera to far away, and (raised or
    // sunk) across the top and bottom.
    std::vector<glm::vec3> places;
    for (float z : {-2.0f, 6.0f, 30.0f}) {
        for (float x = -40.0f; x <= 40.0f; x += 0.1f) places.push_back({x, 0.0f, z});
    }
    for (float z = -16.0f; z <= 90.0f; z += 0.1f) places.push_back({0.0f, 0.0f, z});
    for (float y = -16.0f; y <= 16.0f; y += 0.1f) places.push_back({0.0f, y, 6.0f});

    for (const Case& c : cases) {
        camera->GetTransform().SetPosition(c.lowCamera ? glm::vec3(0.0f, 1.2f, -8.0f) : glm::vec3(0.0f, 14.0f, -9.0f));
        camera->GetTransform().LookAt(c.lowCamera ? glm::vec3(0.0f, 1.0f, 6.0f) : glm::vec3(0.0f, 0.0f, 1.0f));
        Veltrasko::Stickman& stickman = MakeStickman(StickmanColor::Yellow, {0, 0, 2}, c.target);
        stickman.GetAnimationController()->SetTrigger(c.state);
        stickman.GetAnimationController()->SetBool("jumping", c.jumping);
        stickman.selected = c.held;
        stickman.GetTransform().SetEulerAngles(c.euler);
        Frames(10);
        auto& view = *stickman.GetComponent<Veltrasko::StickmanView>();
        int culled = 0, straddling = 0, inside = 0;
        for (const glm::vec3& place : places) {
            stickman.GetTransform().SetPosition(place);
            view.cullOffScreen = true;
            const DrawList drawn = DrawOf(stickman);
            view.cullOffScreen = false;
            const DrawList whole = DrawOf(stickman);
            const auto onScreen =
                std::count_if(whole.Commands().begin(), whole.Commands().end(),
                              [&](const DrawCommand& command) { return TouchesScreen(command, screen); });
            if (drawn.Size() == 0) {
                ++culled;
                // Not even a soft edge of it reaches the screen.
                const bool nearScreen =
                    std::any_of(whole.Commands().begin(), whole.Commands().end(),
                                [&](const DrawCommand& command) { return TouchesScreen(command, screen, 1.5f); });
                ASSERT_FALSE(nearScreen) << c.name << " at " << place.x << ", " << place.y << ", " << place.z
                                         << " is culled with a command on screen";
            } else {
                ASSERT_TRUE(SameCommands(drawn, whole))
                    << c.name << " at " << place.x << ", " << place.y << ", " << place.z;
                if (onScreen > 0 && onScreen < static_cast<long>(whole.Size())) ++straddling;
                if (onScreen == static_cast<long>(whole.Size())) ++inside;
            }
        }
        // The sweep saw all three: out of sight, across an edge, wholly in.
        EXPECT_GT(culled, 100) << c.name;
        EXPECT_GT(straddling, 8) << c.name;
        EXPECT_GT(inside, 8) << c.name;
        engine::Destroy(&stickman.GetSceneObject());
        Frame();
    }
}
