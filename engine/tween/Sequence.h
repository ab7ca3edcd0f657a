#pragma once

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one timeline and played as a single tween.
// A tween added here is owned and driven by the sequence (the manager lets go
// of it) and keeps its own ease; the sequence's ease (Linear by default) bends
// its whole timeline, and its loops repeat everything. Time left over when one
// step ends already counts for the next. Build it before it starts: once it
// has started, additions are refused with an error. Callbacks on the timeline
// are guarded by nothing: SetOwner on the sequence ends it, callbacks and
// nested tweens included, when the object they write into is destroyed.
class Sequence final : public Tween {
public:
    Sequence();

    // ---- Building (each returns this sequence) -------------------------------
    // At the current end.
    SequencePtr Append(TweenPtr tween);
    // At the same time as the tween last appended, inserted or prepended.
    SequencePtr Join(TweenPtr tween);
    // Empty time at the current end.
    SequencePtr AppendInterval(float seconds);
    // At `atTime` seconds from the start, overlapping whatever is there.
    SequencePtr Insert(float atTime, TweenPtr tween);
    // Fires when the playhead passes the current end.
    SequencePtr AppendCallback(std::function<void()> callback);
    // Fires when the playhead passes `atTime`.
    SequencePtr InsertCallback(float atTime, std::function<void()> callback);
    // At the start, pushing everything else later.
    SequencePtr Prepend(TweenPtr tween);
    // Empty time at the start, pushing everything else later.
    SequencePtr PrependInterval(float seconds);

    // ---- Queries -----------------------------------------------------------
    // Tweens and callbacks on the timeline.
    int EntryCount() const { return static_cast<int>(entries.size()); }

protected:
    // Positions every nested tween for the sequence time; callbacks fire only
    // while the playhead moves forward.
    void Render(int loop, double local, bool callbacks) override;
    void Rewound() override;
    void EndNested(bool quietly) override;

private:
    // One tween or one callback, at `start` seconds.
    struct Entry {
        double start = 0.0;
        TweenPtr tween;
        std::function<void()> callback;
    };

    SequencePtr SelfSequence();
    bool CanBuild(const char* what) const;
    bool CanNest(const TweenPtr& tween) const;
    // Seconds the nested tween needs, its delay and loops included.
    static double LengthOf(const Tween& tween);
    void Place(double start, Entry entry);
    void Shift(double seconds);
    // Puts every nested tween at `time`, first to last or last to first, without callbacks.
    void SeekAll(double time, bool firstToLast);

    std::vector<Entry> entries;  // by start time, ties in the order added
    double lastStart = 0.0;
    double playhead = -1.0;  // sequence time last shown; below 0 before the first show of a loop
    int renderedLoop = -1;
};

}  // namespace engine
