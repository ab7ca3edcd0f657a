#include "framework/popups/Popup.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/animation/UIAnimation.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

// ---- Opening and closing --------------------------------------------------------

void Popup::Initialize() {
    GetGameObject().SetActive(false);
    CG().alpha = 0;
    state = State::Hidden;
}

bool Popup::Show() { return Show(PopupData(), PopupClosed()); }

bool Popup::Show(const PopupData& inData, PopupClosed popupClosed) {
    // A refused request must not take over the callback of the showing that is under way.
    if (state != State::Hidden) return false;
    callback = std::move(popupClosed);
    state = State::Showing;
    GetGameObject().SetActive(true);
    engine::CanvasGroup& group = CG();
    group.interactable = true;
    group.blocksRaycasts = true;

    const engine::Handle<Popup> self(this);
    auto markShown = [self](engine::GameObject*) {
        if (self && self->state == State::Showing) self->state = State::Shown;
    };

    UIAnimation* fade = UIAnimation::Alpha(GetGameObject(), 0, 1, animDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;

    if (engine::RectTransform* target = ScaleTarget()) {
        UIAnimation* scaleX = UIAnimation::ScaleX(*target, 0, 1, animDuration);
        UIAnimation* scaleY = UIAnimation::ScaleY(*target, 0, 1, animDuration);
        for (UIAnimation* scale : {scaleX, scaleY}) {
            scale->style = UIAnimation::Style::Custom;
            scale->animationCurve = animCurve;
            scale->startOnFirstFrame = true;
        }
        scaleY->OnAnimationFinished.AddListener(markShown);
        fade->Play();
        scaleX->Play();
        scaleY->Play();
    } else {
        fade->OnAnimationFinished.AddListener(markShown);
        fade->Play();
    }

    try {
        OnShowing(inData);
    } catch (const std::exception& error) {
        engine::Debug::LogException("[Popup] Showing '" + GetGameObject().name + "' threw: " + error.what());
    } catch (...) {
        engine::Debug::LogException("[Popup] Showing '" + GetGameObject().name + "' threw an unknown exception.");
    }
    return true;
}

void Popup::Hide(bool cancelled) { Hide(cancelled, PopupData()); }

void Popup::Hide(bool cancelled, const PopupData& outData) {
    if (state == State::Hidden || state == State::Hidding) return;
    if (state == State::Showing) {
        // The container keeps the scale it reached; the show never completes.
        UIAnimation::DestroyAllAnimations(GetGameObject());
        if (engine::RectTransform* target = ScaleTarget()) UIAnimation::DestroyAllAnimations(target->GetGameObject());
    }
    state = State::Hidding;
    // Still blocking, no longer taking taps: a second tap on the close button must not land on
    // whatever is underneath.
    engine::CanvasGroup& group = CG();
    group.interactable = false;
    group.blocksRaycasts = true;

    const engine::Handle<Popup> self(this);
    UIAnimation* fade = UIAnimation::Alpha(GetGameObject(), 1, 0, animDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->OnAnimationFinished.AddListener([self](engine::GameObject*) {
        if (!self || self->state != State::Hidding) return;
        self->state = State::Hidden;
        self->GetGameObject().SetActive(false);
    });
    fade->Play();

    if (PopupClosed closed = std::exchange(callback, PopupClosed())) {
        try {
            closed(cancelled, outData);
        } catch (const std::exception& error) {
            engine::Debug::LogException("[Popup] The close callback of '" + GetGameObject().name +
                                        "' threw: " + error.what());
        } catch (...) {
            engine::Debug::LogException("[Popup] The close callback of '" + GetGameObject().name +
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

engine::RectTransform* Popup::ScaleTarget() const {
    if (engine::RectTransform* container = animContainer.Get()) return container;
    return GetRectTransform();
}

}  // namespace Veltrasko
