#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Log.h"
#include "engine/time/TimeState.h"
#include "engine/tween/Tween.h"

namespace engine {

TweenManager::TweenManager() { tweens.reserve(256); }

TweenManager::~TweenManager() = default;

int64_t TweenManager::FrameNow() const {
    if (CurrentInstance<TweenManager>::Find() == this) {
        if (const TimeState* time = CurrentInstance<TimeState>::Find()) return time->frameCount;
    }
    return updates;
}

void TweenManager::Add(TweenPtr tween) {
    if (!tween) return;
    tween->createdFrame = FrameNow();
    tweens.push_back(std::move(tween));
}

void TweenManager::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    if (busy > 0) {
        Log::Error("[Tween] The tween manager was updated from inside a tween callback; that update was skipped.");
        return;
    }
    ++updates;
    const int64_t frame = FrameNow();
    bool ended = false;
    ++busy;
    walks.Advance(scaledDeltaTime, frame);
    // Tweens added during the pass sit past `count` and wait for the next frame.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens[i].get();
        if (!tween->active || tween->nested) {
            ended = true;
            continue;
        }
        if (tween->createdFrame >= frame) continue;
        tween->Advance(tween->ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime);
        if (!tween->active) ended = true;
    }
    --busy;
    if (ended) Compact();
}

template <class Match>
int TweenManager::KillWhere(const Match& match, bool complete) {
    int killed = 0;
    ++busy;
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* tween = tweens[i].get();
        if (!tween->active || tween->nested || !match(*tween)) continue;
        // With the subject gone there is nothing to write an end value to, so the tween is ended
        // and not counted.
        if (tween->SubjectGone()) {
            tween->EndQuietly();
            continue;
        }
        tween->Kill(complete);
        ++killed;
    }
    --busy;
    if (busy == 0) Compact();
    return killed;
}

void TweenManager::KillAll(bool complete) {
    walks.StopAll();
    KillWhere([](const Tween&) { return true; }, complete);
}

int TweenManager::Kill(const Trackable* target, bool complete) {
    // Only the object's own tweens are looked at; what was killed is dropped in
    // the next update, so killing the walk of each of many objects stays cheap.
    if (!target || target->targetingTweens.empty()) return 0;
    const std::vector<Tween*> aimed = target->targetingTweens;  // callbacks may aim or drop tweens
    const std::weak_ptr<char> life = target->LifeToken();
    int killed = 0;
    ++busy;
    for (Tween* tween : aimed) {
        // A callback may have destroyed the target, whose list must then not be read again.
        if (life.expired()) break;
        const auto& still = target->targetingTweens;
        // The copied pointer may dangle once its tween has left the target's list, so it is looked
        // up by address before being dereferenced.
        if (std::find(still.begin(), still.end(), tween) == still.end()) continue;
        if (!tween->active || tween->nested || tween->target != target) continue;
        if (tween->SubjectGone()) {
            tween->EndQuietly();
            continue;
        }
        tween->Kill(complete);
        ++killed;
    }
    --busy;
    return killed;
}

int TweenManager::KillTagged(std::string_view tag, bool complete) {
    if (tag.empty()) return 0;
    return KillWhere([tag](const Tween& tween) { return tween.tag == tag; }, complete);
}

bool TweenManager::IsTweening(const Trackable* target) const {
    if (!target) return false;
    return std::any_of(target->targetingTweens.begin(), target->targetingTweens.end(), [](const Tween* tween) {
        return tween->active && !tween->nested && !tween->complete && !tween->SubjectGone();
    });
}

int TweenManager::TotalPlaying() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const TweenPtr& tween) {
        return !tween->nested && tween->IsPlaying() && !tween->SubjectGone();
    }));
}

int TweenManager::PlayingTagged(std::string_view tag) const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [tag](const TweenPtr& tween) {
        return !tween->nested && tween->IsPlaying() && !tween->SubjectGone() && tween->Tag() == tag;
    }));
}

void TweenManager::Compact() {
    if (compacting) return;
    compacting = true;
    // Stable, so tweens keep advancing in the order they were made.
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i]->active && !tweens[i]->nested) {
            if (kept != i) tweens[kept] = std::move(tweens[i]);
            ++kept;
        } else {
            graveyard.push_back(std::move(tweens[i]));
        }
    }
    // Slots from `kept` on are already moved from, so shrinking destroys no tween. With A live, B
    // dead and C live, C moves to slot 1 and two remain.
    tweens.resize(kept);
    // Released only now: what the callbacks held may itself reach for the tweens.
    graveyard.clear();
    compacting = false;
}

}  // namespace engine
