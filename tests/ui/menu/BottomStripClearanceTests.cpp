#include "ui/menu/BottomStripClearance.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace {

// A menu filling its canvas, with a strip of a height the test sets covering the screen's bottom.
class BottomStripClearanceTest : public testing_support::EngineTest {
protected:
    void Build() {
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::SceneObject* menu = engine::SceneObject::CreateUI("Menu", &canvasObject->GetTransform());
        rect = menu->GetUiTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        clearance = &menu->AddComponent<Veltrasko::BottomStripClearance>();
        Frame();
        full = rect->WorldRect();
    }
    engine::UiTransform* rect = nullptr;
    Veltrasko::BottomStripClearance* clearance = nullptr;
    engine::Rect full;
};

TEST_F(BottomStripClearanceTest, TheBottomEdgeStandsClearOfTheStripAndComesBackWhenItGoes) {
    struct Step {
        float coveredPixels;
        float clearedPixels;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Step> steps = {{180, 180}, {180, 180}, {90, 90}, {0, 0}, {-20, 0}, {nan, 0}, {180, 180}, {0, 0}};
    // On the reference screen a canvas unit is a pixel; on a half-size one it is half a pixel.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        SCOPED_TRACE(screen.x);
        engine->SetScreenSize(screen.x, screen.y);
        Build();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.coveredPixels);
            engine->SetCoveredBottom(step.coveredPixels);
            Frame();
            // World rectangles are in pixels, y up: the bottom edge rises by the strip, the top stays.
            const engine::Rect now = rect->WorldRect();
            EXPECT_NEAR(now.YMin(), full.YMin() + step.clearedPixels, 0.05f);
            EXPECT_NEAR(now.YMax(), full.YMax(), 0.05f);
            EXPECT_NEAR(now.XMin(), full.XMin(), 0.05f);
            EXPECT_NEAR(now.XMax(), full.XMax(), 0.05f);
        }
    }
}

}  // namespace
