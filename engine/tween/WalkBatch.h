#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

// Many figures walking, advanced together from one array. A walk turns its transform the shortest
// way to world Euler angles while it moves in world space straight to a point, or along a route
// through waypoints at constant speed, over its duration with the default ease. Frame for frame it
// writes exactly what a WalkTween of the same walk (Tweens::MoveAndTurn, PathAndTurn) writes: it
// first advances in a frame after the one it was started in, reads its start rotation then and its
// start position after its first turn, ends quietly (no further writes, no arrival) once its
// transform is destroyed, and calls its arrival once, in the frame it arrives. Where a tween keeps
// this in a heap object of its own, a walk is one record of an array, and its route one stretch of
// a shared block, so that advancing thousands of walks touches few cache lines.
// A walk is known by the Id it was started with; it is no tween: Tweens::Kill and IsTweening of its
// transform do not see it. Walks advance in the order they were started.
class WalkBatch {
public:
    // Names one walk; a default Id names none. An Id stays unique after its walk ends.
    struct Id {
        uint32_t slot = std::numeric_limits<uint32_t>::max();
        uint32_t generation = 0;
    };
    using Arrival = std::function<void()>;

    WalkBatch();
    ~WalkBatch();
    WalkBatch(const WalkBatch&) = delete;
    WalkBatch& operator=(const WalkBatch&) = delete;

    // ---- Starting (in `frame`; the walk first advances in a later one) ------------------------
    // Straight to `to`. A negative or NaN duration is logged and counts as 0: it arrives at once.
    Id Walk(Transform& subject, const glm::vec3& to, const glm::vec3& eulerEnd, float duration, Arrival onArrive,
            int64_t frame);
    // From where it stands when it starts moving through every waypoint (no waypoints: it only
    // turns); a Linear route is straight lines, a CatmullRom one `resolution` steps per segment.
    Id WalkAlong(Transform& subject, const std::vector<glm::vec3>& waypoints, const glm::vec3& eulerEnd, float duration,
                 PathCurve type, int resolution, Arrival onArrive, int64_t frame);

    // ---- Frame -------------------------------------------------------------------------------
    // Moves every walk started before `frame` on by `seconds`. An arrival may start or stop walks:
    // those it starts wait for the next frame.
    void Advance(double seconds, int64_t frame);

    // ---- Control -----------------------------------------------------------------------------
    // Ends the walk where it stands, without its arrival; false when it was not under way.
    bool Stop(Id walk);
    // Ends every walk so, dropping the arrivals.
    void StopAll();

    // ---- Queries -----------------------------------------------------------------------------
    // True from its start until it arrives, is stopped or its transform is destroyed.
    bool IsWalking(Id walk) const;
    // Walks under way.
    int Count() const { return live; }

private:
    struct Record;
    struct Slot {
        uint32_t index = 0;  // into `walks` while the walk is under way
        uint32_t generation = 0;
        bool used = false;
    };

    Id Begin(Transform& subject, const glm::vec3& eulerEnd, float duration, Arrival onArrive, int64_t frame);
    // Reads the start rotation: the turn, and what its every frame shares.
    void StartTurning(Record& walk);
    // Reads the start position: the straight line or the route.
    void StartMoving(Record& walk);
    // Shows the walk `eased` along.
    void Show(Record& walk, float eased);
    glm::vec3 RoutePoint(Record& walk, float eased) const;
    // Marks the walk at `index` ended and hands back its arrival.
    Arrival End(size_t index);
    void Compact();

    std::vector<Record> walks;         // in the order started, ended ones until compacted
    std::vector<Arrival> arrivals;     // beside `walks`: read only on an arrival
    std::vector<glm::vec3> waypoints;  // each walk's stretch, until it starts moving
    std::vector<glm::vec3> samples;    // each route's points, start and waypoints included
    std::vector<float> lengths;        // the length of its route up to each sample
    std::vector<Slot> slots;           // Id::slot to the walk
    std::vector<uint32_t> freeSlots;
    size_t unbuiltSamples = 0;  // what the routes not yet built will take
    int live = 0;
    int ended = 0;  // ended records still in `walks`
    int busy = 0;   // nesting depth of passes; the array is compacted only at depth 0
};

}  // namespace engine
