#include "framework/animation/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Veltrasko {

namespace {

// Frame steps summed in floating point land a hair short of round durations.
constexpr double kTimeSlack = 1e-6;

// Marks a canvas group that an opacity animation added to its object, so that whichever fade of
// the object comes next takes it over and removes it once nothing needs it.
class AddedCanvasGroup final : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> group;
};

// Compares by address, so a group that no fade added has no mark and yields null; such a group is
// neither made pointer-transparent nor removed here.
AddedCanvasGroup* MarkOf(const engine::SceneObject& object, const engine::CanvasGroup& group) {
    for (AddedCanvasGroup* mark : object.GetComponents<AddedCanvasGroup>()) {
        if (!mark->IsDestroyRequested() && mark->group.Get() == &group) return mark;
    }
    return nullptr;
}

}  // namespace

// ---- Factories ----------------------------------------------------------------

UIAnimation* UIAnimation::Acquire(engine::SceneObject& object, Type type) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>()) {
        // An animation already asked to leave stays on the object until the frame ends; reusing it
        // would lose the new run along with it.
        if (animation->isDestroyed || animation->type != type) continue;
        animation->ResetToDefaults();
        return animation;
    }
    auto& added = object.AddComponent<UIAnimation>();
    added.type = type;
    return &added;
}

// Acquire comes first because its reset would wipe these settings. Nothing moves yet, so the
// caller can still set loop, style, delay or listeners before Play.
UIAnimation* UIAnimation::Configure(engine::SceneObject& object, Type type, float from, float to, float duration,
                                    bool useCurrent) {
    UIAnimation* animation = Acquire(object, type);
    animation->duration = duration;
    animation->destroyOnFinish = true;
    animation->useCurrentFrom = useCurrent;
    animation->fromValue = from;
    animation->toValue = to;
    return animation;
}

UIAnimation* UIAnimation::PositionX(engine::UiTransform& target, float to, float duration) {
    // The 0 is a filler: with useCurrent set, Play replaces it with the property's value at that
    // moment, not at the time of this call.
    return Configure(target.GetSceneObject(), Type::PositionX, 0, to, duration, true);
}
UIAnimation* UIAnimation::PositionX(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::PositionX, from, to, duration, false);
}
UIAnimation* UIAnimation::PositionY(engine::UiTransform& target, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::PositionY, 0, to, duration, true);
}
UIAnimation* UIAnimation::PositionY(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::PositionY, from, to, duration, false);
}
UIAnimation* UIAnimation::ScaleX(engine::UiTransform& target, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::ScaleX, 0, to, duration, true);
}
UIAnimation* UIAnimation::ScaleX(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::ScaleX, from, to, duration, false);
}
UIAnimation* UIAnimation::ScaleY(engine::UiTransform& target, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::ScaleY, 0, to, duration, true);
}
UIAnimation* UIAnimation::ScaleY(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::ScaleY, from, to, duration, false);
}
UIAnimation* UIAnimation::RotationZ(engine::UiTransform& target, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::RotationZ, 0, to, duration, true);
}
UIAnimation* UIAnimation::RotationZ(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::RotationZ, from, to, duration, false);
}
UIAnimation* UIAnimation::Width(engine::UiTransform& target, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::Width, 0, to, duration, true);
}
UIAnimation* UIAnimation::Width(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::Width, from, to, duration, false);
}
UIAnimation* UIAnimation::Height(engine::UiTransform& target, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::Height, 0, to, duration, true);
}
UIAnimation* UIAnimation::Height(engine::UiTransform& target, float from, float to, float duration) {
    return Configure(target.GetSceneObject(), Type::Height, from, to, duration, false);
}
UIAnimation* UIAnimation::Alpha(engine::SceneObject& object, float to, float duration) {
    return Configure(object, Type::Alpha, 0, to, duration, true);
}
UIAnimation* UIAnimation::Alpha(engine::SceneObject& object, float from, float to, float duration) {
    return Configure(object, Type::Alpha, from, to, duration, false);
}

UIAnimation* UIAnimation::Color(engine::Graphic& graphic, engine::Color to, float duration) {
    // Only the graphic's object is passed on; FindTarget looks the Graphic up again on Play. The
    // float range stays 0 to 0 because the Color type uses fromColor and toColor.
    UIAnimation* animation = Configure(graphic.GetSceneObject(), Type::Color, 0, 0, duration, true);
    animation->toColor = to;
    return animation;
}

UIAnimation* UIAnimation::Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration) {
    UIAnimation* animation = Configure(graphic.GetSceneObject(), Type::Color, 0, 0, duration, false);
    animation->fromColor = from;
    animation->toColor = to;
    return animation;
}

// Leaves type and isDestroyed alone, since Acquire has already checked both. The property also
// keeps the value the old run had reached, so a new run that reads the current value continues
// from there without a jump.
void UIAnimation::ResetToDefaults() {
    CancelDelay();
    playing = false;
    elapsed = 0;
    // canvasGroupAdded stays: a group this animation added still has to leave with it.
    id.clear();
    loopType = LoopType::None;
    style = Style::Linear;
    duration = 0;
    startDelay = 0;
    startOnFirstFrame = false;
    useCurrentFrom = false;
    playOnStart = false;
    animationCurve = engine::Curve();
    fromValue = 0;
    toValue = 0;
    fromColor = engine::Color::White();
    toColor = engine::Color::White();
    destroyOnFinish = false;
    OnAnimationFinished.RemoveAllListeners();
}

// ---- Control --------------------------------------------------------------------

void UIAnimation::Play() { Start(true); }

// The order matters: the target has to be found before its value is read, and the value read
// before ApplyAt(0) writes the start value. A Repeat passes false to keep fromValue; reading again
// would start from where the last pass ended.
void UIAnimation::Start(bool readCurrent) {
    CancelDelay();
    if (!FindTarget()) return;
    if (useCurrentFrom && readCurrent) {
        if (type == Type::Color) {
            fromColor = ReadColor();
        } else {
            fromValue = ReadValue();
        }
    }
    if (startOnFirstFrame) ApplyAt(0);
    if (startDelay > 0) {
        // A restart during a run must halt the updates, or the old run would go on writing through
        // the delay.
        playing = false;
        delayRoutine = StartRoutine(StartAfterDelay(startDelay));
    } else {
        BeginRun();
    }
}

void UIAnimation::Stop() {
    CancelDelay();
    playing = false;
}

void UIAnimation::CancelDelay() {
    if (delayRoutine.IsRunning()) StopRoutine(delayRoutine);
    delayRoutine = {};
}

engine::Routine UIAnimation::StartAfterDelay(float seconds) {
    co_await engine::Wait(seconds);
    delayRoutine = {};
    BeginRun();
}

void UIAnimation::BeginRun() {
    playing = true;
    // Time past the duration is not carried into the next loop: a 1 second pass that ends at 1.01
    // starts the next one at 0.
    elapsed = 0;
}

bool UIAnimation::FindTarget() {
    engine::SceneObject& object = GetSceneObject();
    const char* missing = nullptr;
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            rectTarget = object.GetUiTransform();
            if (!rectTarget) missing = "UiTransform";
            break;
        case Type::Color:
            graphicTarget = object.GetComponent<engine::Graphic>();
            if (!graphicTarget) missing = "Graphic";
            break;
        case Type::Alpha:
            // A group removed earlier in this frame would leave this fade with nothing at the
            // frame's end.
            canvasGroup = LiveCanvasGroup(object);
            if (!canvasGroup) {
                // Marks of groups someone else removed would pile up on a pooled object.
                for (AddedCanvasGroup* stale : object.GetComponents<AddedCanvasGroup>()) {
                    if (!stale->group && !stale->IsDestroyRequested()) engine::Destroy(stale);
                }
                auto& added = object.AddComponent<engine::CanvasGroup>();
                object.AddComponent<AddedCanvasGroup>().group = &added;
                canvasGroup = &added;
            }
            canvasGroupAdded = MarkOf(object, *canvasGroup) != nullptr;
            // Pointers pass through while the object fades, e.g. a popup on its way out.
            if (canvasGroupAdded) canvasGroup->blocksPointers = false;
            break;
        case Type::ScaleX:
        case Type::ScaleY:
        case Type::RotationZ: break;
    }
    if (missing) {
        engine::Log::Error(std::string("[UIAnimation] ") + KindName() + " animation on '" + object.name + "' has no " +
                           missing + " to animate.");
        return false;
    }
    return true;
}

// ---- Values ---------------------------------------------------------------------

float UIAnimation::Eased(float t) const {
    // At t = 0.5, EaseIn gives 0.125 and EaseOut 1 - 0.125 = 0.875. A custom curve's result is
    // passed on as it is.
    switch (style) {
        case Style::Linear: return t;
        case Style::EaseIn: return t * t * t;
        case Style::EaseOut: {
            const float rest = 1.0f - t;
            return 1.0f - rest * rest * rest;
        }
        case Style::Custom: return animationCurve.Evaluate(t);
    }
    return t;
}

void UIAnimation::ApplyAt(double time) {
    // Time is capped at the duration so that a long frame cannot overshoot: 0.6 of 0.5 seconds
    // gives 1. A duration of 0 or less also gives 1, which writes the end value at once and avoids
    // dividing by zero.
    const float t = duration > 0 ? static_cast<float>(std::min(time, static_cast<double>(duration)) / duration) : 1.0f;
    const float eased = Eased(t);
    if (type == Type::Color) {
        WriteColor(engine::Color::Lerp(fromColor, toColor, std::clamp(eased, 0.0f, 1.0f)));
    } else {
        // Not clamped, unlike colours: from 0 to 100 an eased 1.2 writes 120. Rotation is
        // interpolated as a plain number too, so 350 to 10 passes 180 at an eased 0.5 instead of
        // going through 360.
        WriteValue(fromValue + (toValue - fromValue) * eased);
    }
}

float UIAnimation::ReadValue() const {
    engine::Transform& transform = GetTransform();
    engine::UiTransform* rect = rectTarget.Get();
    switch (type) {
        case Type::PositionX: return rect ? rect->AnchoredPosition().x : 0.0f;
        case Type::PositionY: return rect ? rect->AnchoredPosition().y : 0.0f;
        case Type::Width: return rect ? rect->SizeDelta().x : 0.0f;
        case Type::Height: return rect ? rect->SizeDelta().y : 0.0f;
        case Type::ScaleX: return transform.LocalScale().x;
        case Type::ScaleY: return transform.LocalScale().y;
        case Type::RotationZ: return transform.LocalEulerAngles().z;
        case Type::Alpha: return canvasGroup ? canvasGroup->alpha : 0.0f;
        case Type::Color: break;
    }
    return 0.0f;
}

engine::Color UIAnimation::ReadColor() const {
    return graphicTarget ? graphicTarget->GetColor() : engine::Color::White();
}

// Reads the whole vector and replaces one component, so that animations of x and y, or of width
// and height, can run side by side on one object without undoing each other.
void UIAnimation::WriteValue(float value) {
    engine::Transform& transform = GetTransform();
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height: {
            engine::UiTransform* rect = rectTarget.Get();
            if (!rect) return;
            if (type == Type::PositionX || type == Type::PositionY) {
                glm::vec2 position = rect->AnchoredPosition();
                (type == Type::PositionX ? position.x : position.y) = value;
                rect->SetAnchoredPosition(position);
            } else {
                glm::vec2 size = rect->SizeDelta();
                (type == Type::Width ? size.x : size.y) = value;
                rect->SetSizeDelta(size);
            }
            return;
        }
        case Type::ScaleX:
        case Type::ScaleY: {
            glm::vec3 scale = transform.LocalScale();
            (type == Type::ScaleX ? scale.x : scale.y) = value;
            transform.SetLocalScale(scale);
            return;
        }
        case Type::RotationZ: {
            glm::vec3 angles = transform.LocalEulerAngles();
            angles.z = value;
            transform.SetLocalEulerAngles(angles);
            return;
        }
        case Type::Alpha:
            if (engine::CanvasGroup* group = canvasGroup.Get()) {
                group->alpha = value;
            } else {
                engine::Log::Error("Canvas Group Null: " + GetSceneObject().name);
            }
            return;
        case Type::Color: return;
    }
}

void UIAnimation::WriteColor(const engine::Color& value) {
    if (engine::Graphic* graphic = graphicTarget.Get()) graphic->SetColor(value);
}

// ---- Running --------------------------------------------------------------------

void UIAnimation::OnStart() {
    if (playOnStart) Play();
}

void UIAnimation::OnUpdate() {
    if (!playing) return;
    elapsed += engine::Time::DeltaTime();
    ApplyAt(elapsed);
    // Ten steps of 0.1 add up to 0.9999999999999999 in a double; with the slack a 1 second run
    // still ends on that update, not one frame later.
    if (elapsed + kTimeSlack >= duration) Finish();
}

void UIAnimation::Finish() {
    playing = false;
    switch (loopType) {
        case LoopType::None:
            if (!destroyOnFinish) {
                OnAnimationFinished.Invoke(&GetSceneObject());
                return;
            }
            // The group waits for the callbacks: a fade they chain takes it over.
            Remove(false);
            OnAnimationFinished.Invoke(&GetSceneObject());
            ReleaseCanvasGroup();
            return;
        case LoopType::Reverse:
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            return;
        case LoopType::Repeat: Start(false); return;
    }
}

void UIAnimation::Remove(bool releaseGroup) {
    if (isDestroyed) return;
    isDestroyed = true;
    // Without this a pending delay could still begin a run before the engine destroys the
    // component.
    Stop();
    if (releaseGroup) ReleaseCanvasGroup();
    engine::Destroy(this);
}

void UIAnimation::ReleaseCanvasGroup() {
    if (!canvasGroupAdded) return;
    canvasGroupAdded = false;
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group || group->IsDestroyRequested()) return;
    engine::SceneObject& object = GetSceneObject();
    // When two playing fades share an added group, the first to be removed finds the second here
    // and leaves the group alone; the second then finds no other holder and decides what happens
    // to it.
    for (UIAnimation* other : object.GetComponents<UIAnimation>()) {
        if (other != this && !other->isDestroyed && other->canvasGroupAdded && other->canvasGroup.Get() == group) {
            return;  // that fade took the group over and lets it go when it ends
        }
    }
    // The mark stays with the group, so the next fade recognises it through MarkOf and can remove
    // it after reaching 1.
    if (group->alpha < 1.0f) {
        // Stays to keep the opacity the fade reached; an invisible object takes no taps, a
        // visible one takes them again.
        group->blocksPointers = group->alpha > 0.0f;
        return;
    }
    if (AddedCanvasGroup* mark = MarkOf(object, *group)) engine::Destroy(mark);
    engine::Destroy(group);
}

engine::CanvasGroup* UIAnimation::LiveCanvasGroup(const engine::SceneObject& object) {
    for (engine::CanvasGroup* group : object.GetComponents<engine::CanvasGroup>()) {
        if (!group->IsDestroyRequested()) return group;
    }
    return nullptr;
}

const char* UIAnimation::KindName() const {
    switch (type) {
        case Type::PositionX: return "PositionX";
        case Type::PositionY: return "PositionY";
        case Type::ScaleX: return "ScaleX";
        case Type::ScaleY: return "ScaleY";
        case Type::RotationZ: return "RotationZ";
        case Type::Width: return "Width";
        case Type::Height: return "Height";
        case Type::Color: return "Color";
        case Type::Alpha: return "Alpha";
    }
    return "Unknown";
}

// ---- Queries and control of an object's animations ------------------------------

void UIAnimation::DestroyAllAnimations(engine::SceneObject& object) {
    // Each Remove releases the group for its own animation, so of several fades sharing an added
    // group, the last one in the list settles whether it goes.
    for (UIAnimation* animation : object.GetComponents<UIAnimation>()) animation->Remove();
}

void UIAnimation::PlayAllById(engine::SceneObject& object, const std::string& id) {
    for (UIAnimation* animation : GetAnimationsById(object, id)) {
        if (!animation->isDestroyed) animation->Play();
    }
}

void UIAnimation::StopAllById(engine::SceneObject& object, const std::string& id) {
    for (UIAnimation* animation : GetAnimationsById(object, id)) {
        if (!animation->isDestroyed) animation->Stop();
    }
}

UIAnimation* UIAnimation::GetAnimation(engine::SceneObject& object, Type type) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>()) {
        // Does not skip animations pending removal as Acquire does, so check IsDestroyed before
        // configuring the result.
        if (animation->type == type) return animation;
    }
    return nullptr;
}

std::vector<UIAnimation*> UIAnimation::GetAnimationsById(engine::SceneObject& object, const std::string& id) {
    std::vector<UIAnimation*> found;
    for (UIAnimation* animation : object.GetComponents<UIAnimation>()) {
        if (animation->id == id) found.push_back(animation);
    }
    return found;
}

}  // namespace Veltrasko
