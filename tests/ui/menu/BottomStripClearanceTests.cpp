#include "ui/menu/BottomStripClearance.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace {

// A menu filling its canvas, with a strip of a height the test sets drawn over its bottom.
class BottomStripClearanceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject* canvasObject = engine::SceneObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::SceneObject* menu = engine::SceneObject::CreateUI("Menu", &canvasObject->GetTransform());
        rect = menu->GetUiTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        clearance = &menu->AddComponent<Veltrasko::BottomStripClearance>();
        clearance->stripHeight = [this] { return strip; };
        Frame();
        full = rect->WorldRect();
    }
    engine::UiTransform* rect = nullptr;
    Veltrasko::BottomStripClearance* clearance = nullptr;
    float strip = 0.0f;
    engine::Rect full;
};

TEST_F(BottomStripClearanceTest, TheBottomEdgeStandsClearOfTheStripAndComesBackWhenItGoes) {
    struct Step {
        float strip;
        float cleared;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Step> steps = {{180, 180}, {180, 180}, {90, 90}, {0, 0}, {-20, 0}, {nan, 0}, {180, 180}, {0, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.strip);
        strip = step.strip;
        Frame();
        EXPECT_FLOAT_EQ(clearance->Cleared(), step.cleared);
        // Laid out in the canvas's units, y up: the bottom edge rises by the strip, the top stays.
        const engine::Rect now = rect->WorldRect();
        EXPECT_NEAR(now.YMin(), full.YMin() + step.cleared, 0.01f);
        EXPECT_NEAR(now.YMax(), full.YMax(), 0.01f);
        EXPECT_NEAR(now.XMin(), full.XMin(), 0.01f);
        EXPECT_NEAR(now.XMax(), full.XMax(), 0.01f);
    }
}

}  // namespace
