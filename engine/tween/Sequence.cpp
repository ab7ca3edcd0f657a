#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
double ValidTime(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0; }
}  // namespace

Sequence::Sequence() : Tween(0.0f) { ease = Ease::Linear; }

SequencePtr Sequence::SelfSequence() { return std::static_pointer_cast<Sequence>(weak_from_this().lock()); }

// ---- Building --------------------------------------------------------------

bool Sequence::CanBuild(const char* what) const {
    if (!IsActive()) {
        Log::Error(LogPrefix() + " Sequence." + what + " on a killed sequence was ignored.");
        return false;
    }
    if (started) {
        Log::Error(LogPrefix() + " Sequence." + what + " after the sequence started was ignored.");
        return false;
    }
    return true;
}

bool Sequence::CanNest(const TweenPtr& tween) const {
    const char* problem = nullptr;
    if (!tween) {
        problem = "no tween";
    } else if (tween.get() == this) {
        problem = "the sequence itself";
    } else if (!tween->IsActive()) {
        problem = "a killed tween";
    } else if (tween->nested) {
        problem = "a tween already in a sequence";
    } else if (tween->rendered) {
        problem = "a tween that already started";
    }
    if (problem) {
        Log::Error(LogPrefix() + " A sequence cannot take " + problem + "; it was not added.");
        return false;
    }
    if (tween->loops < 0) {
        Log::Error(tween->LogPrefix() + " An endless tween cannot be nested; it plays one loop.");
        tween->loops = 1;
    }
    return true;
}

double Sequence::LengthOf(const Tween& tween) { return tween.delay + tween.duration * std::max(1, tween.loops); }

void Sequence::Place(double start, Entry entry) {
    entry.start = start;
    if (entry.tween) {
        entry.tween->nested = true;
        duration = std::max(duration, start + LengthOf(*entry.tween));
    } else {
        duration = std::max(duration, start);
    }
    const auto at = std::upper_bound(entries.begin(), entries.end(), start,
                                     [](double time, const Entry& e) { return time < e.start; });
    entries.insert(at, std::move(entry));
}

void Sequence::Shift(double seconds) {
    for (Entry& entry : entries) entry.start += seconds;
    duration += seconds;
    lastStart += seconds;
}

SequencePtr Sequence::Append(TweenPtr tween) {
    if (CanBuild("Append") && CanNest(tween)) {
        lastStart = duration;
        Place(lastStart, Entry{0.0, std::move(tween), {}});
    }
    return SelfSequence();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (CanBuild("Join") && CanNest(tween)) Place(lastStart, Entry{0.0, std::move(tween), {}});
    return SelfSequence();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanBuild("AppendInterval")) duration += ValidTime(seconds);
    return SelfSequence();
}

SequencePtr Sequence::Insert(float atTime, TweenPtr tween) {
    if (CanBuild("Insert") && CanNest(tween)) {
        lastStart = ValidTime(atTime);
        Place(lastStart, Entry{0.0, std::move(tween), {}});
    }
    return SelfSequence();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    if (CanBuild("AppendCallback") && callback) Place(duration, Entry{0.0, nullptr, std::move(callback)});
    return SelfSequence();
}

SequencePtr Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (CanBuild("InsertCallback") && callback) Place(ValidTime(atTime), Entry{0.0, nullptr, std::move(callback)});
    return SelfSequence();
}

SequencePtr Sequence::Prepend(TweenPtr tween) {
    if (CanBuild("Prepend") && CanNest(tween)) {
        Shift(LengthOf(*tween));
        lastStart = 0.0;
        Entry entry{0.0, std::move(tween), {}};
        entry.tween->nested = true;
        entries.insert(entries.begin(), std::move(entry));
    }
    return SelfSequence();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (CanBuild("PrependInterval")) Shift(ValidTime(seconds));
    return SelfSequence();
}

// ---- Playing ---------------------------------------------------------------

void Sequence::SeekAll(double time, bool firstToLast) {
    const uint32_t since = Version();
    const size_t count = entries.size();
    for (size_t n = 0; n < count; ++n) {
        Entry& entry = entries[firstToLast ? n : count - 1 - n];
        if (entry.tween) entry.tween->SeekInParent(time - entry.start, false);
        if (Interrupted(since)) return;
    }
}

void Sequence::Render(int loop, double local, bool callbacks) {
    const uint32_t since = Version();
    const double time = duration * Progress(loop, local);
    if (loop != renderedLoop) {
        const bool yoyo = loopMode == LoopMode::Yoyo;
        if (renderedLoop >= 0 && !yoyo) {
            if (loop > renderedLoop) {
                // Last to first, so that the earliest tween's start value is what remains.
                SeekAll(0.0, false);
                if (Interrupted(since)) return;
                Rewound();
            } else {
                SeekAll(duration, true);
                if (Interrupted(since)) return;
                playhead = duration;
            }
        } else if (renderedLoop < 0 || loop % 2 == 0) {
            playhead = -1.0;
        }
        renderedLoop = loop;
    }

    const double from = playhead;
    const bool forward = time >= from;
    playhead = time;
    const bool fire = callbacks && forward;
    const size_t count = entries.size();
    for (size_t n = 0; n < count; ++n) {
        const size_t index = forward ? n : count - 1 - n;
        Entry& entry = entries[index];
        if (entry.tween) {
            entry.tween->SeekInParent(time - entry.start, fire);
        } else if (fire && entry.callback && entry.start <= time + TimeSlack && entry.start > from + TimeSlack) {
            std::function<void()> callback = std::move(entry.callback);
            entry.callback = nullptr;
            Invoke(callback, "Sequence callback");
            if (IsActive()) entries[index].callback = std::move(callback);
        }
        if (Interrupted(since)) return;
    }
}

void Sequence::Rewound() {
    playhead = -1.0;
    for (Entry& entry : entries) {
        if (entry.tween) entry.tween->Rewound();
    }
}

void Sequence::EndNested(bool quietly) {
    for (Entry& entry : entries) {
        entry.callback = nullptr;
        if (!entry.tween) continue;
        if (quietly) {
            entry.tween->EndQuietly();
        } else {
            entry.tween->Kill(false);
        }
    }
}

}  // namespace engine
