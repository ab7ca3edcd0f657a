// How a level fills a phone: on every screen shape the game takes whole, the level's camera frames
// the path, every slot and the spawn pads inside the screen and below the HUD, and the slots stand
// as far apart on screen at a bend as on a straight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "engine/math/SplinePath.h"
#include "engine/render/Camera.h"
#include "puzzle/FixedLevelSource.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/SpawnPointController.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "support/EngineTest.h"

using namespace Veltrasko;

namespace {

struct Aspect {
    const char* name;
    int width, height;
};
// 9:16, 9:19.5, 9:21 phones and a 3:4 tablet.
const Aspect kAspects[] = {{"9:16", 540, 960}, {"9:19.5", 540, 1170}, {"9:21", 540, 1260}, {"3:4", 768, 1024}};

// What a figure standing on a slot takes on the ground and above it, in world units.
constexpr float kFigureHalfWidth = 0.45f;
constexpr float kFigureHeight = 2.0f;
constexpr float kPadRadius = 0.7f;

class LevelFramingTest : public testing_support::EngineTest {
protected:
    // The layout's level screen built for a level of the catalogue, standing after its start.
    engine::SceneObject* Build(const LevelCatalog& catalog, const LevelLayout& layout) {
        managers = PuzzleScene::BuildManagers();
        managers->AddComponent<testing_support::FixedLevelSource>().level = catalog.levels.front().info;
        input = PuzzleScene::BuildInputCanvas();
        screen = engine::Instantiate(LevelScreenTemplate::Make(layout));
        Frames(5);
        return screen;
    }
    // The level screen and its managers gone, for the next one.
    void DestroyScreen() {
        for (engine::SceneObject* object : {screen, input, managers})
            if (object) engine::Destroy(object);
        screen = input = managers = nullptr;
        Frame();
    }
    void TearDown() override {
        DestroyScreen();
        EngineTest::TearDown();
    }

    // The lowest bottom edge of the HUD's bar and the buttons under it, in screen pixels.
    float HudBottom() const {
        float bottom = static_cast<float>(engine->ScreenHeight());
        for (const char* name :
             {"Hud/TopBar", "SettingsCanvas/SettingsGroup/Gear", "SettingsCanvas/SettingsGroup/RestartButton"}) {
            engine::Transform* element = screen->GetTransform().Find(name);
            EXPECT_NE(element, nullptr) << name;
            if (element) bottom = std::min(bottom, element->GetSceneObject().GetUiTransform()->WorldRect().YMin());
        }
        return bottom;
    }

    engine::SceneObject* managers = nullptr;
    engine::SceneObject* input = nullptr;
    engine::SceneObject* screen = nullptr;
};

// Every point of the box a figure standing at `ground` takes on screen lies in the screen, below `top`.
void ExpectStandsOnScreen(const engine::Camera& camera, const glm::vec3& ground, float halfWidth, float top,
                          const std::string& what, float bottom = 0.0f) {
    for (float height : {0.0f, kFigureHeight}) {
        for (const glm::vec2 side : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)}) {
            const glm::vec3 point = ground + glm::vec3(side.x * halfWidth, height, side.y * halfWidth);
            const glm::vec3 pixel = camera.WorldToScreen(point);
            const float width = static_cast<float>(engine::World::Current().ScreenWidth());
            EXPECT_GT(pixel.z, 0.0f) << what;
            EXPECT_GE(pixel.x, 0.0f) << what;
            EXPECT_LE(pixel.x, width) << what;
            EXPECT_GE(pixel.y, bottom) << what << " is under the covered bottom";
            EXPECT_LE(pixel.y, top) << what << " reaches into the HUD";
        }
    }
}

TEST_F(LevelFramingTest, EveryLayoutShowsItsPathSlotsAndPadsBelowTheHudOnEveryScreenShape) {
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    ASSERT_FALSE(catalog.layouts.empty());
    for (const auto& [name, layout] : catalog.layouts) {
        for (const Aspect& aspect : kAspects) {
            SCOPED_TRACE(name + " at " + aspect.name);
            engine->SetScreenSize(aspect.width, aspect.height);
            Build(catalog, layout);
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const float top = HudBottom();
            // The HUD keeps most of the screen free for the level.
            EXPECT_LT(static_cast<float>(aspect.height) - top, 0.35f * static_cast<float>(aspect.height));

            const LevelController* queue = screen->GetComponentInChildren<LevelController>();
            ASSERT_NE(queue, nullptr);
            ASSERT_FALSE(queue->Slots().empty());
            for (size_t i = 0; i < queue->Slots().size(); ++i) {
                ExpectStandsOnScreen(*camera, queue->Slots()[i]->GetTransform().Position(), kFigureHalfWidth, top,
                                     "slot " + std::to_string(i));
            }
            const auto* spline = screen->GetComponentInChildren<engine::SplinePath>();
            ASSERT_NE(spline, nullptr);
            for (int i = 0; i <= 100; ++i) {
                const glm::vec3 pixel = camera->WorldToScreen(spline->EvaluatePosition(i / 100.0));
                EXPECT_TRUE(pixel.x >= 0 && pixel.x <= aspect.width && pixel.y >= 0 && pixel.y <= top)
                    << "path at " << i << "%: " << pixel.x << ", " << pixel.y;
            }
            const auto* spawner = screen->GetComponentInChildren<SpawnPointController>();
            ASSERT_NE(spawner, nullptr);
            for (size_t i = 0; i < spawner->spawnPoints.size(); ++i) {
                ExpectStandsOnScreen(*camera, spawner->spawnPoints[i]->GetTransform().Position(), kPadRadius, top,
                                     "spawn pad " + std::to_string(i));
            }

            // The level fills the room it has: across the whole width, or down the whole height.
            float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
            auto extend = [&](const glm::vec3& world) {
                const glm::vec3 pixel = camera->WorldToScreen(world);
                left = std::min(left, pixel.x);
                right = std::max(right, pixel.x);
                low = std::min(low, pixel.y);
                high = std::max(high, pixel.y);
            };
            // Where the figures stand, and their heads (nearer the camera, so spread a little wider).
            for (float height : {0.0f, kFigureHeight}) {
                const glm::vec3 up(0.0f, height, 0.0f);
                for (const auto& slot : queue->Slots()) extend(slot->GetTransform().Position() + up);
                for (const auto& point : spawner->spawnPoints) extend(point->GetTransform().Position() + up);
            }
            // (the framing keeps a margin and the reach of a figure past the outermost slots and pads)
            const bool fillsWidth = right - left > 0.7f * static_cast<float>(aspect.width);
            const bool fillsHeight = high - low > 0.7f * top;
            EXPECT_TRUE(fillsWidth || fillsHeight)
                << "across " << right - left << " of " << aspect.width << ", down " << high - low << " of " << top;
            DestroyScreen();
        }
    }
}

TEST_F(LevelFramingTest, AScreenThatChangesShapeIsFramedAgain) {
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    engine->SetScreenSize(768, 1024);
    Build(catalog, *catalog.FindLayout("default"));
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 onTablet = camera->GetTransform().Position();
    // Turned into a tall phone's window: the width now decides, and the camera backs away.
    engine->SetScreenSize(540, 1260);
    Frame();
    EXPECT_GT(glm::distance(camera->GetTransform().Position(), onTablet), 0.5f);
    const float top = HudBottom();
    const LevelController* queue = screen->GetComponentInChildren<LevelController>();
    ASSERT_NE(queue, nullptr);
    for (size_t i = 0; i < queue->Slots().size(); ++i) {
        ExpectStandsOnScreen(*camera, queue->Slots()[i]->GetTransform().Position(), kFigureHalfWidth, top,
                             "slot " + std::to_string(i));
    }
}

// A banner over the bottom of the screen: the level moves up above it, and back when it goes.
TEST_F(LevelFramingTest, TheLevelStandsAboveWhatCoversTheBottomOfTheScreen) {
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    for (const Aspect& aspect : kAspects) {
        SCOPED_TRACE(aspect.name);
        engine->SetScreenSize(aspect.width, aspect.height);
        Build(catalog, *catalog.FindLayout("default"));
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 uncovered = camera->GetTransform().Position();
        const float banner = 0.1f * static_cast<float>(aspect.height);
        engine->SetCoveredBottom(banner);
        Frame();
        const float top = HudBottom();
        const auto* spawner = screen->GetComponentInChildren<SpawnPointController>();
        ASSERT_NE(spawner, nullptr);
        for (size_t i = 0; i < spawner->spawnPoints.size(); ++i) {
            ExpectStandsOnScreen(*camera, spawner->spawnPoints[i]->GetTransform().Position(), kPadRadius, top,
                                 "spawn pad " + std::to_string(i), banner);
        }
        const LevelController* queue = screen->GetComponentInChildren<LevelController>();
        ASSERT_NE(queue, nullptr);
        for (size_t i = 0; i < queue->Slots().size(); ++i) {
            ExpectStandsOnScreen(*camera, queue->Slots()[i]->GetTransform().Position(), kFigureHalfWidth, top,
                                 "slot " + std::to_string(i), banner);
        }
        engine->SetCoveredBottom(0.0f);
        Frame();
        EXPECT_LT(glm::distance(camera->GetTransform().Position(), uncovered), 1e-3f);
        DestroyScreen();
    }
}

// Neighbouring slots, on screen, over the pixels one world unit spans where they stand: one
// spacing on a straight across the screen, and no less (nor much more) where the path bends away
// into the depth, where slots spaced evenly in the world look crowded.
TEST_F(LevelFramingTest, NeighbouringSlotsKeepTheirSpacingOnScreenAtTheBends) {
    const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
    ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    constexpr float kBound = 0.12f;
    for (const auto& [name, layout] : catalog.layouts) {
        for (const Aspect& aspect : kAspects) {
            SCOPED_TRACE(name + " at " + aspect.name);
            engine->SetScreenSize(aspect.width, aspect.height);
            Build(catalog, layout);
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const LevelController* queue = screen->GetComponentInChildren<LevelController>();
            ASSERT_NE(queue, nullptr);
            const auto& slots = queue->Slots();
            const float focal = 0.5f * static_cast<float>(aspect.height) / camera->HalfHeightAtUnitDepth();
            std::vector<float> seen;
            for (size_t i = 1; i < slots.size(); ++i) {
                const glm::vec3 a = camera->WorldToScreen(slots[i - 1]->GetTransform().Position());
                const glm::vec3 b = camera->WorldToScreen(slots[i]->GetTransform().Position());
                const float pixelsPerUnit = 0.5f * (focal / a.z + focal / b.z);
                seen.push_back(glm::distance(glm::vec2(a), glm::vec2(b)) / pixelsPerUnit / layout.path.spacing);
            }
            // Most neighbours stand on straights: the middle value is the straight-line spacing.
            std::vector<float> sorted = seen;
            std::sort(sorted.begin(), sorted.end());
            const float straight = sorted[sorted.size() / 2];
            EXPECT_GT(straight, 0.8f) << "the slots are squeezed together everywhere";
            for (size_t i = 0; i < seen.size(); ++i) {
                EXPECT_GT(seen[i], straight * (1.0f - kBound)) << "slots " << i << " and " << i + 1 << " crowd";
                EXPECT_LT(seen[i], straight * (1.0f + kBound)) << "slots " << i << " and " << i + 1 << " part";
            }
            DestroyScreen();
        }
    }
}

}  // namespace
