#pragma once

#include <any>
#include <functional>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/math/Curve.h"
#include "framework/popups/UIComponentBase.h"

namespace Veltrasko {

// What a popup is opened with and what it hands back when it closes; empty = nothing.
using PopupData = std::vector<std::any>;

// A modal panel that fades and scales itself in and out. The manager (PopupManager) opens and
// closes it by id; requests that do not fit its state are ignored without a word.
class Popup : public UIComponentBase {
public:
    enum class State : int { Shown = 0, Hidden = 1, Showing = 2, Hidding = 3 };
    // Called once when the popup starts to close.
    using PopupClosed = std::function<void(bool cancelled, const PopupData& outData)>;

    // ---- Settings ------------------------------------------------------------
    // Seconds of the fade and of the scale-in; 0 finishes in the first frame after the request.
    float animDuration = 0.3f;
    // Scale of animContainer over the scale-in's normalised time; may overshoot.
    engine::Curve animCurve = engine::Curve::Linear(0, 0, 1, 1);
    // The part that scales in; without one the popup's own rectangle scales.
    engine::Handle<engine::UiTransform> animContainer;
    // Whether the back action (Escape, the phone's back key) may close it.
    bool closeOnBack = true;

    // ---- State ---------------------------------------------------------------
    // Shown until Initialize; Showing while it scales in, Hidding while it fades out.
    State state = State::Shown;
    // The close callback of the current showing, if any.
    PopupClosed callback;

    // ---- Opening and closing -------------------------------------------------
    // Deactivates the object, makes it transparent and marks it Hidden.
    virtual void Initialize();
    // Show with no data and no callback.
    bool Show();
    // Only while Hidden (else false, callback untouched): activates and makes it interactable,
    // fades in and scales in (Shown when the scale ends), then runs OnShowing; an exception
    // thrown there is logged and the popup stays open.
    bool Show(const PopupData& inData, PopupClosed popupClosed);
    // Hide with no data.
    void Hide(bool cancelled);
    // Unless Hidden or Hidding: stops a scale-in where it is, stops taking taps (still blocking
    // them), fades out (then Hidden and inactive), leaves the manager's stack, calls the callback
    // at once, then OnHiding.
    void Hide(bool cancelled, const PopupData& outData);

    // ---- Hooks ---------------------------------------------------------------
    // When it starts to show; overrides call the base first.
    virtual void OnShowing(const PopupData& inData);
    // When it starts to hide; the base tells the manager, overrides call it.
    virtual void OnHiding();

private:
    friend class PopupManager;

    // Show without its hook: the manager announces the popup between the two, so that a hook
    // that closes its own popup is heard after the opening.
    bool BeginShow(PopupClosed popupClosed);
    // OnShowing, unless something closed the popup since it began to show; exceptions are logged.
    void RunShowingHook(const PopupData& inData);
    // What scales in: animContainer, or the popup's own rectangle.
    engine::UiTransform* ScaleTarget() const;

    // The ends of the current show and hide animations; an animation reused for another run
    // drops its listeners itself.
    engine::Connection shownListener;
    engine::Connection hiddenListener;
};

}  // namespace Veltrasko
