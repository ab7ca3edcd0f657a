#include "engine/ui/PagedView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// The release speed is measured over the gesture's last tenth of a second, so
// a finger that stops before letting go does not fling.
constexpr double kFlingWindowSeconds = 0.1;
// Closer than this to the page, the view is there.
constexpr float kRestDistance = 0.5f;

std::vector<UiTransform*> Pages(const UiTransform& content) {
    std::vector<UiTransform*> pages;
    for (Transform* child : content.Children()) {
        auto* page = dynamic_cast<UiTransform*>(child);
        if (page && page->GetSceneObject().ActiveSelf()) pages.push_back(page);
    }
    return pages;
}

}  // namespace

// ---- Pages -------------------------------------------------------------------

UiTransform* PagedView::ViewRect() const {
    if (UiTransform* rect = viewport.Get()) return rect;
    return GetUiTransform();
}

int PagedView::PageCount() const {
    const UiTransform* moved = content.Get();
    return moved ? static_cast<int>(Pages(*moved).size()) : 0;
}

float PagedView::PageWidth() const {
    const UiTransform* view = ViewRect();
    return view ? view->GetRect().width : 0.0f;
}

float PagedView::ContentX() const {
    const UiTransform* moved = content.Get();
    return moved ? moved->AnchoredPosition().x : 0.0f;
}

void PagedView::SetContentX(float x) {
    UiTransform* moved = content.Get();
    if (!moved || moved->AnchoredPosition().x == x) return;
    moved->SetAnchoredPosition({x, moved->AnchoredPosition().y});
}

float PagedView::PointerX(glm::vec2 screenPos) const {
    const UiTransform* view = ViewRect();
    return view ? view->InverseTransformPoint({screenPos, 0.0f}).x : screenPos.x;
}

void PagedView::UpdateLayout() {
    UiTransform* moved = content.Get();
    if (!moved) {
        Log::Warning("[PagedView] " + GetSceneObject().name + " has no content to lay out.");
        return;
    }
    const float width = PageWidth();
    const std::vector<UiTransform*> pages = Pages(*moved);
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        pages[i]->SetPivot({0.0f, 0.5f});
        pages[i]->SetSizeDelta({width, 0.0f});
        pages[i]->SetAnchoredPosition({width * static_cast<float>(i), 0.0f});
    }
    moved->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    moved->SetPivot({0.0f, 0.5f});
    moved->SetSizeDelta({width * static_cast<float>(pages.size()), 0.0f});
    currentPage = std::clamp(currentPage, 0, std::max(0, static_cast<int>(pages.size()) - 1));
    if (!dragging && !settling) {
        moved->SetAnchoredPosition({-width * static_cast<float>(currentPage), 0.0f});
    } else {
        moved->SetAnchoredPosition({moved->AnchoredPosition().x, 0.0f});
    }
    laidOutWidth = width;
}

void PagedView::FollowViewportWidth() {
    const float width = PageWidth();
    if (!content || !(width >= 0.0f) || width == laidOutWidth) return;
    // A view caught between pages stays at the same fraction of the way.
    if ((dragging || settling) && laidOutWidth > 0.0f) {
        const float scale = width / laidOutWidth;
        SetContentX(ContentX() * scale);
        contentStartX *= scale;
    }
    UpdateLayout();
}

void PagedView::GoToPage(int page) {
    const int count = PageCount();
    if (count == 0) {
        Log::Warning("[PagedView] " + GetSceneObject().name + " has no pages to go to.");
        return;
    }
    dragging = false;
    dragPointer.reset();
    SettleOn(std::clamp(page, 0, count - 1), 0.0f);
}

void PagedView::SettleOn(int page, float startSpeed) {
    const float targetX = -PageWidth() * static_cast<float>(page);
    // Keep the finger's momentum only when it already heads for the page.
    settleSpeed = (targetX - ContentX()) * startSpeed > 0.0f ? startSpeed : 0.0f;
    settling = true;
    if (page != currentPage) {
        currentPage = page;
        onPageChanged.Invoke(page);
    }
}

// ---- Dragging ------------------------------------------------------------------

void PagedView::OnDragStart(PointerEvent& pointer) {
    if (pointer.button != PointerButton::Left || !content) return;
    // A second finger does not take the page away from the first.
    if (dragging && dragPointer && *dragPointer != pointer.pointerId) return;
    dragging = true;
    dragPointer = pointer.pointerId;
    settling = false;
    pointerStartX = PointerX(pointer.position);
    contentStartX = ContentX();
    samples.clear();
    samples.emplace_back(pointer.lastPressTime, PointerX(pointer.pressPosition));
}

void PagedView::OnDrag(PointerEvent& pointer) {
    if (!dragging || pointer.button != PointerButton::Left || dragPointer != pointer.pointerId) return;
    const float pointerX = PointerX(pointer.position);
    const double now = Time::UnscaledTime();
    samples.emplace_back(now, pointerX);
    while (samples.size() > 2 && samples[1].first < now - kFlingWindowSeconds) samples.erase(samples.begin());

    const float width = PageWidth();
    const float firstX = 0.0f;
    const float lastX = -width * static_cast<float>(std::max(0, PageCount() - 1));
    float x = contentStartX + (pointerX - pointerStartX);
    if (x > firstX) x = firstX + ScrollView::RubberDelta(x - firstX, width);
    if (x < lastX) x = lastX + ScrollView::RubberDelta(x - lastX, width);
    SetContentX(x);
}

float PagedView::ReleaseSpeed() const {
    const double now = Time::UnscaledTime();
    const std::pair<double, float>* oldest = nullptr;
    for (const auto& sample : samples) {
        if (sample.first >= now - kFlingWindowSeconds) {
            oldest = &sample;
            break;
        }
    }
    if (!oldest || samples.size() < 2) return 0.0f;
    const double span = now - oldest->first;
    if (span <= 0.0) return 0.0f;
    return static_cast<float>((samples.back().second - oldest->second) / span);
}

void PagedView::OnDragEnd(PointerEvent& pointer) {
    if (!dragging || pointer.button != PointerButton::Left || dragPointer != pointer.pointerId) return;
    dragging = false;
    dragPointer.reset();
    const int count = PageCount();
    const float width = PageWidth();
    if (count == 0 || width <= 0.0f) return;
    const float speed = ReleaseSpeed();
    const float at = -ContentX() / width;
    int page = static_cast<int>(std::lround(at));
    // A fling turns to the next page its way, however short the swipe; a
    // finger moving left brings the next page in from the right.
    if (speed <= -swipeVelocityThreshold) page = static_cast<int>(std::ceil(at));
    if (speed >= swipeVelocityThreshold) page = static_cast<int>(std::floor(at));
    SettleOn(std::clamp(page, 0, count - 1), speed);
}

// ---- Lifecycle -------------------------------------------------------------------

void PagedView::OnStart() {
    UiTransform* view = ViewRect();
    if (view && !view->GetSceneObject().GetComponent<RectClip>()) view->GetSceneObject().AddComponent<RectClip>();
    if (content && view && content->Parent() != view) {
        Log::Warning("[PagedView] " + GetSceneObject().name +
                     ": the content should be a direct child of the viewport.");
    }
    currentPage = std::max(0, startingScreen);
    UpdateLayout();
}

void PagedView::OnAfterUpdate() {
    FollowViewportWidth();
    if (!settling || dragging || !content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    const float targetX = -PageWidth() * static_cast<float>(currentPage);
    float x = targetX;
    if (transitionSpeed > 0.0f)
        x = ScrollView::SmoothDamp(ContentX(), targetX, settleSpeed, 1.0f / transitionSpeed, dt);
    if (std::fabs(x - targetX) < kRestDistance) {
        SetContentX(targetX);
        settling = false;
        settleSpeed = 0.0f;
        onSettled.Invoke(currentPage);
        return;
    }
    SetContentX(x);
}

void PagedView::OnDisable() {
    // Whatever was in progress ends at once, on a whole page: a view is disabled
    // when its menu is hidden or its screen paused, and when the player sees it
    // again it should show one page, not spring into place as it appears. A
    // drag ends on the nearest page, a settle on the page it was heading for.
    const bool wasDragging = dragging;
    dragging = false;
    dragPointer.reset();
    if (!content || !(wasDragging || settling)) {
        settling = false;
        return;
    }
    settling = false;
    settleSpeed = 0.0f;
    const int count = PageCount();
    const float width = PageWidth();
    const bool quiet = IsDestroyRequested() || GetSceneObject().IsDestroyRequested();
    if (wasDragging && count > 0 && width > 0.0f) {
        const int nearest = std::clamp(static_cast<int>(std::lround(-ContentX() / width)), 0, count - 1);
        if (nearest != currentPage) {
            currentPage = nearest;
            if (!quiet) onPageChanged.Invoke(nearest);
        }
    }
    SetContentX(-width * static_cast<float>(currentPage));
    // Listeners waiting for the view to come to rest hear it, unless it is going away.
    if (!quiet) onSettled.Invoke(currentPage);
}

}  // namespace engine
