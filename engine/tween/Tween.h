#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Curve.h"
#include "engine/math/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// A value animated over time: one loop of Duration() seconds after a delay,
// repeated as set by SetLoops, eased. Made by the factories in Tweens, which
// hand it to the engine's TweenManager; a tween added to a Sequence is driven
// by that sequence instead. The start value is read when the tween actually
// starts (after its delay). A tween whose target, animated object or owner
// is destroyed ends quietly: no further writes, no callbacks.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    // A tween that only keeps time (negative or NaN durations count as 0).
    explicit Tween(float duration);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- Settings (each returns this tween, for chaining) -------------------
    // Default OutQuad; sequences default to Linear.
    TweenPtr SetEase(Ease ease);
    // Follows the curve over time 0..1 instead of a formula.
    TweenPtr SetEase(const Curve& curve);
    // Seconds before the first loop; no effect once the tween has started.
    TweenPtr SetDelay(float seconds);
    // Number of loops, -1 (or any negative) for endless; 0 counts as 1.
    TweenPtr SetLoops(int loops, LoopMode type = LoopMode::Restart);
    // True: advanced by real time, unaffected by the time scale.
    TweenPtr UseRealTime(bool ignoreTimeScale);
    // True: the end value is an offset from the start value; no effect once started.
    TweenPtr SetRelative(bool relative = true);
    // What Tweens::Kill(target) finds it by; a destroyed target ends it quietly.
    TweenPtr SetTarget(const Trackable* target);
    // Ends the tween quietly once `owner` is destroyed, before any callback
    // could reach into it; unlike a target, Kill and IsTweening do not find it
    // by its owner. For tweens that write through callbacks (Tweens::To,
    // Tweens::Value, Tweens::After, sequence callbacks) into something of a scene.
    TweenPtr SetOwner(const Trackable& owner);
    // A name for Tweens::KillTagged and for log lines.
    TweenPtr SetTag(std::string tag);
    // True (default): a completed top-level tween is killed at once.
    TweenPtr SetAutoKill(bool autoKill);

    // ---- Callbacks (ignored on a killed tween) ------------------------------
    // Once, after the last loop; never for endless loops unless completed by hand.
    TweenPtr OnComplete(std::function<void()> callback);
    // After every advance that moved the value.
    TweenPtr OnUpdate(std::function<void()> callback);
    // At the end of each loop, the last one included.
    TweenPtr OnStepComplete(std::function<void()> callback);
    // When killed, by hand or by completing; not when ending quietly.
    TweenPtr OnKill(std::function<void()> callback);

    // ---- Control -----------------------------------------------------------
    // Stops for good; with complete, first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: the end of its current loop) and fires
    // OnComplete, but none of the callbacks of what it skipped.
    void Complete();
    void Pause();
    // Resumes a paused tween; a completed one stays complete (use Restart).
    void Play();
    // Back to the start values and plays again, delay included.
    void Restart();
    // Shows the state `time` seconds after the delay (loops included) without
    // callbacks, except OnComplete on reaching the end; playing or paused stays as it was.
    void Goto(float time);

    // ---- State -------------------------------------------------------------
    // False once killed or ended.
    bool IsActive() const { return active; }
    // Active, not paused and not complete (the delay counts as playing).
    bool IsPlaying() const { return active && playing && !complete; }
    bool IsComplete() const { return complete; }
    // Seconds played since the delay ran out, all loops together.
    float Elapsed() const { return static_cast<float>(position); }
    // Seconds of one loop.
    float Duration() const { return static_cast<float>(duration); }
    // Fraction of all loops played; for endless loops, of the current loop.
    float ElapsedPercentage() const;
    float Delay() const { return static_cast<float>(delay); }
    // -1 for endless.
    int Loops() const { return loops; }
    LoopMode GetLoopMode() const { return loopMode; }
    int CompletedLoops() const { return completedLoops; }
    Ease GetEase() const { return ease; }
    bool IsRelative() const { return relative; }
    bool UsesRealTime() const { return ignoreTimeScale; }
    bool IsAutoKill() const { return autoKill; }
    const Trackable* Target() const { return target; }
    // The object set by SetOwner (possibly destroyed since), or nullptr.
    const Trackable* Owner() const { return owner; }
    const std::string& Tag() const { return tag; }
    // True once added to a sequence, which then drives it.
    bool IsNested() const { return nested; }

protected:
    // ---- For the tween kinds -----------------------------------------------
    // Reads the start values; called once, when the tween starts.
    virtual void Startup() {}
    // Shows the eased progress (may overshoot 0..1) of the loop; `cycle` counts the
    // changes an Incremental tween has already added (0 for other loop types).
    virtual void Apply(float eased, int cycle);
    // Shows `local` seconds into `loop`; the default eases and calls Apply.
    virtual void Render(int loop, double local, bool callbacks);
    // The tween went back to its very start by Restart or its sequence's restart.
    virtual void Rewound() {}
    // The tween ended; a sequence ends its nested tweens with it.
    virtual void EndNested(bool quietly);

    // The eased progress of `local` seconds into `loop`, Yoyo reversal included
    // (exact in double precision for Linear, which sequences use for their timeline).
    double Progress(int loop, double local) const;
    // Ends the tween quietly once `subject`, the object it writes to, is destroyed.
    void Guard(const Trackable& subject);
    void AssignTarget(const Trackable* newTarget);
    // Logs the exception and ends the tween quietly.
    void Fail(std::string_view message);
    // Logs the misuse as an error and ends the tween quietly.
    void Refuse(std::string_view message);
    // True when the tween was killed, restarted, moved or completed since `version` was read.
    bool Interrupted(uint32_t since) const { return !active || version != since; }
    uint32_t Version() const { return version; }
    // "[Tween]" or "[Tween 'tag']", for log lines.
    std::string LogPrefix() const;

    // Finish lines of frame sums are this close, so 30 steps of 1/60 s make half a second.
    static constexpr double TimeSlack = 1e-6;

    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = DefaultEase;

private:
    friend class Sequence;
    friend class TweenManager;
    friend class Tweens;

    // ---- Driving -----------------------------------------------------------
    // One frame of the manager: the delay first, then forward with callbacks.
    void Advance(double seconds);
    // To `target` seconds after the delay; forward with callbacks fires them per loop crossed.
    void MoveTo(double target, bool callbacks);
    // Straight to `target`, no callbacks; completes on reaching the end.
    void Jump(double target);
    // Positions a nested tween at `local` seconds after its start in the sequence.
    void SeekInParent(double local, bool callbacks);
    double TotalDuration() const;
    bool SubjectGone() const;

    // ---- Ending ------------------------------------------------------------
    void FinishCompletion();
    void EndQuietly();
    void ClearCallbacks();
    // Calls the callback in the slot, keeping it unless the callback replaced it or ended the tween.
    void Fire(std::function<void()>& slot, const char* name);
    void Invoke(const std::function<void()>& callback, const char* name);
    TweenPtr Self();

    // What every frame reads comes first, beside the settings above, so that advancing one of
    // thousands of tweens touches few cache lines; what is read once or on an ending follows.
    std::shared_ptr<const Curve> curve;
    double delayElapsed = 0.0;
    double position = 0.0;  // seconds after the delay, all loops together
    int64_t createdFrame = 0;
    int completedLoops = 0;
    uint32_t version = 0;
    bool active = true;
    bool playing = true;
    bool complete = false;
    bool started = false;   // start values read
    bool rendered = false;  // shown at least once
    bool nested = false;
    bool ignoreTimeScale = false;
    bool hasTarget = false;
    bool hasSubject = false;
    const Trackable* owner = nullptr;
    std::weak_ptr<char> subjectLife;
    std::weak_ptr<char> targetLife;
    std::function<void()> onUpdate;

    bool relative = false;
    bool autoKill = true;
    const Trackable* target = nullptr;
    std::weak_ptr<char> ownerLife;
    std::string tag;

    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onKill;
};

}  // namespace engine
