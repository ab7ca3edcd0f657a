#pragma once

#include <memory>

namespace engine {

class Tween;
class Sequence;

// ---- Handles -----------------------------------------------------------------
// Game code keeps tweens through these; a killed tween stays valid but inert.
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

// ---- Options ---------------------------------------------------------------
// What happens at the end of each loop but the last.
enum class LoopMode {
    Restart,      // jump back to the start value
    Yoyo,         // play the loop backwards, then forwards again
    Incremental,  // carry on from the end, adding the change once more
};

// How a rotation tween turns.
enum class RotationPath {
    Shortest,            // the shortest way to the given rotation
    EveryDegree,         // through every degree between the start and the given Euler values
    AddAboutParentAxes,  // turn by the given Euler values about the world (or parent) axes
    AddAboutOwnAxes,     // turn by the given Euler values about the object's own axes
};

// The shape of the route a path tween follows through its waypoints.
enum class PathCurve {
    Linear,      // straight lines between waypoints
    CatmullRom,  // a smooth curve through every waypoint
};

}  // namespace engine
