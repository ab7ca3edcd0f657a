#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "framework/animation/UIAnimationManager.h"
#include "scenes/UiBuilder.h"
#include "support/UiTestScene.h"

using namespace Veltrasko;

namespace {

// Buttons on a full-screen canvas with the pulse manager, pressed through the pointer events.
class UiBuilderButtonTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject::Create("Managers")->AddComponent<UIAnimationManager>();
        canvas = &MakeCanvas("Canvas").GetSceneObject();
    }

    engine::SceneObject* canvas = nullptr;
};

struct PulseCase {
    const char* name;
    glm::vec2 anchor;
    glm::vec2 position;
};

// What a player sees: the pressed button shrinks about its own centre and comes back to the
// rectangle it had, wherever it is anchored.
TEST_F(UiBuilderButtonTest, APressedButtonPulsesAboutItsCentreAndStaysWhereItWasBuilt) {
    const std::vector<PulseCase> cases = {
        {"bottom left", {0, 0}, {60, 80}}, {"bottom right", {1, 0}, {-60, 80}}, {"top left", {0, 1}, {60, -80}},
        {"top right", {1, 1}, {-60, -80}}, {"centre", {0.5f, 0.5f}, {0, 0}},
    };
    for (const PulseCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* element =
            UiBuilder::Element(c.name, &canvas->GetTransform(), c.anchor, c.position, {390, 160});
        const engine::Rect placed = element->GetUiTransform()->WorldRect();
        int clicks = 0;
        UiBuilder::Button(*element, "PLAY", [&] { ++clicks; });
        const engine::Rect rest = element->GetUiTransform()->WorldRect();
        EXPECT_NEAR(rest.x, placed.x, 1e-3f);
        EXPECT_NEAR(rest.y, placed.y, 1e-3f);
        EXPECT_NEAR(rest.width, placed.width, 1e-3f);
        EXPECT_NEAR(rest.height, placed.height, 1e-3f);

        Tap(0, rest.Center());
        EXPECT_EQ(clicks, 1);
        float narrowest = rest.width;
        float drift = 0;  // furthest the centre got from where it rests
        for (int frame = 0; frame < 12; ++frame) {
            Frame();
            const engine::Rect now = element->GetUiTransform()->WorldRect();
            drift = std::max(drift, glm::length(now.Center() - rest.Center()));
            narrowest = std::min(narrowest, now.width);
        }
        EXPECT_LT(narrowest, rest.width * 0.95f) << "the press pulsed the button";
        EXPECT_NEAR(drift, 0, 1e-3f);
        const engine::Rect after = element->GetUiTransform()->WorldRect();
        EXPECT_NEAR(after.x, rest.x, 1e-3f);
        EXPECT_NEAR(after.width, rest.width, 1e-3f);
    }
}

}  // namespace
