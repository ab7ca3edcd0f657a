#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/tween/TweenTypes.h"
#include "engine/tween/WalkBatch.h"

namespace engine {

class Trackable;

// Runs every top-level tween of the engine, once per frame after the routines,
// and before them the engine's walks (its WalkBatch).
// Tweens killed, ended or nested in a sequence are dropped after the pass, so
// callbacks may create, kill or complete any tween at any time.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // ---- Frame ---------------------------------------------------------------
    // Advances every walk and then every tween added before this frame; walks by scaled time,
    // tweens by scaled or real time as each asks.
    void Advance(float scaledDeltaTime, float unscaledDeltaTime);
    // The engine's frame number while this is the current engine's manager, else the updates so far.
    int64_t FrameNow() const;

    // ---- Registration --------------------------------------------------------
    // Takes the tween on; it first advances in the frame after this one.
    void Add(TweenPtr tween);

    // ---- Killing -------------------------------------------------------------
    // Every top-level tween; with complete, each jumps to its end and fires OnComplete first.
    // Every walk is stopped too, without its arrival.
    void KillAll(bool complete);
    // Every top-level tween with this target; returns how many were killed.
    int Kill(const Trackable* target, bool complete);
    // Every top-level tween with this id; returns how many were killed.
    int KillTagged(std::string_view tag, bool complete);

    // ---- Queries -------------------------------------------------------------
    // True while an unfinished top-level tween has this target.
    bool IsTweening(const Trackable* target) const;
    // Top-level tweens neither paused nor complete.
    int TotalPlaying() const;
    // Of those, the ones with that tag.
    int PlayingTagged(std::string_view tag) const;
    // Top-level tweens held, including ended ones not yet dropped.
    size_t Count() const { return tweens.size(); }

    // ---- Walks -----------------------------------------------------------------
    // Started with FrameNow() as their frame (Tweens::Walk, WalkAlong).
    WalkBatch& Walks() { return walks; }
    const WalkBatch& Walks() const { return walks; }

private:
    template <class Match>
    int KillWhere(const Match& match, bool complete);
    void Compact();

    std::vector<TweenPtr> tweens;  // in the order added
    int64_t updates = 0;
    int busy = 0;  // nesting depth of passes over `tweens`; it is only compacted at depth 0
    bool compacting = false;
    std::vector<TweenPtr> graveyard;  // kept for its capacity
    WalkBatch walks;
};

}  // namespace engine
