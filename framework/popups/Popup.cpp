#include "framework/popups/Popup.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/animation/UIAnimation.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

// ---- Opening and closing --------------------------------------------------------

void Popup::Initialize() {
    GetSceneObject().SetActive(false);
    CG().alpha = 0;
    state = State::Hidden;
}

bool Popup::Show() { return Show(PopupData(), PopupClosed()); }

bool Popup::Show(const PopupData& inData, PopupClosed popupClosed) {
    if (!BeginShow(std::move(popupClosed))) return false;
    RunShowingHook(inData);
    return true;
}

bool Popup::BeginShow(PopupClosed popupClosed) {
    // A refused request must not take over the callback of the showing that is under way.
    if (state != State::Hidden) return false;
    callback = std::move(popupClosed);
    state = State::Showing;
    GetSceneObject().SetActive(true);
    engine::CanvasGroup& group = CG();
    group.interactable = true;
    group.blocksPointers = true;

    const engine::Handle<Popup> self(this);
    auto markShown = [self](engine::SceneObject*) {
        if (self && self->state == State::Showing) self->state = State::Shown;
    };

    UIAnimation* fade = UIAnimation::Alpha(GetSceneObject(), 0, 1, animDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;

    if (engine::UiTransform* target = ScaleTarget()) {
        UIAnimation* scaleX = UIAnimation::ScaleX(*target, 0, 1, animDuration);
        UIAnimation* scaleY = UIAnimation::ScaleY(*target, 0, 1, animDuration);
        for (UIAnimation* scale : {scaleX, scaleY}) {
            scale->style = UIAnimation::Style::Custom;
            scale->animationCurve = animCurve;
            scale->startOnFirstFrame = true;
        }
        shownListener = scaleY->OnAnimationFinished.AddListener(markShown);
        fade->Play();
        scaleX->Play();
        scaleY->Play();
    } else {
        shownListener = fade->OnAnimationFinished.AddListener(markShown);
        fade->Play();
    }

    return true;
}

void Popup::RunShowingHook(const PopupData& inData) {
    // A listener of the opening may already have closed it; a hook run after OnHiding would
    // set up a popup that is on its way out.
    if (state != State::Showing) return;
    try {
        OnShowing(inData);
    } catch (const std::exception& error) {
        engine::Log::Exception("[Popup] Showing '" + GetSceneObject().name + "' threw: " + error.what());
    } catch (...) {
        engine::Log::Exception("[Popup] Showing '" + GetSceneObject().name + "' threw an unknown exception.");
    }
}

void Popup::Hide(bool cancelled) { Hide(cancelled, PopupData()); }

void Popup::Hide(bool cancelled, const PopupData& outData) {
    if (state == State::Hidden || state == State::Hidding) return;
    if (state == State::Showing) {
        // The container keeps the scale it reached; the show never completes.
        UIAnimation::DestroyAllAnimations(GetSceneObject());
        if (engine::UiTransform* target = ScaleTarget()) UIAnimation::DestroyAllAnimations(target->GetSceneObject());
    }
    state = State::Hidding;
    // Still blocking, no longer taking taps: a second tap on the close button must not land on
    // whatever is underneath.
    engine::CanvasGroup& group = CG();
    group.interactable = false;
    group.blocksPointers = true;

    const engine::Handle<Popup> self(this);
    UIAnimation* fade = UIAnimation::Alpha(GetSceneObject(), 1, 0, animDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    hiddenListener = fade->OnAnimationFinished.AddListener([self](engine::SceneObject*) {
        if (!self || self->state != State::Hidding) return;
        self->state = State::Hidden;
        self->GetSceneObject().SetActive(false);
    });
    fade->Play();

    // Off the stack before the callback: a callback that closes the popup below must find that
    // one on top, not this one again.
    if (PopupManager* manager = PopupManager::Instance()) manager->TakeOffStack(*this);
    if (PopupClosed closed = std::exchange(callback, PopupClosed())) {
        try {
            closed(cancelled, outData);
        } catch (const std::exception& error) {
            engine::Log::Exception("[Popup] The close callback of '" + GetSceneObject().name +
                                   "' threw: " + error.what());
        } catch (...) {
            engine::Log::Exception("[Popup] The close callback of '" + GetSceneObject().name +
                                   "' threw an unknown exception.");
        }
    }
    OnHiding();
}

// ---- Hooks ----------------------------------------------------------------------

void Popup::OnShowing(const PopupData&) {}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(*this);
}

engine::UiTransform* Popup::ScaleTarget() const {
    if (engine::UiTransform* container = animContainer.Get()) return container;
    return GetUiTransform();
}

}  // namespace Veltrasko
