#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/math/SplinePath.h"
#include "engine/routine/Routine.h"
#include "framework/EventParam.h"
#include "framework/GameConstants.h"
#include "puzzle/content/LevelInfo.h"
#include "puzzle/content/TargetGroups.h"
#include "puzzle/queue/SlotSpread.h"

namespace Veltrasko {

class PathPoint;
class Stickman;

// The queue of a sub-level: the stickmen standing on the slots of the layout's path, head
// (index 0, nearest the start of the path) first. It inserts dropped stickmen, removes runs of
// three or more of one colour, closes the gaps, sends target stickmen off the head and then asks
// the HUD to decide the sub-level. Work that waits for the walks runs in timed routines that
// resume once no stickman of the queue moves.
class LevelController : public engine::Component {
public:
    // ---- Set in the layout ---------------------------------------------------
    engine::Handle<engine::SplinePath> splineComputer;
    engine::Template pathPointTemplate;  // its root carries a PathPoint
    engine::Handle<engine::Transform> pathPointContainer;
    engine::Handle<engine::Transform> stickmenContainer;
    float spacing = 1.0f;  // world units between neighbouring slots
    // The camera the slots are spread for: with one, the slots keep their number but stand evenly
    // spaced as it sees them (SlotSpread), so a bend into the screen's depth does not crowd them.
    std::optional<SlotSpread::View> slotView;
    std::string defaultLayer = "DefaultStickman";
    // Marks the tutorial layout; a layout with a TutorialListener counts as one without it.
    bool tutorialLayout = false;

    // ---- State (read only; the queue changes it through drops and its routines) ----
    const std::vector<glm::vec3>& PathPoints() const { return pathPoints; }                   // the sampled polyline
    const std::vector<engine::Handle<PathPoint>>& Slots() const { return spacedPathPoints; }  // slot 0 at the head
    const std::vector<engine::Handle<Stickman>>& Stickmen() const { return stickmen; }        // the queue, head first
    // Targets that jumped off the head and have not landed yet: out of the queue, so nothing
    // re-places them and index 0 is always the next head, but still moving.
    const std::vector<engine::Handle<Stickman>>& Leaving() const { return leaving; }
    int32_t HeadStickmanIndex() const { return headStickmanIndex; }  // where the two sides of the last removed run met
    // One run that left the queue: its place in its drop's chain (1 for the run the drop made,
    // 2 for the first run the closing gap joined, ...), where it stood and its colour.
    struct PopRecord {
        int32_t serial = 0;  // counts every pop of the sub-level, from 1
        int32_t step = 1;
        glm::vec3 position{0.0f};  // the middle of the run
        StickmanColor color = StickmanColor::Red;
    };
    // The last few pops, oldest first (at most kKeptPops), for the views that show them.
    const std::vector<PopRecord>& RecentPops() const { return recentPops; }
    static constexpr size_t kKeptPops = 8;
    // The chain's pops after the first play the pop a step higher each: "pop_2" ... "pop_6".
    static constexpr int32_t kHighestPopStep = 6;
    // The sound of the `step`-th pop of a chain beside "destroy_stickman"; none for the first.
    static std::string ChainSoundOf(int32_t step);
    const TargetGroups& Targets() const { return *targetGroups; }

    // ---- Path (built once per sub-level) ---------------------------------------
    // Samples the spline every world unit and creates a slot every `spacing` units. A path of no
    // length, or a spacing that is not positive, is refused with a warning.
    void CreatePath();
    // Sum of the straight distances between consecutive points.
    static float CalculatePathLength(const std::vector<glm::vec3>& points);
    // The point `targetDistance` along the polyline (a distance on a sample belongs to the segment
    // ending there); past the end, the last point. `totalPathLength` is not used.
    static glm::vec3 GetPositionOnPath(const std::vector<glm::vec3>& points, float totalPathLength,
                                       float targetDistance);
    // Looking along that segment with the world up; past the end, the identity.
    static glm::quat GetRotationOnPath(const std::vector<glm::vec3>& points, float totalPathLength,
                                       float targetDistance);
    // A copy of the slot template under the container, placed and turned.
    PathPoint* CreatePathPointTransform(const glm::vec3& position, const glm::quat& rotation);

    // ---- Queue -----------------------------------------------------------------
    // A new queue from the sub-level's colours at the last slot, targets decided by `groups`;
    // then CREATE_STICKMEN.
    void CreateStickmen(const LevelInfo& levelInfo, int32_t subLevelIndex, const TargetGroups& groups);
    // Every stickman walks to the slot of its index (beyond the slots: hidden at the last one);
    // then a head check. Without stickmen or slots: a warning and nothing is marked moving.
    void SortPathStickmen();
    // Every stickman walks forward over the free slots in front of it; then a head check.
    void SortPathPointsStickman();
    // Destroys the run, closes the gap and either chains a match at the gap or checks the moves.
    void RemoveStickmen(int32_t atIndex, int32_t range);
    // True for the head or the tail (and for a stranger when the queue is empty).
    bool StickmanFirstOrLastObject(const Stickman* stickman) const;
    // Index in the queue, or -1.
    int32_t IndexOf(const Stickman* stickman) const;
    // Any stickman of the queue, or one leaving it, is marked moving.
    bool AnyObjectIsMoving() const;
    // Head checks, match routines and head jumps that have not finished.
    int32_t PendingCount() const;
    int32_t SlotCount() const { return static_cast<int32_t>(spacedPathPoints.size()); }

    // ---- Listeners ---------------------------------------------------------------
    void SortPathStickmenListener();
    void InsertStickmanListener(Stickman* dropped, const std::vector<Stickman*>& neighbours);
    void CreateTargerColorGroupListener(const std::shared_ptr<TargetGroups>& groups);
    void CheckTutorialListener();

    // ---- Lifecycle -------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    // Developer keys, in a development run only (engine::Input::DeveloperKeys): T re-places the
    // queue, L asks whether every target is done.
    void OnUpdate() override;

private:
    // One slot every `spacing` along `pathPoints`, strictly below its length.
    void CreatePathTransforms();
    // The colours of the queue, head first, for the queue rules (valid until the next call).
    std::span<const StickmanColor> QueueColors();

    // ---- State -----------------------------------------------------------------
    std::vector<glm::vec3> pathPoints;
    std::vector<engine::Handle<PathPoint>> spacedPathPoints;
    std::vector<engine::Handle<Stickman>> stickmen;
    std::vector<engine::Handle<Stickman>> leaving;
    int32_t headStickmanIndex = 0;
    int32_t nextPopStep = 1;  // the chain step of the next RemoveStickmen, set by the match routine
    int32_t popSerial = 0;
    std::vector<PopRecord> recentPops;
    std::shared_ptr<TargetGroups> targetGroups = std::make_shared<TargetGroups>();
    std::vector<StickmanColor> colorBuffer;  // QueueColors' answer

    // Counts a routine as pending from its start until its frame is gone, however it ends.
    class PendingGuard {
    public:
        explicit PendingGuard(LevelController& owner);
        PendingGuard(const PendingGuard&) = delete;
        PendingGuard& operator=(const PendingGuard&) = delete;
        ~PendingGuard();

    private:
        LevelController* owner;
        std::weak_ptr<char> ownerLife;
    };

    // ---- Timed routines --------------------------------------------------------
    // Removes the run of the inserted stickman's colour around where it stands once all is still.
    // `step` is the place in the chain the run would pop at (1 for a drop's own match).
    engine::Routine DetectMatchedStickmen(engine::Handle<Stickman> inserted, int32_t step = 1);
    // Sends a target head off the path, then CHECK_ALL_TARGET_COMPLETED.
    engine::Routine CheckFirstStickman();
    // CHECK_MOVE_COUNT once nothing moves and nothing else is pending.
    engine::Routine CheckMoveCount();
    // In the tutorial layout only: narrows the drop places to three stickmen while a step is open.
    engine::Routine CheckTutorial();

    void StartMoveCheck();
    void StartHeadCheck();
    void JumpOffHead(Stickman& head);
    void Land(engine::Handle<Stickman> jumper);
    void RefuseDrop(Stickman& dropped);
    void PutOnQueueLayer(Stickman& stickman) const;
    // Turns every collider of the queue on, the hidden ones beyond the slots excepted.
    void EnableVisibleColliders();
    void SetColliderOfIndex(int32_t index, bool enabled);
    void RunTutorialStep(StickmanColor color, const std::string& flagName);
    bool CanPlace() const;
    // The index of a slot in `spacedPathPoints`, -1 for null or a stranger.
    int32_t SlotIndexOf(const PathPoint* slot) const;
    void RebuildSlotIndex() const;
    void ForgetDeadStickmen();

    int32_t pendingRoutines = 0;
    // Slot to index, so that placing every stickman is not a search per stickman. Every hit is
    // still checked against the slots, and a change found rebuilds it.
    mutable std::unordered_map<const PathPoint*, int32_t> slotIndex;
    mutable size_t slotIndexBuiltFor = 0;  // the slot count when it was built
    // The bus listeners, connected while enabled.
    engine::Connections listening;
};

}  // namespace Veltrasko
