#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/WalkBatch.h"

namespace engine {

class Trackable;
class Transform;
class UiTransform;

// Makes tweens and hands them to the current engine's TweenManager; each
// first advances in the frame after the one it was made in. A transform or
// rectangle tween targets (and guards) that transform. Without a running
// engine the error is logged and the tween returned is already dead.
class Tweens {
public:
    Tweens() = delete;

    // ---- Position ----------------------------------------------------------
    static TweenPtr Move(Transform& transform, glm::vec3 to, float duration);
    static TweenPtr MoveX(Transform& transform, float to, float duration);
    static TweenPtr MoveY(Transform& transform, float to, float duration);
    static TweenPtr MoveZ(Transform& transform, float to, float duration);
    static TweenPtr LocalMove(Transform& transform, glm::vec3 to, float duration);
    static TweenPtr LocalMoveX(Transform& transform, float to, float duration);
    static TweenPtr LocalMoveY(Transform& transform, float to, float duration);
    static TweenPtr LocalMoveZ(Transform& transform, float to, float duration);

    // ---- Rotation ----------------------------------------------------------
    // Euler degrees; see RotationPath for how each mode turns.
    static TweenPtr Rotate(Transform& transform, glm::vec3 eulerTo, float duration,
                           RotationPath mode = RotationPath::Shortest);
    // The same about the parent's space; WorldAxisAdd turns about the parent's axes.
    static TweenPtr LocalRotate(Transform& transform, glm::vec3 eulerTo, float duration,
                                RotationPath mode = RotationPath::Shortest);
    // The shortest way to the world rotation.
    static TweenPtr Rotate(Transform& transform, glm::quat to, float duration);
    static TweenPtr LocalRotate(Transform& transform, glm::quat to, float duration);

    // ---- Scale (local) -----------------------------------------------------
    static TweenPtr Scale(Transform& transform, glm::vec3 to, float duration);
    static TweenPtr Scale(Transform& transform, float uniform, float duration);
    static TweenPtr ScaleX(Transform& transform, float to, float duration);
    static TweenPtr ScaleY(Transform& transform, float to, float duration);
    static TweenPtr ScaleZ(Transform& transform, float to, float duration);

    // ---- User-interface rectangles -----------------------------------------
    static TweenPtr AnchoredPosition(UiTransform& rect, glm::vec2 to, float duration);
    static TweenPtr AnchoredPositionX(UiTransform& rect, float to, float duration);
    static TweenPtr AnchoredPositionY(UiTransform& rect, float to, float duration);
    static TweenPtr SizeDelta(UiTransform& rect, glm::vec2 to, float duration);

    // ---- Jumps and paths ---------------------------------------------------
    // Straight to `end` in x and z, with `numJumps` hops of `jumpPower` on top in y.
    static TweenPtr Jump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration);
    static TweenPtr LocalJump(Transform& transform, glm::vec3 end, float jumpPower, int numJumps, float duration);
    // From the current position through every waypoint, at constant speed along the route.
    static TweenPtr Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                         PathCurve type = PathCurve::CatmullRom, int resolution = 10);
    static TweenPtr LocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                              PathCurve type = PathCurve::CatmullRom, int resolution = 10);
    // A walk (WalkTween): turning the shortest way to the world Euler angles while moving
    // straight to `to`, or along the waypoints; what Rotate and Move (or Path) started together
    // do, as one tween.
    static TweenPtr MoveAndTurn(Transform& transform, glm::vec3 to, glm::vec3 eulerTo, float duration);
    static TweenPtr PathAndTurn(Transform& transform, std::vector<glm::vec3> waypoints, glm::vec3 eulerTo,
                                float duration, PathCurve type = PathCurve::CatmullRom, int resolution = 10);

    // ---- Walks of the engine's WalkBatch -----------------------------------
    // The same walks, as records of the batch the tween manager advances before its tweens rather
    // than as tweens: for many figures walking at once. Each is known by its id alone (Kill and
    // IsTweening of the transform do not see it) and calls onArrive once, when it arrives.
    static WalkBatch::Id Walk(Transform& transform, glm::vec3 to, glm::vec3 eulerTo, float duration,
                              std::function<void()> onArrive = {});
    static WalkBatch::Id WalkAlong(Transform& transform, const std::vector<glm::vec3>& waypoints, glm::vec3 eulerTo,
                                   float duration, PathCurve type = PathCurve::CatmullRom, int resolution = 10,
                                   std::function<void()> onArrive = {});
    static bool IsWalking(WalkBatch::Id walk);
    // Ends it where it stands, without its arrival; false when it was not under way.
    static bool StopWalk(WalkBatch::Id walk);

    // ---- Plain values (no target unless SetTarget is called) ---------------
    // Nothing guards what the setter writes into: give the tween an owner
    // (SetOwner) when that is part of a scene, so that it ends with it.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration);
    static TweenPtr To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                       float duration);
    static TweenPtr To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                       float duration);
    static TweenPtr To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                       engine::Color endValue, float duration);
    // Calls onUpdate with the value from `from` to `to`.
    static TweenPtr Value(float from, float to, float duration, std::function<void(float)> onUpdate);

    // ---- Colour and alpha of a target --------------------------------------
    // Through the getter and setter, targeting (and guarded by) `target`.
    static TweenPtr Color(Trackable& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                          engine::Color to, float duration);
    static TweenPtr Fade(Trackable& target, std::function<float()> get, std::function<void(float)> set, float to,
                         float duration);

    // ---- Timing ------------------------------------------------------------
    // Calls back after `delay` seconds, of real time unless ignoreTimeScale is
    // false; SetOwner keeps the call from reaching an object destroyed meanwhile.
    static TweenPtr After(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
    static SequencePtr NewSequence();

    // ---- Control and queries (top-level tweens) ----------------------------
    // Returns how many were killed; with complete, each first jumps to its end.
    static int Kill(const Trackable* target, bool complete = false);
    static int KillTagged(std::string_view tag, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Trackable* target);
    static int TotalPlaying();

private:
    // Hands the tween to the current engine, or ends it when there is none.
    template <class T>
    static std::shared_ptr<T> Register(std::shared_ptr<T> tween);
};

}  // namespace engine
