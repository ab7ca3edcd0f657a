#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "puzzle/content/StickmanColor.h"

namespace Veltrasko {

class TargetGroups;

// The rules of the queue on plain values: a queue is its colours, head (index 0) first. The
// LevelController asks these and keeps the walking, waiting, jumping and events to itself.
namespace QueueRules {

// A run this long or longer of one colour pops.
constexpr int32_t kRunThatPops = 3;
// What DropIndex answers for a drop the queue does not take.
constexpr int32_t kRefused = -1;

// ---- Dropping ------------------------------------------------------------------
// Where a dropped stickman goes, given the queue indices of the neighbours it was released beside
// (in the order the input listed them, -1 for one that is not in the queue) and the queue length.
// Two or more neighbours: the larger index of the first two, so the drop goes between them (or in
// front of the later one when they are apart); refused when either is not in the queue. One
// neighbour: in front of the head or behind the tail, refused beside any other. None: refused.
int32_t DropIndex(std::span<const int32_t> neighbourIndices, int32_t queueLength);

// True for the head or the tail; for an index not in the queue only while the queue is empty.
bool FirstOrLast(int32_t index, int32_t queueLength);

// ---- Runs ------------------------------------------------------------------------
// The stickmen of one colour in a row: `first` and `last` are indices, both included.
struct Run {
    int32_t first = 0;
    int32_t last = -1;
    int32_t Length() const { return last - first + 1; }
    bool operator==(const Run&) const = default;
};
// How far the colour at `index` extends on each side; empty (Length() 0) for an index outside.
Run RunAround(std::span<const StickmanColor> colors, int32_t index);
// True when the run is long enough to pop.
bool Pops(const Run& run);
// The run a stickman of `dropped` colour makes once inserted at `index` (what DropIndex gave),
// in the indices of the queue after the insertion: what RunAround finds there once the queue
// has come to rest. Empty for a refused or out-of-range index.
Run RunAfterDrop(std::span<const StickmanColor> colors, int32_t index, StickmanColor dropped);

// ---- Closing the gap -------------------------------------------------------------
// Where the two sides of a removed run meet in the queue left behind: the index the run started
// at, or 0 when that is past the end (the run was the tail, or nothing is left).
int32_t HeadAfterRemoval(int32_t removedAt, int32_t lengthAfter);
// True when the stickman at `meet` and the one in front of it have one colour, so the gap may
// pop again (the run around `meet` decides once the queue is still); never at the head, never for
// a target at `meet`, which leaves from the head instead.
bool ChainsAt(std::span<const StickmanColor> colors, int32_t meet, bool meetIsTarget);

// ---- The head ----------------------------------------------------------------------
// True for a colour some group of the sub-level's targets holds.
bool IsTargetColor(const TargetGroups& groups, StickmanColor color);
// A target at the head leaves the queue; any other head stays, and an empty queue has none.
bool HeadLeaves(int32_t queueLength, bool headIsTarget);

// ---- The tutorial ----------------------------------------------------------------
// The three stickmen (fewer at the tail) a tutorial step lets the player drop beside: from the
// first of the step's colour (from the head when there is none); the hand points at the middle
// one, or at the last when the window is shorter. Nothing for an empty queue.
struct TutorialWindow {
    int32_t first = 0;
    int32_t last = 0;
    int32_t pointedAt = 0;
    bool operator==(const TutorialWindow&) const = default;
};
std::optional<TutorialWindow> TutorialWindowFor(std::span<const StickmanColor> colors, StickmanColor stepColor);
// Stickmen beyond the slots wait hidden and out of reach.
bool InReach(int32_t index, int32_t slotCount);

}  // namespace QueueRules

}  // namespace Veltrasko
