#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenTypes.h"

namespace Veltrasko {

class SpawnPoint;
class Stickman;

// The tutorial layout's hand pointer: shows the player where to drop the
// waiting stickman and marks each step done on the next insertion.
class TutorialListener : public engine::Component {
public:
    // The hand's glide carries this tag, so the window can tell it from other motion.
    static constexpr const char* kHandTweenTag = "tutorial-hand";

    // ---- Set in the layout ---------------------------------------------------
    // A user-interface element placed in screen points; hidden at start.
    engine::Handle<engine::SceneObject> handPivot;
    engine::Handle<SpawnPoint> firstSpawnArea;   // where the hand starts in the first step
    engine::Handle<SpawnPoint> secondSpawnArea;  // and in the second

    // ---- State ---------------------------------------------------------------
    engine::Handle<Stickman> firstStickman;   // the queue stickman the first hand points at
    engine::Handle<Stickman> secondStickman;  // and the second
    // The input canvas's camera, read each time a hand is placed.
    engine::Handle<engine::Camera> mainCam;
    engine::TweenPtr handTween;  // the running hand movement, or null

    // ---- Finding ---------------------------------------------------------------
    // The enabled listener on an active object under the same layout root (the
    // root of the component's transform), or null when the layout has none.
    static TutorialListener* InLayoutOf(const engine::Component& anyComponentOfTheLayout);

    // ---- Listeners -------------------------------------------------------------
    // "firstStickmanPlaceCompleted" / "secondStickmanPlaceCompleted" play that step's hand.
    void PlayTutorialListener(const std::string& step, Stickman* pointedAt);
    // Hides the hand, sets the open flag and asks the queue for the next step.
    void InsertStickmanListener();

    // ---- Hand ------------------------------------------------------------------
    // Shows the hand at the spawn area and loops it towards the stickman.
    void PlayHand(SpawnPoint* spawnArea, Stickman* stickman);
    // Stops the loop where it is and hides the hand.
    void HideHand();
    bool IsHandShown() const;

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    // The camera of the input element's canvas, else the main camera.
    engine::Camera* FindCamera();

    engine::Connections listening;
};

}  // namespace Veltrasko
