#include "framework/animation/UIAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Veltrasko {

namespace {

// Frame steps summed in floating point land a hair short of round durations.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// ---- Factories ----------------------------------------------------------------

UIAnimation* UIAnimation::Acquire(engine::SceneObject& object, Type type) {
    for (UIAnimation* animation : object.GetComponents<UIAnimation>()) {
        if (animation->isDestroyed || animation->type != type) continue;
        animation->ResetToDefaults();
        return animation;
    }
    auto& added = object.AddComponent<UIAnimation>();
    added.type = type;
    return &added;
}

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

void UIAnimation::ResetToDefaults() {
    CancelDelay();
    playing = false;
    elapsed = 0;
    startCaptured = false;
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

void UIAnimation::Play() {
    CancelDelay();
    if (!FindTarget()) return;
    if (useCurrentFrom && !startCaptured) {
        if (type == Type::Color) {
            fromColor = ReadColor();
        } else {
            fromValue = ReadValue();
        }
        startCaptured = true;
    }
    if (startOnFirstFrame) ApplyAt(0);
    if (startDelay > 0) {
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
            canvasGroup = object.GetComponent<engine::CanvasGroup>();
            if (!canvasGroup) {
                auto& added = object.AddComponent<engine::CanvasGroup>();
                // Pointers pass through while the object fades, e.g. a popup on its way out.
                added.blocksPointers = false;
                canvasGroup = &added;
                canvasGroupAdded = true;
            }
            break;
        case Type::ScaleX:
        case Type::ScaleY:
        case Type::RotationZ:
            break;
    }
    if (missing) {
        engine::Log::Error(std::string("[UIAnimation] ") + KindName() + " animation on '" + object.name +
                                "' has no " + missing + " to animate.");
        return false;
    }
    return true;
}

// ---- Values ---------------------------------------------------------------------

float UIAnimation::Eased(float t) const {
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
    const float t = duration > 0 ? static_cast<float>(std::min(time, static_cast<double>(duration)) / duration) : 1.0f;
    const float eased = Eased(t);
    if (type == Type::Color) {
        WriteColor(engine::Color::Lerp(fromColor, toColor, std::clamp(eased, 0.0f, 1.0f)));
    } else {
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
    if (elapsed + kTimeSlack >= duration) Finish();
}

void UIAnimation::Finish() {
    playing = false;
    switch (loopType) {
        case LoopType::None:
            if (destroyOnFinish) Remove();
            OnAnimationFinished.Invoke(&GetSceneObject());
            return;
        case LoopType::Reverse:
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            return;
        case LoopType::Repeat:
            Play();
            return;
    }
}

void UIAnimation::Remove() {
    if (isDestroyed) return;
    isDestroyed = true;
    Stop();
    if (canvasGroupAdded) {
        if (engine::CanvasGroup* group = canvasGroup.Get()) engine::Destroy(group);
        canvasGroupAdded = false;
    }
    engine::Destroy(this);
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
