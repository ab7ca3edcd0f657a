#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ViewTest.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRegistry.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "view/GroundView.h"
#include "view/HudSprites.h"
#include "view/PathView.h"
#include "view/SpawnPadView.h"
#include "view/SplashView.h"
#include "view/WorldProjection.h"

using engine::DrawCommand;
using engine::DrawList;

namespace {

// The droplets: every circle of the splash, with its alpha and distance from the centre.
struct Droplets {
    size_t count = 0;
    float alpha = 0.0f;
    float reach = 0.0f;
};

Droplets DropletsOf(const DrawList& list, glm::vec2 center) {
    Droplets droplets;
    for (const DrawCommand& command : list.Commands()) {
        if (command.kind != DrawCommand::Kind::Circle) continue;
        ++droplets.count;
        // Alpha and reach are separate maxima, so they may come from different droplets. A list
        // without circles leaves everything at 0.
        droplets.alpha = std::max(droplets.alpha, command.color.a);
        droplets.reach = std::max(droplets.reach, glm::distance(command.a, center));
    }
    return droplets;
}

// A queue on `object` along a spline through `points`, a slot every 3 world units, its path built.
engine::SplinePath& QueueOnPath(engine::SceneObject& object, const std::vector<glm::vec3>& points) {
    auto& spline = engine::SceneObject::Create("Spline", &object.GetTransform())->AddComponent<engine::SplinePath>();
    spline.SetPoints(points);
    auto& queue = object.AddComponent<Veltrasko::LevelController>();
    queue.splineComputer = &spline;
    queue.spacing = 3.0f;
    queue.pathPointTemplate =
        engine::Template("PathPoint", [](engine::SceneObject& root) { root.AddComponent<Veltrasko::PathPoint>(); });
    queue.CreatePath();
    return spline;
}

}  // namespace

// ---- Splash ----------------------------------------------------------------------

TEST_F(ViewTest, ASplashSpreadsAndFadesOverItsBurst) {
    engine::SceneObject* object = engine::SceneObject::Create("Splash");
    object->GetTransform().SetPosition({0, 0, 2});
    auto& burst = object->AddComponent<engine::ParticleEffect>();
    burst.duration = 1.0f;
    burst.count = 12;
    auto& view = object->AddComponent<Veltrasko::SplashView>();
    // The burst's world position is projected to the screen, because droplets are drawn in screen
    // coordinates and reach is measured there.
    const glm::vec2 center = glm::vec2(camera->WorldToScreen({0, 0, 2}));

    DrawList before;
    view.Draw(before);
    EXPECT_EQ(before.Size(), 0u) << "a burst that never played shows";

    burst.Play();
    struct Sample {
        int frames;  // 1/60 s each, after the previous sample
        Droplets droplets;
    };
    // The counts add up to 6, 24 and 48 frames, which is 0.1, 0.4 and 0.8 s into a burst of 1 s.
    // All three samples therefore fall while it is still playing.
    std::vector<Sample> samples = {{6, {}}, {18, {}}, {24, {}}};
    for (Sample& sample : samples) {
        Frames(sample.frames);
        DrawList list;
        view.Draw(list);
        sample.droplets = DropletsOf(list, center);
        EXPECT_EQ(sample.droplets.count, 12u);
    }
    // Starts at 1 because each sample is compared with the one before it. Fading and spreading
    // must both be strict.
    for (size_t i = 1; i < samples.size(); ++i) {
        EXPECT_LT(samples[i].droplets.alpha, samples[i - 1].droplets.alpha) << "sample " << i;
        EXPECT_GT(samples[i].droplets.reach, samples[i - 1].droplets.reach) << "sample " << i;
    }

    // 68 frames in total are about 1.13 s, just past the duration of 1 s.
    Frames(20);
    DrawList after;
    view.Draw(after);
    EXPECT_EQ(after.Size(), 0u) << "the splash outlives its burst";
}

// ---- Ground, path and pads ---------------------------------------------------------

TEST_F(ViewTest, ThePathHasAMarkerOnEverySlotAndPadsAndGroundStayUnderTheFigures) {
    engine::SceneObject* queueObject = engine::SceneObject::Create("Queue");
    QueueOnPath(*queueObject, {{-4, 0, 0}, {0, 0, 2}, {4, 0, 6}});
    auto& queue = *queueObject->GetComponent<Veltrasko::LevelController>();
    ASSERT_GE(queue.Slots().size(), 3u);
    ASSERT_GE(queue.PathPoints().size(), 3u);
    auto& path = queueObject->AddComponent<Veltrasko::PathView>();
    DrawList pathList;
    path.Draw(pathList);
    const auto markers = std::count_if(
        pathList.Commands().begin(), pathList.Commands().end(),
        [&](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Polygon && c.color == path.markerColor; });
    EXPECT_EQ(markers, static_cast<std::ptrdiff_t>(queue.Slots().size()));
    // A segment nearer the camera is drawn wider.
    std::vector<float> trackWidths;
    for (const DrawCommand& command : pathList.Commands()) {
        if (command.kind == DrawCommand::Kind::Line && command.color == path.trackColor)
            trackWidths.push_back(command.thickness);
    }
    ASSERT_EQ(trackWidths.size(), queue.PathPoints().size() - 1);
    EXPECT_GT(trackWidths.front(), trackWidths.back() * 1.05f);

    engine::SceneObject* padObject = engine::SceneObject::Create("SpawnPoint");
    padObject->GetTransform().SetPosition({0, 0, -2});
    auto& pad = padObject->AddComponent<Veltrasko::SpawnPadView>();
    DrawList padList;
    pad.Draw(padList);
    EXPECT_EQ(padList.Size(), 3u);

    engine::SceneObject* groundObject = engine::SceneObject::Create("Ground");
    auto& ground = groundObject->AddComponent<Veltrasko::GroundView>();
    DrawList groundList;
    ground.Draw(groundList);
    EXPECT_GT(groundList.Size(), 0u);

    for (const DrawList* list : {&pathList, &padList, &groundList}) {
        for (const DrawCommand& command : list->Commands()) EXPECT_LT(command.depth, 100.0f);
    }
}

// A ring on the ground (a slot marker, a pad, a ripple) wholly off screen comes back empty, so
// a long path adds nothing for its far slots; one that shows comes back whole. Off screen means
// its points, stroked a ring reach wide, stay clear of every edge.
TEST_F(ViewTest, AGroundRingOffScreenIsEmptyAndOneThatShowsIsWhole) {
    const glm::vec2 screen(static_cast<float>(engine->ScreenWidth()), static_cast<float>(engine->ScreenHeight()));
    const Veltrasko::FrameProjection view(*camera);
    int empty = 0, straddling = 0;
    for (float radius : {0.3f, 1.5f}) {
        for (float z = -14.0f; z <= 80.0f; z += 0.5f) {
            for (float x = -40.0f; x <= 40.0f; x += 0.5f) {
                const std::vector<glm::vec2> ring = Veltrasko::WorldProjection::GroundEllipse({x, 0, z}, radius, 18);
                std::vector<glm::vec2> whole;
                view.GroundEllipse({x, 0, z}, radius, 18, 1.0f, whole);
                if (!ring.empty()) {
                    ASSERT_EQ(ring, whole) << x << ", " << z;
                    const bool allIn = std::all_of(ring.begin(), ring.end(), [&](glm::vec2 p) {
                        return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
                    });
                    if (!allIn) ++straddling;
                    continue;
                }
                ++empty;
                if (whole.empty()) continue;  // behind the camera
                const auto point = view.Project({x, 0, z});
                const float stroke = point ? Veltrasko::WorldProjection::kRingReach * point->pixelsPerUnit : 0.0f;
                for (const glm::vec2& p : whole) {
                    ASSERT_TRUE(p.x < -stroke || p.y < -stroke || p.x > screen.x + stroke || p.y > screen.y + stroke)
                        << "a ring at " << x << ", " << z << " is empty with a point on screen at " << p.x << ", "
                        << p.y;
                }
            }
        }
    }
    EXPECT_GT(empty, 1000);
    EXPECT_GT(straddling, 20);
}

// The ground, the path and the pads are static layers of the draw list: every command carries a
// key, which stays the same while nothing changes and changes with the camera or the content.
TEST_F(ViewTest, GroundPathAndPadsAreStaticLayersWhoseKeysFollowTheCameraAndTheirContent) {
    engine::SceneObject* queueObject = engine::SceneObject::Create("Queue");
    auto& spline = QueueOnPath(*queueObject, {{-4, 0, 0}, {0, 0, 2}, {4, 0, 6}});
    auto& queue = *queueObject->GetComponent<Veltrasko::LevelController>();
    auto& path = queueObject->AddComponent<Veltrasko::PathView>();
    engine::SceneObject* padObject = engine::SceneObject::Create("SpawnPoint");
    padObject->GetTransform().SetPosition({0, 0, -2});
    auto& pad = padObject->AddComponent<Veltrasko::SpawnPadView>();
    auto& ground = engine::SceneObject::Create("Ground")->AddComponent<Veltrasko::GroundView>();
    Veltrasko::Stickman& stickman = MakeStickman(Veltrasko::StickmanColor::Red, {0, 0, 2});
    engine::IDrawable* views[] = {&ground, &path, &pad};

    // Each view's one key, after checking that all its commands carry it and the figure's carry none.
    auto keys = [&] {
        std::vector<uint64_t> found;
        for (engine::IDrawable* view : views) {
            DrawList list;
            view->Draw(list);
            EXPECT_GT(list.Size(), 0u);
            for (const DrawCommand& command : list.Commands()) {
                EXPECT_NE(command.staticLayer, 0u);
                EXPECT_EQ(command.staticLayer, list.Commands().front().staticLayer);
            }
            found.push_back(list.Size() ? list.Commands().front().staticLayer : 0);
        }
        const DrawList figure = DrawOf(stickman);
        for (const DrawCommand& command : figure.Commands()) EXPECT_EQ(command.staticLayer, 0u);
        return found;
    };
    const std::vector<uint64_t> first = keys();
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first[1], first[2]);
    EXPECT_EQ(keys(), first) << "nothing changed, nothing to draw again";

    spline.SetPoints({{-4, 0, 0}, {0, 0, 2}, {4, 0, 7}});
    queue.CreatePath();
    std::vector<uint64_t> moved = keys();
    EXPECT_EQ(moved[0], first[0]) << "the ground does not depend on the path";
    EXPECT_NE(moved[1], first[1]) << "the path changed";
    EXPECT_EQ(moved[2], first[2]);

    camera->GetTransform().SetPosition({0.0f, 14.0f, -9.5f});
    const std::vector<uint64_t> looked = keys();
    for (size_t i = 0; i < looked.size(); ++i) EXPECT_NE(looked[i], moved[i]) << "the camera moved: view " << i;

    engine->SetScreenSize(720, 1280);
    const std::vector<uint64_t> resized = keys();
    EXPECT_NE(resized[0], looked[0]) << "the screen changed size";
}

TEST_F(ViewTest, WorldViewsDrawNothingWithoutACamera) {
    engine::SceneObject* padObject = engine::SceneObject::Create("SpawnPoint");
    auto& pad = padObject->AddComponent<Veltrasko::SpawnPadView>();
    Veltrasko::Stickman& stickman = MakeStickman(Veltrasko::StickmanColor::Red, {0, 0, 2});
    // The camera is switched off after the objects exist, so they are complete and lack only a
    // view of the world. Both draw into one list, and a single size check covers them.
    camera->SetEnabled(false);
    DrawList list;
    pad.Draw(list);
    stickman.GetComponent<Veltrasko::StickmanView>()->Draw(list);
    EXPECT_EQ(list.Size(), 0u);
}

// ---- HUD pictures ----------------------------------------------------------------

TEST(HudSpritesTest, EveryHudPictureIsRegisteredAndStaysInsideItsRect) {
    engine::SpriteRegistry registry;
    Veltrasko::RegisterHudSprites(registry);
    std::vector<std::string> names = {"check", "hand"};
    for (int i = 0; i < 8; ++i) {
        names.push_back("target_" +
                        std::string(Veltrasko::StickmanColorName(static_cast<Veltrasko::StickmanColor>(i))));
    }
    const glm::vec4 rect{100, 200, 120, 120};
    std::vector<std::string> pictures;
    for (const std::string& name : names) {
        DrawList list;
        ASSERT_TRUE(registry.Draw(name, list, rect, engine::Color::White(), 1000)) << name;
        EXPECT_GT(list.Size(), 2u) << name;
        std::string picture;
        for (const DrawCommand& command : list.Commands()) {
            EXPECT_NE(command.kind, DrawCommand::Kind::Sprite) << name << " falls back to a plain box";
            EXPECT_FLOAT_EQ(command.depth, 1000.0f) << name;
            std::vector<glm::vec2> points = command.points;
            if (command.kind == DrawCommand::Kind::Circle || command.kind == DrawCommand::Kind::Line) {
                points.push_back(command.a);
            }
            if (command.kind == DrawCommand::Kind::Line) points.push_back(command.b);
            for (const glm::vec2& p : points) {
                EXPECT_GE(p.x, rect.x - 1) << name;
                EXPECT_LE(p.x, rect.x + rect.z + 1) << name;
                EXPECT_GE(p.y, rect.y - 1) << name;
                EXPECT_LE(p.y, rect.y + rect.w + 1) << name;
            }
            picture += std::to_string(command.color.r) + std::to_string(command.color.g) +
                       std::to_string(command.points.size()) + ";";
        }
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), picture), 0) << name << " looks like another picture";
        pictures.push_back(picture);
    }
}
