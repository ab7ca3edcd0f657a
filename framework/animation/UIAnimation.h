#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Curve.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Event.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Graphic;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// The game's own small tween: drives one property of its object from fromValue to toValue
// (or fromColor to toColor) over duration seconds of scaled time, advanced in OnUpdate.
// An object has at most one live animation per property when made through the factories,
// which reuse it: a second request reconfigures (from construction defaults) the same component.
class UIAnimation : public engine::Component {
public:
    // The property written; the values are stable (0..8).
    enum class Type { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };
    // None ends the run; Repeat starts again from the start value; Reverse swaps from and to.
    enum class LoopType { None, Repeat, Reverse };
    // Linear t, EaseIn t^3, EaseOut 1 - (1 - t)^3, Custom animationCurve at t (may leave 0..1).
    enum class Style { Linear, EaseIn, EaseOut, Custom };

    // ---- Configuration -----------------------------------------------------
    std::string id;
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;
    // Seconds (scaled) between Play and the first moving frame; applies again on every loop.
    float startDelay = 0;
    // Play writes the value for time 0 at once instead of in the first update.
    bool startOnFirstFrame = false;
    // Every Play reads the start value from the property; a Repeat restarts from the value that
    // Play read, not from where the run ended.
    bool useCurrentFrom = false;
    bool playOnStart = false;
    engine::Curve animationCurve;
    float fromValue = 0;
    float toValue = 0;
    engine::Color fromColor = engine::Color::White();
    engine::Color toColor = engine::Color::White();
    // A run that ends without looping removes the animation, and a canvas group an opacity
    // animation added once nothing needs it (see CanvasGroupAdded).
    bool destroyOnFinish = false;
    // With the animated object, when a run ends without looping; looping runs never call it.
    engine::Event<engine::SceneObject*> OnAnimationFinished;

    // ---- Factories (configure, never start; destroyOnFinish set) -------------
    // The object's live animation of that kind, reset to defaults, or a new one. The forms
    // without `from` start from the current value.
    static UIAnimation* PositionX(engine::UiTransform& target, float to, float duration);
    static UIAnimation* PositionX(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* PositionY(engine::UiTransform& target, float to, float duration);
    static UIAnimation* PositionY(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* ScaleX(engine::UiTransform& target, float to, float duration);
    static UIAnimation* ScaleX(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::UiTransform& target, float to, float duration);
    static UIAnimation* ScaleY(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* RotationZ(engine::UiTransform& target, float to, float duration);
    static UIAnimation* RotationZ(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* Width(engine::UiTransform& target, float to, float duration);
    static UIAnimation* Width(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* Height(engine::UiTransform& target, float to, float duration);
    static UIAnimation* Height(engine::UiTransform& target, float from, float to, float duration);
    static UIAnimation* Alpha(engine::SceneObject& object, float to, float duration);
    static UIAnimation* Alpha(engine::SceneObject& object, float from, float to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, engine::Color to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration);

    // ---- Control -----------------------------------------------------------
    // Finds the target (an Alpha run adds a pointer-transparent canvas group if the object has
    // none), reads the start value when useCurrentFrom is set, then runs after startDelay; a
    // missing target is logged as an error and nothing runs. Cancels a start delay still pending
    // from an earlier Play.
    void Play();
    // Halts the run where it is and cancels a pending start delay.
    void Stop();
    // True while the value moves (not during the start delay).
    bool IsPlaying() const { return playing; }
    // True once removal was asked for; until the frame's end such an animation is never reused.
    bool IsDestroyed() const { return isDestroyed; }
    // True when the canvas group this animation fades was added by an opacity animation (this
    // one, or an earlier one it took the group over from). When the animation is removed such a
    // group goes too, unless something still needs it: an opacity below 1 (a fade-out stays
    // faded) or another live opacity animation of the object (a fade chained from the finish
    // callback). A group left behind lets pointers through only while fully transparent.
    bool CanvasGroupAdded() const { return canvasGroupAdded; }

    // ---- Queries and control of an object's animations ---------------------
    // Removes every animation of the object (no finished calls).
    static void DestroyAllAnimations(engine::SceneObject& object);
    // Plays / stops every animation of the object with that id that is not pending removal.
    static void PlayAllById(engine::SceneObject& object, const std::string& id);
    static void StopAllById(engine::SceneObject& object, const std::string& id);
    // The first animation of that type in component order, one pending removal included; or null.
    static UIAnimation* GetAnimation(engine::SceneObject& object, Type type);
    // Every animation of the object with that id, in component order.
    static std::vector<UIAnimation*> GetAnimationsById(engine::SceneObject& object, const std::string& id);

    // ---- Lifecycle ---------------------------------------------------------
    // Plays when playOnStart is set.
    void OnStart() override;
    // Advances a running animation by Time::DeltaTime and handles its end.
    void OnUpdate() override;

private:
    // The first live animation of that type, reset to construction defaults, or a new one.
    static UIAnimation* Acquire(engine::SceneObject& object, Type type);
    static UIAnimation* Configure(engine::SceneObject& object, Type type, float from, float to, float duration,
                                  bool useCurrent);

    void ResetToDefaults();
    void CancelDelay();
    // Finds the object's part the property lives on; false (logged) when it is missing.
    bool FindTarget();
    float ReadValue() const;
    engine::Color ReadColor() const;
    void ApplyAt(double time);
    void WriteValue(float value);
    void WriteColor(const engine::Color& value);
    float Eased(float t) const;
    // Play, reading the current value only when asked: a Repeat restarts from the captured start.
    void Start(bool readCurrent);
    void BeginRun();
    void Finish();
    // Asks for removal; the canvas group is let go here only when releaseGroup is set.
    void Remove(bool releaseGroup = true);
    // Removes a group an opacity animation added unless something still needs it.
    void ReleaseCanvasGroup();
    // The first of the object's canvas groups that is not on its way out, or null.
    static engine::CanvasGroup* LiveCanvasGroup(const engine::SceneObject& object);
    engine::Routine StartAfterDelay(float seconds);
    const char* KindName() const;

    engine::Handle<engine::UiTransform> rectTarget;
    engine::Handle<engine::Graphic> graphicTarget;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::RoutineHandle delayRoutine;
    double elapsed = 0;
    bool playing = false;
    bool canvasGroupAdded = false;
    bool isDestroyed = false;
};

}  // namespace Veltrasko
