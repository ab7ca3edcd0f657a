#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

namespace engine {
class ScrollView;
class Transform;
}  // namespace engine

namespace Veltrasko {

class LevelProgressItem;
class LevelProgressLine;

// The vertical strip of level markers joined by lines: a window of levelNumCount levels around
// the current one, advanced by one marker per finished level and rebuilt further on when the
// current marker comes within four of the window's end.
//
// The menu is hidden while a level is played, and that is when most advances arrive: a rebuild
// or a scroll asked for while this component is disabled is done at once (the rebuild) or when
// it is enabled again (the scroll), and a rebuild under way when it is disabled is finished there
// and then, so the strip never keeps half a window.
class LevelProgressController : public engine::Component {
public:
    static constexpr float kSnapDelay = 0.2f;
    // From this level index on the window starts two levels before the current one.
    static constexpr int32_t kWindowLead = 5;
    // The window is rebuilt when the current marker is this close to its end.
    static constexpr int32_t kRebuildDistance = 4;

    // ---- Set in the scene -----------------------------------------------------------------
    engine::Handle<engine::ScrollView> scrollRect;
    // Where the current marker comes to rest: this far below the top of the scroll view's viewport.
    float yPosOffset = 1000.0f;
    float snapDuration = 0.3f;
    engine::Handle<engine::Transform> contentItem;  // parent of the markers
    engine::Handle<engine::Transform> contentLine;  // parent of the lines; a child of contentItem
    engine::Template itemTemplate;                  // with a LevelProgressItem on its root
    engine::Template lineTemplate;                  // with a LevelProgressLine on its root

    // ---- Built ---------------------------------------------------------------------------
    std::vector<engine::Handle<LevelProgressItem>> progressItems;  // top of the window first
    std::vector<engine::Handle<LevelProgressLine>> progressLines;  // one fewer than the markers
    int32_t currLevelIndex = 0;                                    // position of the current marker in progressItems
    int32_t highLevelNum = 0;                                      // one-based number of the last locked marker
    int32_t levelNumCount = 0;                                     // markers in the window

    // Builds the window around the zero-based level index (replacing one built before).
    void SetLevelProgress(int32_t count, int32_t currentLevelIndex);
    // One more level finished.
    void UpdateLevelProgress();
    // Moves the content so that `snapPos` (a point of the content, in the viewport's space)
    // comes to rest `offset` below the viewport's top, over `duration` seconds of real time.
    void SnapScroll(glm::vec2 snapPos, float offset, float duration);
    // The first level index of the window built for the current level index.
    static int32_t FirstLevelOfWindow(int32_t currentLevelIndex);

    bool IsRebuilding() const { return nextRefreshStep != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Rebuilds the window further on: at the end of each of four frames while shown, at once
    // while hidden.
    engine::Routine RefreshLevelProgress();
    void StartRefresh();
    void RunRefreshStep();
    void FinishRefreshNow();
    void ClearWindow();

    void ScheduleSnapToCurrent();
    engine::Routine SnapToCurrentAfterDelay();
    void SnapToCurrent();

    int nextRefreshStep = 0;        // 1..4 while a rebuild is under way
    int32_t refreshLevelIndex = 0;  // the current level of the window being rebuilt
    bool snapPending = false;       // asked for while hidden, or cut short by hiding
    bool snapWaiting = false;
    engine::RoutineHandle snapRoutine;
};

}  // namespace Veltrasko
