#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A horizontally paged view: the children of `content` are pages, each as wide
// as the viewport, side by side in child order; the player swipes between
// them and the view always comes to rest on one.
//
// The content must be a direct child of the viewport (a warning says so
// otherwise). The view lays the pages out at OnStart, whenever UpdateLayout()
// is called (after adding or removing pages) and whenever the viewport's width
// changes (a window resize), and like ScrollView puts a
// RectClip on the viewport at OnStart unless one is there. Give the view or
// its pages a graphic to hit so drags reach it. An inner vertical ScrollView
// hands it sideways swipes through the ordinary drag handlers.
//
// On release it settles on the nearest page, or on the next page in the
// direction of a fling of at least swipeVelocityThreshold, never past the
// first or last page; pulled past an end, the content resists the finger.
// Settling runs on unscaled time. Disabled mid-drag or mid-settle, the view
// rests at once on the page it was nearest to or heading for. One pointer owns
// a drag; other fingers are ignored until it lifts.
class PagedView : public Component, public IDragStartHandler, public IDragHandler, public IDragEndHandler {
public:
    // ---- Setup -------------------------------------------------------------
    Handle<UiTransform> content;
    // Empty uses this object's rectangle.
    Handle<UiTransform> viewport;
    // The page shown at OnStart, clamped to the pages there are.
    int startingScreen = 0;
    // How quickly it settles: the spring's smooth time is 1 / transitionSpeed
    // seconds, so the default settles a whole page in about 0.25 s.
    float transitionSpeed = 20.0f;
    // A release at least this fast (reference units per second) turns the page.
    float swipeVelocityThreshold = 1000.0f;

    // ---- Events ------------------------------------------------------------
    // The page the view starts moving to, when it is a different page.
    Event<int> onPageChanged;
    // The page the view came to rest on, after every settle.
    Event<int> onSettled;

    // ---- Pages ---------------------------------------------------------------
    // The page shown, or the one the view is moving to.
    int CurrentPage() const { return currentPage; }
    // The active children of the content.
    int PageCount() const;
    // Width of one page: the viewport's width.
    float PageWidth() const;
    // Moves to the page (clamped), animated; a drag in progress is dropped.
    void GoToPage(int page);
    void NextPage() { GoToPage(currentPage + 1); }
    void PreviousPage() { GoToPage(currentPage - 1); }
    // Places the pages side by side and the content on the current page.
    void UpdateLayout();
    bool IsSettling() const { return settling; }

    // ---- Pointer handlers ----------------------------------------------------
    void OnDragStart(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnDragEnd(PointerEvent& pointer) override;

    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDisable() override;

private:
    UiTransform* ViewRect() const;
    float ContentX() const;
    void SetContentX(float x);
    float PointerX(glm::vec2 screenPos) const;
    // The finger's speed over the last moments of the gesture, units per second.
    float ReleaseSpeed() const;
    void SettleOn(int page, float startSpeed);
    // Lays the pages out again when the viewport's width is not the one they were laid out for.
    void FollowViewportWidth();

    int currentPage = 0;
    bool settling = false;
    float settleSpeed = 0.0f;

    bool dragging = false;
    // The pointer whose drag moves the view; set while dragging.
    std::optional<int> dragPointer;
    // The page width of the last layout.
    float laidOutWidth = -1.0f;
    float pointerStartX = 0.0f;
    float contentStartX = 0.0f;
    // (unscaled time, finger x in viewport units) of the gesture's recent moves.
    std::vector<std::pair<double, float>> samples;
};

}  // namespace engine
