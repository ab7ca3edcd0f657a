#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HighlightMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/tutorial/TutorialEvents.h"
#include "flow/tutorial/TutorialModel.h"
#include "flow/tutorial/TutorialPopup.h"
#include "framework/EventManager.h"
#include "framework/popups/PopupManager.h"
#include "support/UiTestScene.h"

namespace {

using Veltrasko::TutorialModel;
using Veltrasko::TutorialPopup;
using Name = TutorialModel::TutorialName;

constexpr int kAnimFrames = 10;  // the popup fades over 0.15 s

// The popup "tutorial" as a scene would author it: a full-screen veil that is also the overlay
// button, the message box with its text, the arrow, the explanation box; beside it, on the same
// canvas, a button the tutorial points at.
class TutorialPopupTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        popups = &engine::SceneObject::Create("Popups")->AddComponent<Veltrasko::PopupManager>();
        canvas = &MakeCanvas("Canvas").GetSceneObject();
        target = &MakeButton("Play", *canvas, {400, 800}, {200, 100}).GetSceneObject();

        engine::SceneObject* root = Stretched("Tutorial", *canvas);
        root->AddComponent<engine::CanvasGroup>();
        engine::SceneObject* veil = Stretched("Veil", *root);
        auto& highlight = veil->AddComponent<engine::HighlightMask>();
        auto& over = veil->AddComponent<engine::Button>();
        engine::SceneObject* message = Place("Message", *root, {100, 100}, {400, 120});
        auto& text = message->AddComponent<engine::Text>();
        engine::SceneObject* arrowObject = Place("Arrow", *root, {0, 0}, {80, 80});
        auto& arrowImage = arrowObject->AddComponent<engine::Image>();
        engine::SceneObject* explanation = Place("Explanation", *root, {140, 900}, {800, 300});
        auto& explanationText =
            Place("ExplanationText", *explanation, {0, 0}, {800, 300})->AddComponent<engine::Text>();
        zero = Place("Zero", *root, {0, 0}, {10, 10});

        root->SetActive(false);
        popup = &root->AddComponent<TutorialPopup>();
        popup->animDuration = 0.15f;
        // The box that scales in; the message and the arrow are placed in screen space beside it.
        popup->animContainer = explanation->GetUiTransform();
        popup->mask = &highlight;
        popup->overBtn = &over;
        popup->txt = &text;
        popup->messageContainer = message->GetUiTransform();
        popup->arrow = &arrowImage;
        popup->explanationContainer = explanation;
        popup->txtExplanation = &explanationText;
        popup->zeroCanvas = zero;
        root->SetActive(true);
        popups->Register(TutorialPopup::kPopupId, *popup);

        listening.Add(Veltrasko::OnTutorialCompleted(
            nullptr, [this](const std::string& step) { completed.push_back(step.empty() ? "<empty>" : step); }));
        Frame();
    }

    static engine::SceneObject* Stretched(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name, &parent.GetTransform());
        object->GetUiTransform()->SetAnchors({0, 0}, {1, 1});
        object->GetUiTransform()->SetSizeDelta({0, 0});
        return object;
    }
    static glm::vec2 Center(const engine::SceneObject& object) {
        const engine::Rect rect = const_cast<engine::SceneObject&>(object).GetUiTransform()->WorldRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    static glm::vec2 At(const engine::SceneObject& object) { return glm::vec2(object.GetTransform().Position()); }
    bool Visible(const engine::SceneObject& object) const { return object.ActiveInHierarchy(); }
    bool PopupShown() const { return popup->GetSceneObject().ActiveInHierarchy(); }

    void Open(std::vector<TutorialModel> steps) {
        popups->Show(TutorialPopup::kPopupId, Veltrasko::PopupData{steps});
        Frames(kAnimFrames);
    }

    Veltrasko::PopupManager* popups = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* zero = nullptr;
    TutorialPopup* popup = nullptr;
    std::vector<std::string> completed;
};

TEST_F(TutorialPopupTest, HiddenUntilPlayed) {
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(popup->state, Veltrasko::Popup::State::Hidden);
}

TEST_F(TutorialPopupTest, AHighlightStepCutsTheTargetOutAndPointsTheArrowAtIt) {
    TutorialPopup::PlayTutorials({target}, {Name::Tutorial1});
    Frames(kAnimFrames);
    ASSERT_TRUE(PopupShown());

    const glm::vec2 center = Center(*target);
    // The veil is over the screen with a hole around the target: a tap there reaches the target.
    const auto hole = popup->mask->HoleRect();
    ASSERT_TRUE(hole.has_value());
    EXPECT_TRUE(hole->Contains(center));
    EXPECT_FALSE(popup->mask->HitTest(center));
    EXPECT_TRUE(popup->mask->HitTest({100, 1700}));
    EXPECT_FALSE(Visible(*zero));
    EXPECT_FALSE(Visible(*popup->explanationContainer));

    EXPECT_TRUE(Visible(popup->messageContainer->GetSceneObject()));
    EXPECT_EQ(popup->txt->text, "TUTORIAL 1 COMPLETED");
    ASSERT_TRUE(Visible(popup->arrow->GetSceneObject()));
    EXPECT_EQ(popup->arrow->sprite, popup->arrowSpriteBotLeft);
    const glm::vec2 arrowAt = At(popup->arrow->GetSceneObject());
    EXPECT_NEAR(arrowAt.x, At(*target).x + 0.25f * popup->distanceUnit, 0.01f);
    EXPECT_NEAR(arrowAt.y, At(*target).y - 0.3f * popup->distanceUnit, 0.01f);

    Tap(1, center);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play"})) << "the hole lets the tap through";
    EXPECT_TRUE(completed.empty());
}

TEST_F(TutorialPopupTest, TappingTheVeilFinishesTheStepAndHidesTheOverlay) {
    TutorialPopup::PlayTutorials({target, target}, {Name::Tutorial2, Name::Tutorial3});
    Frames(kAnimFrames);
    EXPECT_EQ(popup->currentIndex, 1);
    EXPECT_EQ(popup->txt->text, "TUTORIAL 2 COMPLETED") << "only the first step is played";

    Tap(1, {100, 1700});
    EXPECT_EQ(completed, (std::vector<std::string>{"Tutorial2"}));
    EXPECT_TRUE(clicked.empty());
    Frames(kAnimFrames);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(popup->currentIndex, 0);
    EXPECT_TRUE(popup->tutorialModels.empty());
}

TEST_F(TutorialPopupTest, AnExplainStepShowsOnlyTheExplanation) {
    TutorialModel step;
    step.type = TutorialModel::Type::explain;
    step.text = "Drop a stickman between two of its colour";
    Open({step});
    EXPECT_FALSE(popup->mask->IsEnabled());
    EXPECT_TRUE(Visible(*popup->explanationContainer));
    EXPECT_EQ(popup->txtExplanation->text, step.text);
    EXPECT_FALSE(Visible(popup->messageContainer->GetSceneObject()));
    EXPECT_FALSE(Visible(popup->arrow->GetSceneObject()));
}

// Without an arrow the text goes beside the target; a distance left at its construction value
// counts as 0 where the placement allows it.
struct TextCase {
    const char* name;
    TutorialModel::TextPosition position;
    float dx, dy;
    glm::vec2 offset;  // from the target, in distance units
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class TutorialTextPlacementTest : public TutorialPopupTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TutorialTextPlacementTest, PlacesTheMessageBesideTheTarget) {
    const TextCase& c = GetParam();
    TutorialModel step;
    step.target = target;
    step.text = "here";
    step.position = c.position;
    step.textDistanceX = c.dx;
    step.textDistanceY = c.dy;
    Open({step});
    EXPECT_FALSE(Visible(popup->arrow->GetSceneObject()));
    const glm::vec2 expected = At(*target) + c.offset * popup->distanceUnit;
    const glm::vec2 at = At(popup->messageContainer->GetSceneObject());
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, TutorialTextPlacementTest,
    ::testing::Values(TextCase{"LeftUnsetY", TutorialModel::TextPosition::left, 2.0f, 1.3f, {-2.0f, 0.0f}},
                      TextCase{"RightSetY", TutorialModel::TextPosition::right, 2.0f, 0.5f, {2.0f, 0.5f}},
                      TextCase{"BottomUnsetX", TutorialModel::TextPosition::bottom, 1.3f, 1.0f, {0.0f, -1.0f}},
                      TextCase{"TopBothSet", TutorialModel::TextPosition::top, 0.4f, 1.5f, {0.4f, 1.5f}},
                      TextCase{"TopDefaults", TutorialModel::TextPosition::top, 1.3f, 1.3f, {0.0f, 1.3f}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST_F(TutorialPopupTest, AnArrowDistanceLeftUnsetPutsTheArrowAtTheTargetsX) {
    TutorialModel step = TutorialPopup::BuildTutorials({target}, {Name::Tutorial1}).front();
    step.arrowDistanceX = TutorialModel::initialDistance;
    step.position = TutorialModel::TextPosition::top;
    step.arrowPosition = TutorialModel::ArrowPosition::right;
    Open({step});
    EXPECT_EQ(popup->arrow->sprite, popup->arrowSpriteTopRight);
    EXPECT_FLOAT_EQ(At(popup->arrow->GetSceneObject()).x, At(*target).x);
}

TEST_F(TutorialPopupTest, StepsNamedEmptyKeepTheirDefaults) {
    const std::vector<TutorialModel> steps = TutorialPopup::BuildTutorials({target}, {Name::Empty});
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].text, "");
    EXPECT_FALSE(steps[0].showArrow);
    EXPECT_EQ(steps[0].position, TutorialModel::TextPosition::top);
    EXPECT_EQ(steps[0].target.Get(), target);
}

TEST_F(TutorialPopupTest, ATappedStepReturnsAMovedTargetToItsPlace) {
    engine::SceneObject* row = Place("Row", *canvas, {0, 0}, {1080, 200});
    engine::SceneObject* first = Place("First", *row, {0, 0}, {100, 100});
    engine::SceneObject* moved = Place("Moved", *row, {200, 0}, {100, 100});
    TutorialModel step = TutorialPopup::BuildTutorials({moved}, {Name::Tutorial1}).front();
    step.originalParent = &row->GetTransform();
    step.originalSiblingPosition = 1;
    moved->GetTransform().SetParent(&popup->GetTransform());
    Open({step});
    Tap(1, {100, 1700});
    EXPECT_EQ(moved->GetTransform().Parent(), &row->GetTransform());
    EXPECT_EQ(moved->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(first->GetTransform().GetSiblingIndex(), 0);
}

}  // namespace
