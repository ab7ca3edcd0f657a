#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HighlightMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/tutorial/TutorialModel.h"
#include "framework/popups/Popup.h"

namespace Veltrasko {

// The popup "tutorial": darkens the screen except for a hole around the step's target, shows the
// step's text with an arrow, and reports the step done on TUTORIAL_COMPLETED when the player
// taps the overlay. Only the first step of the array it is shown with is played. The message box
// and the arrow are placed at screen positions, so they stay outside animContainer (whose scale-in
// would move them); the veil carries overBtn, so a tap anywhere but the hole finishes the step.
class TutorialPopup : public Popup {
public:
    static constexpr const char* kPopupId = "tutorial";

    // ---- Set in the scene --------------------------------------------------------
    engine::Handle<engine::Text> txt;        // the message beside the target
    engine::Handle<engine::Button> overBtn;  // full screen; a tap finishes the step
    engine::Handle<engine::SceneObject> explanationContainer;
    engine::Handle<engine::Text> txtExplanation;
    engine::Handle<engine::SceneObject> zeroCanvas;
    engine::Handle<engine::UiTransform> messageContainer;
    engine::Handle<engine::Image> arrow;
    std::string arrowSpriteBotRight = "tutorial_arrow_bottom_right";
    std::string arrowSpriteBotLeft = "tutorial_arrow_bottom_left";
    std::string arrowSpriteTopLeft = "tutorial_arrow_top_left";
    std::string arrowSpriteTopRight = "tutorial_arrow_top_right";
    engine::Handle<engine::HighlightMask> mask;
    engine::Handle<engine::SceneObject> cloneObject;
    // Reference units (screen pixels under a root canvas) per unit of a step's distances.
    float distanceUnit = 100.0f;

    // ---- State -------------------------------------------------------------------
    std::function<void()> tutorialClickedDelegate;  // told on every tap of the overlay
    TutorialModel currentModel;
    bool hasCurrentModel = false;
    int currentIndex = 0;
    std::vector<TutorialModel> tutorialModels;
    glm::vec2 messageContainerInitialPosition{0.0f};

    // ---- Steps -------------------------------------------------------------------
    // One highlight step per target, with the text, arrow and distances of its name, shown as the
    // data of the popup "tutorial" (TutorialManager's overlay entry).
    static std::vector<TutorialModel> BuildTutorials(const std::vector<engine::SceneObject*>& targets,
                                                     const std::vector<TutorialModel::TutorialName>& names);
    static void PlayTutorials(const std::vector<engine::SceneObject*>& targets,
                              const std::vector<TutorialModel::TutorialName>& names);

    // ---- Interface ---------------------------------------------------------------
    // inData[0]: a std::vector<TutorialModel>.
    void OnShowing(const PopupData& inData) override;
    void OnHiding() override;
    // Plays the first step.
    void play(const std::vector<TutorialModel>& models);
    void btnClick();
    // Drops the steps, returns the target and deactivates the popup.
    void disable();
    void positionArrow(const TutorialModel& model);
    void positionText(const TutorialModel& model);
    void moveModelToOriginalPoint();

    // ---- Lifecycle -----------------------------------------------------------------
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reset();
    // The target's world position, (0, 0) without a target.
    glm::vec2 TargetPosition(const TutorialModel& model) const;
    static void SetWorldPosition(engine::Transform& transform, glm::vec2 position);
    engine::Connection overClick;
};

}  // namespace Veltrasko
