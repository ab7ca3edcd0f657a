#include "engine/ui/ScreenBottomCover.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace {

using ScreenBottomCoverTest = testing_support::EngineTest;

// A strip 180 reference units tall along the bottom of a half-size screen covers 90 pixels,
// while it is there.
TEST_F(ScreenBottomCoverTest, AStripAlongTheBottomCoversItsHeightInPixelsWhileItIsThere) {
    engine->SetScreenSize(540, 960);
    engine::SceneObject* canvas = engine::SceneObject::CreateUI("Layer");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* strip = engine::SceneObject::CreateUI("Banner", &canvas->GetTransform());
    engine::UiTransform* rect = strip->GetUiTransform();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({0, 180});
    strip->AddComponent<engine::ScreenBottomCover>();
    Frame();
    EXPECT_NEAR(engine->CoveredBottom(), 90.0f, 0.05f);
    strip->SetActive(false);
    EXPECT_EQ(engine->CoveredBottom(), 0.0f);
    strip->SetActive(true);
    Frame();
    EXPECT_NEAR(engine->CoveredBottom(), 90.0f, 0.05f);
    engine::Destroy(strip);
    Frame();
    EXPECT_EQ(engine->CoveredBottom(), 0.0f);
}

}  // namespace
