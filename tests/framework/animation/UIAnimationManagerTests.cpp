#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/math/Easing.h"
#include "framework/animation/UIAnimationManager.h"
#include "support/EngineTest.h"
#include "support/VectorExpectations.h"

using engine::SceneObject;
using testing_support::ExpectNear;
using Veltrasko::UIAnimationManager;

namespace {

class UIAnimationManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = &SceneObject::Create("Managers")->AddComponent<UIAnimationManager>();
        button = SceneObject::CreateUI("Button");
        // With z unlike x and y, a peak that multiplies (2 to 3, 1 to 1.5) can be told from one
        // that adds the same amount to all three.
        button->GetTransform().SetLocalScale({2, 2, 1});
    }

    glm::vec3 Scale() const { return button->GetTransform().LocalScale(); }

    UIAnimationManager* manager = nullptr;
    SceneObject* button = nullptr;
};

TEST_F(UIAnimationManagerTest, PulseGrowsByTheOffsetAtHalfTimeAndReturns) {
    manager->AnimationScale(button->GetTransform(), 1.5f, 0.4f, engine::Ease::Linear);
    EXPECT_EQ(manager->ActivePulses(), 1);
    Frames(6);
    // After 6 of the 12 growing frames x is halfway from 2 to 3 and z halfway from 1 to 1.5.
    ExpectNear(Scale(), {2.5f, 2.5f, 1.25f}, 1e-3f);
    Frames(6);
    ExpectNear(Scale(), {3, 3, 1.5f}, 1e-3f);
    Frames(12);
    ExpectNear(Scale(), {2, 2, 1}, 1e-3f);
    EXPECT_EQ(manager->ActivePulses(), 0) << "the resting scale is forgotten once the pulse ends";

    button->GetTransform().SetLocalScale({1, 1, 1});
    manager->AnimationScale(button->GetTransform(), 2.0f, 0.4f, engine::Ease::Linear);
    Frames(12);
    ExpectNear(Scale(), {2, 2, 2}, 1e-3f, "a later pulse rests on the scale of its own start");
}

TEST_F(UIAnimationManagerTest, PulseStartedAgainMidwayReturnsToTheOriginalRestingScale) {
    manager->AnimationScale(button->GetTransform(), 1.5f, 0.4f, engine::Ease::OutQuad);
    Frames(9);  // grown, on the way back
    manager->AnimationScale(button->GetTransform(), 1.5f, 0.4f, engine::Ease::OutQuad);
    EXPECT_EQ(manager->ActivePulses(), 1);
    // Were the scale at the restart, which is above 2, taken as the resting one, this peak would
    // pass 3.
    Frames(12);
    ExpectNear(Scale(), {3, 3, 1.5f}, 1e-3f, "the peak is measured from the resting scale");
    Frames(12);
    ExpectNear(Scale(), {2, 2, 1}, 1e-3f);
}

TEST_F(UIAnimationManagerTest, DestroyedTargetIsForgotten) {
    manager->AnimationScale(button->GetTransform(), 1.5f, 0.4f, engine::Ease::Linear);
    Frames(3);
    engine::Destroy(button);
    // The object goes at the frame's end, so a frame must pass before the count is checked.
    Frame();
    EXPECT_EQ(manager->ActivePulses(), 0);
    Frames(30);  // nothing writes to the gone target
}

TEST_F(UIAnimationManagerTest, MovesTweenLocalAndAnchoredY) {
    SceneObject* plain = SceneObject::Create("Plain");
    plain->GetTransform().SetLocalPosition({4, 1, 0});
    button->GetUiTransform()->SetAnchoredPosition({7, 0});

    manager->AnimationMoveY(plain->GetTransform(), 11, 0.5f, engine::Ease::Linear);
    manager->AnimationRectMoveY(*button->GetUiTransform(), -20, 0.5f, engine::Ease::Linear);
    Frames(15);
    // Halfway through 30 frames y is at 6 between 1 and 11, and the anchored y at -10 between 0
    // and -20.
    ExpectNear(plain->GetTransform().LocalPosition(), {4, 6, 0}, 1e-3f);
    EXPECT_NEAR(button->GetUiTransform()->AnchoredPosition().y, -10, 1e-3f);
    Frames(15);
    ExpectNear(plain->GetTransform().LocalPosition(), {4, 11, 0}, 1e-3f);
    EXPECT_NEAR(button->GetUiTransform()->AnchoredPosition().y, -20, 1e-3f);
    EXPECT_FLOAT_EQ(button->GetUiTransform()->AnchoredPosition().x, 7);
}

}  // namespace
