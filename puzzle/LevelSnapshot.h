#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "framework/GameConstants.h"
#include "puzzle/content/StickmanColor.h"
#include "puzzle/content/TargetGroups.h"

namespace engine {
class Camera;
}

namespace Veltrasko {

class LevelCanvas;
class LevelController;
class LevelScreen;
class PathPoint;
class SpawnPointController;
class Stickman;

// The result a level published on the bus (LEVEL_COMPLETED or LEVEL_FAILED), or none yet.
enum class LevelResult { Playing, Completed, Failed };
// "playing", "completed" or "failed".
std::string_view LevelResultName(LevelResult result);

// The parts of a level a snapshot is read from; any of them may be missing.
struct LevelParts {
    const LevelController* queue = nullptr;
    const SpawnPointController* spawner = nullptr;
    const LevelCanvas* hud = nullptr;
    const engine::Camera* camera = nullptr;  // without one every screen point is (0, 0)

    // The screen's queue, spawn points and HUD, seen through `camera`.
    static LevelParts Of(const LevelScreen& screen, const engine::Camera* camera);
};

// What a level shows at one moment: the queue head first with the slot each member stands on,
// the stickmen waiting at the spawn points to be picked up, the HUD's counters and moves, the
// result and whether anything is still going on. Every tool and test that asks what a level
// looks like reads it here, so they all agree on what "waiting" or "busy" means. World points
// come with the screen point the camera shows them at. The stickman and slot pointers are the
// scene's own: good until the next frame runs.
struct LevelSnapshot {
    // A world point and where the camera shows it (pixels, origin bottom-left).
    struct Point {
        glm::vec3 world{0.0f};
        glm::vec2 screen{0.0f};
    };
    // One member of the queue. A member destroyed since the queue last looked keeps its place
    // with a null stickman, so indices stay the queue's own.
    struct Member {
        Stickman* stickman = nullptr;
        StickmanColor color = StickmanColor::Red;
        bool target = false;
        Point slot;  // the slot it is on (where a drop beside it lands); where it stands without one
    };
    // One slot of the path, slot 0 at the head.
    struct Slot {
        PathPoint* pathPoint = nullptr;  // null for a slot destroyed under the queue
        Point place;
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  // along the path, towards the tail
    };
    // A stickman a finger can pick up at a spawn point.
    struct Waiting {
        size_t spawnIndex = 0;
        Stickman* stickman = nullptr;
        StickmanColor color = StickmanColor::Red;
        Point grip;  // where a finger takes it: kGripHeight above its feet
    };
    // One counter of the HUD.
    struct Target {
        StickmanColor color = StickmanColor::Red;
        int32_t count = 0;  // target stickmen of the colour still to go
    };

    // Where a finger takes a stickman, above its feet.
    static constexpr float kGripHeight = 0.9f;

    bool hasQueue = false;
    bool hasHud = false;
    std::vector<Member> queue;     // head first
    std::vector<Slot> slots;       // the path's slots
    TargetGroups targetGroups;     // the queue's target colours: which members are targets
    std::vector<Waiting> waiting;  // in spawn point order, at most one per point
    std::vector<Target> targets;   // the HUD's counters in creation order
    int32_t movesLeft = 0;         // may go below 0
    LevelResult result = LevelResult::Playing;
    bool busy = false;  // a queue stickman moves or a head check, match or jump has not finished

    // The level as it stands now; `result` is the one the caller heard published.
    static LevelSnapshot Take(const LevelParts& parts, LevelResult result = LevelResult::Playing);
    static LevelSnapshot Take(const LevelScreen& screen, const engine::Camera* camera,
                              LevelResult result = LevelResult::Playing);
    // What `busy` says, without the rest of the snapshot (for loops that wait for rest).
    static bool Busy(const LevelController& queue);

    // ---- Reading -------------------------------------------------------------------
    // The colours of the members still there, head first.
    std::vector<StickmanColor> QueueColors() const;
    std::vector<std::string> QueueColorNames() const;
    // Each counter's colour name and count.
    std::map<std::string, int32_t> TargetCounts() const;
    // The stickman waiting at that spawn point, or null when none waits there.
    const Waiting* WaitingAt(size_t spawnIndex) const;
    // The member's index in the queue, or -1.
    int IndexOf(const Stickman* stickman) const;
    // The stickman at that index, or null (out of range or gone).
    Stickman* At(int index) const;
};

}  // namespace Veltrasko
