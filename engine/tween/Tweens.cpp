#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/tween/FunctionTween.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/TweenAccessors.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/WalkTween.h"

namespace engine {

template <class T>
std::shared_ptr<T> Tweens::Register(std::shared_ptr<T> tween) {
    if (!CurrentInstance<TweenManager>::Find()) {
        Log::Error("[Tween] No engine is running; the tween will not play.");
        tween->EndQuietly();
        return tween;
    }
    CurrentInstance<TweenManager>::Get().Add(tween);
    return tween;
}

namespace {

template <class Access>
std::shared_ptr<PropertyTween<Access>> MakeProperty(typename Access::Subject& subject, const typename Access::Value& to,
                                                    float duration) {
    return std::make_shared<PropertyTween<Access>>(subject, to, duration);
}

template <class T>
TweenPtr MakeFunction(std::function<T()> getter, std::function<void(T)> setter, const T& to, float duration) {
    return std::make_shared<FunctionTween<T>>(std::move(getter), std::move(setter), to, duration);
}

}  // namespace

// ---- Position --------------------------------------------------------------

TweenPtr Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
    return Register(MakeProperty<PositionAccess>(transform, to, duration));
}
// AxisAccess reads the whole position at each write and replaces one component: at (1, 2, 3),
// writing x = 5 sets (5, 2, 3). MoveX and MoveY can therefore run together on one transform,
// whereas Move writes all three components and would overwrite their work.
TweenPtr Tweens::MoveX(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<PositionAccess, 0>>(transform, to, duration));
}
TweenPtr Tweens::MoveY(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<PositionAccess, 1>>(transform, to, duration));
}
TweenPtr Tweens::MoveZ(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<PositionAccess, 2>>(transform, to, duration));
}
TweenPtr Tweens::LocalMove(Transform& transform, glm::vec3 to, float duration) {
    return Register(MakeProperty<LocalPositionAccess>(transform, to, duration));
}
TweenPtr Tweens::LocalMoveX(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<LocalPositionAccess, 0>>(transform, to, duration));
}
TweenPtr Tweens::LocalMoveY(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<LocalPositionAccess, 1>>(transform, to, duration));
}
TweenPtr Tweens::LocalMoveZ(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<LocalPositionAccess, 2>>(transform, to, duration));
}

// ---- Rotation --------------------------------------------------------------

TweenPtr Tweens::Rotate(Transform& transform, glm::vec3 eulerTo, float duration, RotationPath mode) {
    // The last argument is false for world space and true in LocalRotate. The Euler angles are
    // passed on unconverted, because as quaternions 0 and 360 degrees are the same rotation and
    // EveryDegree has to tell them apart.
    return Register(std::make_shared<RotateTween>(transform, eulerTo, duration, mode, false));
}
TweenPtr Tweens::LocalRotate(Transform& transform, glm::vec3 eulerTo, float duration, RotationPath mode) {
    return Register(std::make_shared<RotateTween>(transform, eulerTo, duration, mode, true));
}
// A quaternion holds no count of full turns, so this overload takes no RotationPath.
TweenPtr Tweens::Rotate(Transform& transform, glm::quat to, float duration) {
    return Register(std::make_shared<RotateTween>(transform, to, duration, false));
}
TweenPtr Tweens::LocalRotate(Transform& transform, glm::quat to, float duration) {
    return Register(std::make_shared<RotateTween>(transform, to, duration, true));
}

// ---- Scale -----------------------------------------------------------------

TweenPtr Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
    return Register(MakeProperty<LocalScaleAccess>(transform, to, duration));
}
TweenPtr Tweens::Scale(Transform& transform, float uniform, float duration) {
    // The one factor is spread over three axes: 2 becomes the goal (2, 2, 2). From an uneven start
    // such as (1, 2, 4), each axis has its own distance to cover.
    return Register(MakeProperty<LocalScaleAccess>(transform, glm::vec3(uniform), duration));
}
TweenPtr Tweens::ScaleX(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<LocalScaleAccess, 0>>(transform, to, duration));
}
TweenPtr Tweens::ScaleY(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<LocalScaleAccess, 1>>(transform, to, duration));
}
TweenPtr Tweens::ScaleZ(Transform& transform, float to, float duration) {
    return Register(MakeProperty<AxisAccess<LocalScaleAccess, 2>>(transform, to, duration));
}

// ---- User-interface rectangles ---------------------------------------------

TweenPtr Tweens::AnchoredPosition(UiTransform& rect, glm::vec2 to, float duration) {
    return Register(MakeProperty<AnchoredPositionAccess>(rect, to, duration));
}
TweenPtr Tweens::AnchoredPositionX(UiTransform& rect, float to, float duration) {
    return Register(MakeProperty<AxisAccess<AnchoredPositionAccess, 0>>(rect, to, duration));
}
TweenPtr Tweens::AnchoredPositionY(UiTransform& rect, float to, float duration) {
    return Register(MakeProperty<AxisAccess<AnchoredPositionAccess, 1>>(rect, to, duration));
}
TweenPtr Tweens::SizeDelta(UiTransform& rect, glm::vec2 to, float duration) {
    return Register(MakeProperty<SizeDeltaAccess>(rect, to, duration));
}

// ---- Jumps and paths -------------------------------------------------------

TweenPtr Tweens::Jump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration) {
    return Register(std::make_shared<JumpTween>(transform, end, jumpPower, numJumps, duration, false));
}
TweenPtr Tweens::LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration) {
    return Register(std::make_shared<JumpTween>(transform, end, jumpPower, numJumps, duration, true));
}

TweenPtr Tweens::Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathCurve type,
                      int resolution) {
    // An empty route only brings a warning; the tween is still made and registered, so the caller
    // gets a handle as usual. The test has to come before the std::move below, after which the
    // vector's contents are unspecified.
    if (waypoints.empty()) Log::Warning("[Tween] A path without waypoints stays where it starts.");
    return Register(std::make_shared<PathTween>(transform, std::move(waypoints), duration, type, resolution, false));
}
TweenPtr Tweens::LocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathCurve type,
                           int resolution) {
    if (waypoints.empty()) Log::Warning("[Tween] A path without waypoints stays where it starts.");
    return Register(std::make_shared<PathTween>(transform, std::move(waypoints), duration, type, resolution, true));
}

TweenPtr Tweens::MoveAndTurn(Transform& transform, glm::vec3 to, glm::vec3 eulerTo, float duration) {
    return Register(std::make_shared<WalkTween>(transform, to, eulerTo, duration));
}
TweenPtr Tweens::PathAndTurn(Transform& transform, std::vector<glm::vec3> waypoints, glm::vec3 eulerTo, float duration,
                             PathCurve type, int resolution) {
    if (waypoints.empty()) Log::Warning("[Tween] A path without waypoints stays where it starts.");
    return Register(std::make_shared<WalkTween>(transform, std::move(waypoints), eulerTo, duration, type, resolution));
}

// ---- Plain values ----------------------------------------------------------

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return Register(MakeFunction<float>(std::move(getter), std::move(setter), endValue, duration));
}
TweenPtr Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                    float duration) {
    return Register(MakeFunction<glm::vec2>(std::move(getter), std::move(setter), endValue, duration));
}
TweenPtr Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                    float duration) {
    return Register(MakeFunction<glm::vec3>(std::move(getter), std::move(setter), endValue, duration));
}
TweenPtr Tweens::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    engine::Color endValue, float duration) {
    return Register(MakeFunction<engine::Color>(std::move(getter), std::move(setter), endValue, duration));
}

// The getter answers with the captured `from`, so Value(2, 10, ...) starts at 2 however late the
// start is read, and onUpdate takes the place of the setter.
TweenPtr Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Register(MakeFunction<float>([from] { return from; }, std::move(onUpdate), to, duration));
}

// ---- Colour and alpha ------------------------------------------------------

TweenPtr Tweens::Color(Trackable& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                       engine::Color to, float duration) {
    TweenPtr tween = MakeFunction<engine::Color>(std::move(get), std::move(set), to, duration);
    // Both ties are made before Register, so the manager never holds this tween without them. They
    // do separate jobs: the guard binds the tween to the object's life, while the target is what
    // Kill and IsTweening match.
    tween->Guard(target);
    tween->AssignTarget(&target);
    return Register(std::move(tween));
}

TweenPtr Tweens::Fade(Trackable& target, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration) {
    TweenPtr tween = MakeFunction<float>(std::move(get), std::move(set), to, duration);
    tween->Guard(target);
    tween->AssignTarget(&target);
    return Register(std::move(tween));
}

// ---- Walks -----------------------------------------------------------------

WalkBatch::Id Tweens::Walk(Transform& transform, glm::vec3 to, glm::vec3 eulerTo, float duration,
                           std::function<void()> onArrive) {
    TweenManager* manager = CurrentInstance<TweenManager>::Find();
    if (!manager) {
        Log::Error("[Tween] No engine is running; the walk will not play.");
        return {};
    }
    return manager->Walks().Walk(transform, to, eulerTo, duration, std::move(onArrive), manager->FrameNow());
}

WalkBatch::Id Tweens::WalkAlong(Transform& transform, const std::vector<glm::vec3>& waypoints, glm::vec3 eulerTo,
                                float duration, PathCurve type, int resolution, std::function<void()> onArrive) {
    TweenManager* manager = CurrentInstance<TweenManager>::Find();
    if (!manager) {
        Log::Error("[Tween] No engine is running; the walk will not play.");
        return {};
    }
    return manager->Walks().WalkAlong(transform, waypoints, eulerTo, duration, type, resolution, std::move(onArrive),
                                      manager->FrameNow());
}

bool Tweens::IsWalking(WalkBatch::Id walk) {
    const TweenManager* manager = CurrentInstance<TweenManager>::Find();
    return manager && manager->Walks().IsWalking(walk);
}

bool Tweens::StopWalk(WalkBatch::Id walk) {
    TweenManager* manager = CurrentInstance<TweenManager>::Find();
    return manager && manager->Walks().Stop(walk);
}

// ---- Timing ----------------------------------------------------------------

TweenPtr Tweens::After(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // A bare Tween animates no value, so its duration serves as the delay and OnComplete as the
    // alarm. At a time scale of 0.5, After(2, ...) fires after about 2 real seconds, or about 4
    // with ignoreTimeScale false. Register only queues the tween, so even a delay of 0 does not
    // call back from inside After.
    auto tween = std::make_shared<Tween>(delay);
    tween->SetEase(Ease::Linear);
    tween->UseRealTime(ignoreTimeScale);
    tween->OnComplete(std::move(callback));
    return Register(std::move(tween));
}

// Registered while still empty; as it first advances in a later frame, the caller has time to fill
// it. Tweens made by the other factories also start out in the manager's list, and once nested in
// a sequence they are no longer advanced from there and get dropped.
SequencePtr Tweens::NewSequence() { return Register(std::make_shared<Sequence>()); }

// ---- Control and queries ---------------------------------------------------

int Tweens::Kill(const Trackable* target, bool complete) {
    return CurrentInstance<TweenManager>::Find() ? CurrentInstance<TweenManager>::Get().Kill(target, complete) : 0;
}

int Tweens::KillTagged(std::string_view tag, bool complete) {
    return CurrentInstance<TweenManager>::Find() ? CurrentInstance<TweenManager>::Get().KillTagged(tag, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    if (CurrentInstance<TweenManager>::Find()) CurrentInstance<TweenManager>::Get().KillAll(complete);
}

bool Tweens::IsTweening(const Trackable* target) {
    return CurrentInstance<TweenManager>::Find() && CurrentInstance<TweenManager>::Get().IsTweening(target);
}

int Tweens::TotalPlaying() {
    return CurrentInstance<TweenManager>::Find() ? CurrentInstance<TweenManager>::Get().TotalPlaying() : 0;
}

}  // namespace engine
