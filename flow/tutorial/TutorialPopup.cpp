#include "flow/tutorial/TutorialPopup.h"

#include <any>

#include "engine/core/Log.h"
#include "flow/tutorial/TutorialEvents.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

namespace {

// A distance still at its construction value counts as 0.
float Set(float distance) { return distance == TutorialModel::initialDistance ? 0.0f : distance; }

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- Steps ------------------------------------------------------------------------------

std::vector<TutorialModel> TutorialPopup::BuildTutorials(const std::vector<engine::SceneObject*>& targets,
                                                         const std::vector<TutorialModel::TutorialName>& names) {
    using Name = TutorialModel::TutorialName;
    std::vector<TutorialModel> steps;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        TutorialModel step;
        step.type = TutorialModel::Type::highlight;
        step.clickableObject = false;
        step.target = targets[i];
        // A target without a name is an empty step.
        const Name name = i < names.size() ? names[i] : Name::Empty;
        if (name != Name::Empty) {
            step.text = name == Name::Tutorial1   ? "TUTORIAL 1 COMPLETED"
                        : name == Name::Tutorial2 ? "TUTORIAL 2 COMPLETED"
                                                  : "TUTORIAL 3 COMPLETED";
            step.arrowDistanceX = name == Name::Tutorial1 ? 0.25f : 0.2f;
            step.tutorialName = name;
            step.position = TutorialModel::TextPosition::bottom;
            step.arrowPosition = TutorialModel::ArrowPosition::left;
            step.showArrow = true;
            step.arrowDistanceY = -0.3f;
        }
        steps.push_back(step);
    }
    return steps;
}

void TutorialPopup::PlayTutorials(const std::vector<engine::SceneObject*>& targets,
                                  const std::vector<TutorialModel::TutorialName>& names) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->Show(kPopupId, PopupData{BuildTutorials(targets, names)});
}

// ---- Lifecycle ----------------------------------------------------------------------------

void TutorialPopup::OnCreate() {
    if (messageContainer) messageContainerInitialPosition = messageContainer->AnchoredPosition();
    // The arrow points at the target and may lie over it: a tap there is the target's.
    if (arrow) arrow->hitTarget = false;
}

void TutorialPopup::OnStart() {
    if (overBtn) overClick = overBtn->onClick.AddListener([this] { btnClick(); });
}

void TutorialPopup::OnEnable() { currentIndex = 0; }

void TutorialPopup::OnDisable() { Reset(); }

// ---- Showing ------------------------------------------------------------------------------

void TutorialPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    const auto* steps = inData.empty() ? nullptr : std::any_cast<std::vector<TutorialModel>>(&inData[0]);
    if (!steps) {
        engine::Log::Error("[TutorialPopup] Shown without tutorial steps");
        return;
    }
    play(*steps);
}

void TutorialPopup::play(const std::vector<TutorialModel>& models) {
    tutorialModels = models;
    if (tutorialModels.empty()) return;
    const TutorialModel& step = tutorialModels.front();
    if (mask) mask->SetEnabled(true);
    currentIndex += 1;
    if (txt) txt->text.clear();
    if (txtExplanation) txtExplanation->text.clear();
    currentModel = step;
    hasCurrentModel = true;
    SetShown(zeroCanvas.Get(), false);

    if (step.type == TutorialModel::Type::explain) {
        if (mask) mask->SetEnabled(false);
        SetShown(explanationContainer.Get(), true);
        if (txtExplanation) txtExplanation->text = step.text;
        if (messageContainer) SetShown(&messageContainer->GetSceneObject(), false);
        if (arrow) SetShown(&arrow->GetSceneObject(), false);
        return;
    }

    SetShown(explanationContainer.Get(), false);
    if (messageContainer) SetShown(&messageContainer->GetSceneObject(), true);
    if (arrow) SetShown(&arrow->GetSceneObject(), true);
    if (mask) {
        engine::SceneObject* target = step.target.Get();
        mask->target = target ? target->GetUiTransform() : nullptr;
    }
    if (txt) txt->text = step.text;
    if (step.showArrow) {
        if (messageContainer) messageContainer->SetAnchoredPosition(messageContainerInitialPosition);
        if (arrow) SetShown(&arrow->GetSceneObject(), true);
        positionArrow(step);
    } else {
        if (arrow) SetShown(&arrow->GetSceneObject(), false);
        positionText(step);
    }
}

glm::vec2 TutorialPopup::TargetPosition(const TutorialModel& model) const {
    const engine::SceneObject* target = model.target.Get();
    if (!target) return glm::vec2(0.0f);
    return glm::vec2(target->GetTransform().Position());
}

void TutorialPopup::SetWorldPosition(engine::Transform& transform, glm::vec2 position) {
    transform.SetPosition(glm::vec3(position, 0.0f));
}

void TutorialPopup::positionArrow(const TutorialModel& model) {
    if (!arrow) return;
    using Place = TutorialModel::TextPosition;
    if (model.position != Place::bottom && model.position != Place::top) return;
    const bool left = model.arrowPosition == TutorialModel::ArrowPosition::left;
    arrow->sprite = model.position == Place::bottom ? (left ? arrowSpriteBotLeft : arrowSpriteBotRight)
                                                    : (left ? arrowSpriteTopLeft : arrowSpriteTopRight);
    const glm::vec2 at =
        TargetPosition(model) + glm::vec2(Set(model.arrowDistanceX), Set(model.arrowDistanceY)) * distanceUnit;
    SetWorldPosition(arrow->GetTransform(), at);
}

void TutorialPopup::positionText(const TutorialModel& model) {
    if (!messageContainer) return;
    using Place = TutorialModel::TextPosition;
    const glm::vec2 target = TargetPosition(model);
    const bool side = model.position == Place::left || model.position == Place::right;
    // Beside the target the vertical distance may be unset, above or below it the horizontal one.
    const float dx = (side ? model.textDistanceX : Set(model.textDistanceX)) * distanceUnit;
    const float dy = (side ? Set(model.textDistanceY) : model.textDistanceY) * distanceUnit;
    glm::vec2 at = target;
    switch (model.position) {
        case Place::left: at += glm::vec2(-dx, dy); break;
        case Place::right: at += glm::vec2(dx, dy); break;
        case Place::bottom: at += glm::vec2(dx, -dy); break;
        case Place::top: at += glm::vec2(dx, dy); break;
    }
    SetWorldPosition(messageContainer->GetTransform(), at);
}

// ---- Finishing ------------------------------------------------------------------------------

void TutorialPopup::btnClick() {
    if (tutorialClickedDelegate) tutorialClickedDelegate();
    moveModelToOriginalPoint();
    if (!tutorialModels.empty()) {
        PublishTutorialCompleted(std::string(TutorialNameText(tutorialModels.front().tutorialName)));
    }
    Hide(true);
}

void TutorialPopup::OnHiding() {
    Popup::OnHiding();
    Reset();
}

void TutorialPopup::disable() {
    Reset();
    GetSceneObject().SetActive(false);
}

void TutorialPopup::Reset() {
    moveModelToOriginalPoint();
    currentIndex = 0;
    tutorialModels.clear();
    hasCurrentModel = false;
}

void TutorialPopup::moveModelToOriginalPoint() {
    if (!hasCurrentModel || !currentModel.originalParent) return;
    SetShown(cloneObject.Get(), false);
    if (engine::SceneObject* target = currentModel.target.Get()) {
        target->GetTransform().SetParent(currentModel.originalParent.Get());
        target->GetTransform().SetSiblingIndex(currentModel.originalSiblingPosition);
    }
}

}  // namespace Veltrasko
