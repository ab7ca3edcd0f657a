#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
double ValidSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }
}  // namespace

Tween::Tween(float seconds) : duration(ValidSeconds(seconds)) {
    if (!(seconds >= 0.0f)) Log::Warning("[Tween] A tween was given a negative or NaN duration; it lasts 0 s.");
}

Tween::~Tween() { AssignTarget(nullptr); }

TweenPtr Tween::Self() { return weak_from_this().lock(); }

// ---- Settings --------------------------------------------------------------

TweenPtr Tween::SetEase(Ease value) {
    ease = value;
    curve.reset();
    return Self();
}

TweenPtr Tween::SetEase(const Curve& value) {
    ease = Ease::INTERNAL_Custom;
    curve = std::make_shared<const Curve>(value);
    return Self();
}

TweenPtr Tween::SetDelay(float seconds) {
    if (!started) delay = ValidSeconds(seconds);
    return Self();
}

TweenPtr Tween::SetLoops(int count, LoopMode type) {
    loops = count < 0 ? -1 : std::max(1, count);
    loopMode = type;
    return Self();
}

TweenPtr Tween::UseRealTime(bool value) {
    ignoreTimeScale = value;
    return Self();
}

TweenPtr Tween::SetRelative(bool value) {
    if (!started) relative = value;
    return Self();
}

TweenPtr Tween::SetTarget(const Trackable* value) {
    AssignTarget(value);
    return Self();
}

void Tween::AssignTarget(const Trackable* value) {
    if (hasTarget && !targetLife.expired()) {
        auto& aimed = target->targetingTweens;
        const auto found = std::find(aimed.begin(), aimed.end(), this);
        if (found != aimed.end()) aimed.erase(found);
    }
    if (value) value->targetingTweens.push_back(this);
    target = value;
    hasTarget = value != nullptr;
    targetLife = value ? value->LifeToken() : std::weak_ptr<char>();
}

void Tween::Guard(const Trackable& subject) {
    hasSubject = true;
    subjectLife = subject.LifeToken();
}

TweenPtr Tween::SetOwner(const Trackable& value) {
    owner = &value;
    ownerLife = value.LifeToken();
    return Self();
}

TweenPtr Tween::SetTag(std::string value) {
    tag = std::move(value);
    return Self();
}

TweenPtr Tween::SetAutoKill(bool value) {
    autoKill = value;
    return Self();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
    if (active) onComplete = std::move(callback);
    return Self();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
    if (active) onUpdate = std::move(callback);
    return Self();
}

TweenPtr Tween::OnStepComplete(std::function<void()> callback) {
    if (active) onStepComplete = std::move(callback);
    return Self();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
    if (active) onKill = std::move(callback);
    return Self();
}

// ---- Control ---------------------------------------------------------------

void Tween::Kill(bool completeFirst) {
    if (!active) return;
    if (SubjectGone()) {
        EndQuietly();
        return;
    }
    if (completeFirst && !complete && !nested) {
        Complete();
        if (!active) return;  // completing killed it already
    }
    active = false;
    playing = false;
    ++version;
    EndNested(false);
    std::function<void()> callback = std::move(onKill);
    ClearCallbacks();
    if (callback) Invoke(callback, "OnKill");
}

void Tween::Complete() {
    if (!active || complete) return;
    if (nested) {
        Log::Warning(LogPrefix() + " A tween inside a sequence completes with its sequence.");
        return;
    }
    if (SubjectGone()) {
        EndQuietly();
        return;
    }
    const uint32_t since = ++version;
    delayElapsed = delay;
    if (loops >= 0) {
        MoveTo(TotalDuration(), false);
    } else {
        if (!started) {
            started = true;
            Startup();
            if (Interrupted(since)) return;
        }
        rendered = true;
        position = (completedLoops + 1) * duration;
        Render(completedLoops, duration, false);
    }
    if (Interrupted(since)) return;
    complete = true;
    playing = false;
    FinishCompletion();
}

void Tween::Pause() {
    if (!active) return;
    if (nested) {
        Log::Warning(LogPrefix() + " A tween inside a sequence pauses with its sequence.");
        return;
    }
    playing = false;
}

void Tween::Play() {
    if (!active) return;
    if (nested) {
        Log::Warning(LogPrefix() + " A tween inside a sequence plays with its sequence.");
        return;
    }
    if (!complete) playing = true;
}

void Tween::Restart() {
    if (!active) return;
    if (nested) {
        Log::Warning(LogPrefix() + " A tween inside a sequence restarts with its sequence.");
        return;
    }
    if (SubjectGone()) {
        EndQuietly();
        return;
    }
    const uint32_t since = ++version;
    if (rendered) {
        Jump(0.0);
        if (Interrupted(since)) return;
        Rewound();
    }
    position = 0.0;
    completedLoops = 0;
    complete = false;
    delayElapsed = 0.0;
    playing = true;
}

void Tween::Goto(float time) {
    if (!active) return;
    if (nested) {
        Log::Warning(LogPrefix() + " A tween inside a sequence moves with its sequence.");
        return;
    }
    if (SubjectGone()) {
        EndQuietly();
        return;
    }
    const uint32_t since = ++version;
    const bool wasComplete = complete;
    delayElapsed = delay;
    MoveTo(std::isfinite(time) ? std::max(0.0, static_cast<double>(time)) : 0.0, false);
    if (Interrupted(since)) return;
    if (complete && !wasComplete) FinishCompletion();
}

// ---- State -----------------------------------------------------------------

float Tween::ElapsedPercentage() const {
    if (loops < 0) {
        if (duration <= 0.0) return 0.0f;
        return static_cast<float>(std::clamp((position - completedLoops * duration) / duration, 0.0, 1.0));
    }
    const double total = TotalDuration();
    if (total <= 0.0) return complete ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(position / total, 0.0, 1.0));
}

std::string Tween::LogPrefix() const { return tag.empty() ? std::string("[Tween]") : "[Tween '" + tag + "']"; }

double Tween::TotalDuration() const { return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops; }

bool Tween::SubjectGone() const {
    return (hasSubject && subjectLife.expired()) || (hasTarget && targetLife.expired()) ||
           (owner && ownerLife.expired());
}

// ---- Rendering -------------------------------------------------------------

void Tween::Apply(float, int) {}

void Tween::EndNested(bool) {}

double Tween::Progress(int loop, double local) const {
    double t = duration > 0.0 ? std::clamp(local / duration, 0.0, 1.0) : 1.0;
    if (loopMode == LoopMode::Yoyo && loop % 2 == 1) t = 1.0 - t;
    if (curve) return curve->Evaluate(static_cast<float>(t));
    if (ease == Ease::Linear) return t;
    return Evaluate(ease, static_cast<float>(t));
}

void Tween::Render(int loop, double local, bool) {
    Apply(static_cast<float>(Progress(loop, local)), loopMode == LoopMode::Incremental ? loop : 0);
}

// ---- Driving ---------------------------------------------------------------

void Tween::Advance(double seconds) {
    if (SubjectGone()) {
        EndQuietly();
        return;
    }
    if (!playing || complete) return;
    if (delayElapsed < delay) {
        delayElapsed += seconds;
        if (delayElapsed + TimeSlack < delay) return;
        // What is left of this frame after the delay already counts for the tween.
        seconds = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    MoveTo(position + seconds, true);
}

void Tween::SeekInParent(double local, bool callbacks) {
    if (!active) return;
    if (SubjectGone()) {
        EndQuietly();
        return;
    }
    double inner = local - delay;
    if (inner < 0.0) {
        if (!rendered) return;
        inner = 0.0;
    }
    MoveTo(inner, callbacks);
}

void Tween::MoveTo(double target, bool callbacks) {
    const uint32_t since = version;
    if (!started) {
        started = true;
        Startup();
        if (Interrupted(since)) return;
    }
    const bool endless = loops < 0;
    const double total = TotalDuration();
    target = std::clamp(target, 0.0, total);
    if (rendered && target == position) return;
    const bool firstShow = !rendered;
    rendered = true;

    if (!callbacks || (target < position && !firstShow)) {
        Jump(target);
        return;
    }

    if (duration <= 0.0) {
        // A loop of no length is over as soon as it starts.
        const int count = endless ? 1 : loops - completedLoops;
        for (int i = 0; i < count; ++i) {
            Render(completedLoops, 0.0, true);
            if (Interrupted(since)) return;
            ++completedLoops;
            Fire(onUpdate, "OnUpdate");
            if (Interrupted(since)) return;
            Fire(onStepComplete, "OnStepComplete");
            if (Interrupted(since)) return;
        }
        if (endless) return;
        complete = true;
        playing = false;
        FinishCompletion();
        return;
    }

    // Each loop end passed on the way shows its end state and fires its callbacks.
    while (true) {
        const double loopEnd = (completedLoops + 1) * duration;
        if (target + TimeSlack < loopEnd) break;
        position = loopEnd;
        Render(completedLoops, duration, true);
        if (Interrupted(since)) return;
        ++completedLoops;
        if (!endless && completedLoops >= loops) {
            position = total;
            complete = true;
            playing = false;
            Fire(onUpdate, "OnUpdate");
            if (Interrupted(since)) return;
            Fire(onStepComplete, "OnStepComplete");
            if (Interrupted(since)) return;
            FinishCompletion();
            return;
        }
        Fire(onStepComplete, "OnStepComplete");
        if (Interrupted(since)) return;
    }
    const double loopStart = completedLoops * duration;
    position = std::max(target, loopStart);
    Render(completedLoops, position - loopStart, true);
    if (Interrupted(since)) return;
    Fire(onUpdate, "OnUpdate");
}

void Tween::Jump(double target) {
    position = target;
    if (loops >= 0 && target + TimeSlack >= TotalDuration()) {
        position = TotalDuration();
        completedLoops = loops;
        complete = true;
        playing = false;
        Render(loops - 1, duration, false);
        return;
    }
    complete = false;
    int loop = 0;
    if (duration > 0.0) {
        loop = static_cast<int>(std::floor((target + TimeSlack) / duration));
        if (loops >= 0) loop = std::min(loop, loops - 1);
    }
    completedLoops = loop;
    Render(loop, std::max(0.0, target - loop * duration), false);
}

// ---- Ending ----------------------------------------------------------------

void Tween::FinishCompletion() {
    const uint32_t since = version;
    Fire(onComplete, "OnComplete");
    if (Interrupted(since) || nested || !autoKill) return;
    Kill(false);
}

void Tween::EndQuietly() {
    if (!active) return;
    active = false;
    playing = false;
    ++version;
    ClearCallbacks();
    EndNested(true);
}

void Tween::Fail(std::string_view message) {
    Log::Exception(LogPrefix() + " " + std::string(message));
    EndQuietly();
}

void Tween::Refuse(std::string_view message) {
    Log::Error(LogPrefix() + " " + std::string(message));
    EndQuietly();
}

void Tween::ClearCallbacks() {
    // Callbacks often hold the tween itself; letting go of them breaks the cycle.
    onComplete = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onKill = nullptr;
}

void Tween::Fire(std::function<void()>& slot, const char* name) {
    if (!slot) return;
    // Moved out so that a callback replacing itself or killing the tween never
    // destroys the function while it runs.
    std::function<void()> callback = std::move(slot);
    slot = nullptr;
    Invoke(callback, name);
    if (active && !slot) slot = std::move(callback);
}

void Tween::Invoke(const std::function<void()>& callback, const char* name) {
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Exception(LogPrefix() + " " + name + " threw: " + error.what());
    } catch (...) {
        Log::Exception(LogPrefix() + " " + name + " threw a non-standard exception.");
    }
}

}  // namespace engine
