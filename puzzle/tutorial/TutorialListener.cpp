#include "puzzle/tutorial/TutorialListener.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/input/InputManager.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/tutorial/TutorialManager.h"

namespace Veltrasko {

namespace {

constexpr float kHandSeconds = 1.5f;
constexpr std::string_view kFirstStep = "firstStickmanPlaceCompleted";
constexpr std::string_view kSecondStep = "secondStickmanPlaceCompleted";

glm::vec3 OnScreen(const engine::Camera& camera, const glm::vec3& world) {
    const glm::vec3 point = camera.WorldToScreen(world);
    return {point.x, point.y, 0.0f};
}

}  // namespace

TutorialListener* TutorialListener::InLayoutOf(const engine::Component& anyComponentOfTheLayout) {
    const engine::Transform* root = anyComponentOfTheLayout.GetTransform().Root();
    for (TutorialListener* listener : root->GetSceneObject().GetComponentsInChildren<TutorialListener>()) {
        if (listener->IsEnabled()) return listener;
    }
    return nullptr;
}

void TutorialListener::OnEnable() {
    listening.Add(OnPlayTutorial(
        this, [this](const std::string& step, Stickman* pointedAt) { PlayTutorialListener(step, pointedAt); }));
    listening.Add(
        OnInsertStickman(this, [this](Stickman*, const std::vector<Stickman*>&) { InsertStickmanListener(); }));
}

void TutorialListener::OnDisable() { listening.DisconnectAll(); }

void TutorialListener::OnStart() {
    if (handPivot && !handTween) handPivot->SetActive(false);
}

void TutorialListener::PlayTutorialListener(const std::string& step, Stickman* pointedAt) {
    if (step == kFirstStep) {
        firstStickman = pointedAt;
        PlayHand(firstSpawnArea.Get(), firstStickman.Get());
    } else if (step == kSecondStep) {
        secondStickman = pointedAt;
        PlayHand(secondSpawnArea.Get(), secondStickman.Get());
    }
}

void TutorialListener::InsertStickmanListener() {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    bool* flag = nullptr;
    if (!tutorial->firstStickmanPlaceCompleted) {
        flag = &tutorial->firstStickmanPlaceCompleted;
    } else if (!tutorial->secondStickmanPlaceCompleted) {
        flag = &tutorial->secondStickmanPlaceCompleted;
    } else {
        return;
    }
    HideHand();
    *flag = true;
    PublishCheckTutorial();
}

void TutorialListener::PlayHand(SpawnPoint* spawnArea, Stickman* stickman) {
    if (!handPivot || !spawnArea || !stickman) {
        engine::Log::Warning("[TutorialListener] The hand needs handPivot, a spawn area and a stickman");
        return;
    }
    const engine::Camera* camera = FindCamera();
    if (!camera) {
        engine::Log::Error("[TutorialListener] No camera to place the hand with");
        return;
    }
    if (handTween) handTween->Kill(false);
    engine::Transform& handTransform = handPivot->GetTransform();
    handTransform.SetPosition(OnScreen(*camera, spawnArea->GetTransform().Position()));
    handPivot->SetActive(true);
    handTween =
        engine::Tweens::Move(handTransform, OnScreen(*camera, stickman->GetTransform().Position()), kHandSeconds)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1, engine::LoopMode::Restart)
            ->SetTag(kHandTweenTag);
}

void TutorialListener::HideHand() {
    if (handTween) handTween->Kill(false);
    handTween = nullptr;
    if (handPivot) handPivot->SetActive(false);
}

bool TutorialListener::IsHandShown() const { return handPivot && handPivot->ActiveSelf(); }

engine::Camera* TutorialListener::FindCamera() {
    mainCam = nullptr;
    if (InputManager::Exists() || engine::FindFirst<InputManager>()) {
        if (engine::Canvas* canvas = InputManager::Instance()->GetCanvas()) mainCam = canvas->CanvasCamera();
    }
    if (!mainCam) mainCam = engine::Camera::Main();
    return mainCam.Get();
}

}  // namespace Veltrasko
