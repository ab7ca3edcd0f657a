#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Control.h"
#include "engine/ui/Image.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// The cases fill this by position, so the order of the fields matters. {} adds no group at all,
// while {true} adds one with neutral values.
struct GroupSetup {
    bool present = false;
    bool enabled = true;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointers = true;
    bool ignoreParentGroups = false;
};

// The last three fields are the expected results for the element, before its image's own alpha is
// counted.
struct GroupCase {
    const char* name;
    GroupSetup outer;  // on the panel
    GroupSetup inner;  // on the element itself
    float alpha;
    bool interactable;
    bool blocks;
};

class CanvasGroupTest : public ui_test::UiTest {
protected:
    static void Apply(SceneObject& object, const GroupSetup& setup) {
        if (!setup.present) return;
        auto& group = object.AddComponent<CanvasGroup>();
        group.alpha = setup.alpha;
        group.interactable = setup.interactable;
        group.blocksPointers = setup.blocksPointers;
        group.ignoreParentGroups = setup.ignoreParentGroups;
        // A disabled group keeps the values set above, so a case can show that they are ignored.
        group.SetEnabled(setup.enabled);
    }
};

TEST_F(CanvasGroupTest, EffectiveValuesCombineNestedGroups) {
    const GroupCase cases[] = {
        {"no groups", {}, {}, 1.0f, true, true},
        {"alphas multiply", {true, true, 0.5f}, {true, true, 0.5f}, 0.25f, true, true},
        {"outer not interactable", {true, true, 0.8f, false}, {true, true, 0.5f}, 0.4f, false, true},
        {"outer lets rays through", {true, true, 1.0f, true, false}, {true}, 1.0f, true, false},
        {"inner lets rays through", {true}, {true, true, 1.0f, true, false}, 1.0f, true, false},
        {"inner ignores parents",
         {true, true, 0.2f, false, false},
         {true, true, 0.5f, true, true, true},
         0.5f,
         true,
         true},
        {"ignoring parents keeps its own flags",
         {true, true, 0.2f},
         {true, true, 0.5f, false, false, true},
         0.5f,
         false,
         false},
        {"disabled group counts for nothing", {true, false, 0.0f, false, false}, {true, true, 0.5f}, 0.5f, true, true},
        {"alpha clamped", {true, true, 0.5f}, {true, true, 2.0f}, 0.5f, true, true},
    };
    Canvas& canvas = MakeCanvas("canvas");
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas root itself carries a group above the outer one that the
        // ignoring case must skip as well.
        SceneObject* top = Place("top", canvas.GetSceneObject(), {0, 0}, {500, 500});
        auto& topGroup = top->AddComponent<CanvasGroup>();
        topGroup.alpha = c.inner.ignoreParentGroups ? 0.1f : 1.0f;
        SceneObject* panel = Place("panel", *top, {0, 0}, {400, 400});
        SceneObject* element = Place("element", *panel, {0, 0}, {100, 100});
        Apply(*panel, c.outer);
        Apply(*element, c.inner);
        auto& image = element->AddComponent<Image>();
        image.SetColor(Color(1, 1, 1, 0.5f));
        auto& control = element->AddComponent<Control>();

        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(*element), c.alpha, 1e-6f);
        EXPECT_EQ(CanvasGroup::EffectiveInteractable(*element), c.interactable);
        EXPECT_EQ(CanvasGroup::EffectiveBlocksPointers(*element), c.blocks);
        EXPECT_NEAR(image.EffectiveAlpha(), 0.5f * c.alpha, 1e-6f);
        EXPECT_EQ(control.IsInteractable(), c.interactable);
        EXPECT_EQ(control.CurrentState(), c.interactable ? ControlState::Normal : ControlState::Disabled);
        // Whether a tap reaches it follows the blocking flag.
        EXPECT_EQ(Pointers().TopmostAt({50, 50}) == element, c.blocks);

        Destroy(top);
        Frame();
    }
}

}  // namespace
