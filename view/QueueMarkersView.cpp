#include "view/QueueMarkersView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/Stickman.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {
// Over the path's slot markers (depth 12), under the stickmen (100 and up).
constexpr float kHeadMarkDepth = 14.0f;
constexpr int kRingSegments = 28;
constexpr uint64_t kHeadMarkLayerId = 0x48454144ull;  // "HEAD"

std::string MoreText(int32_t hidden) { return "+" + std::to_string(hidden); }
}  // namespace

int32_t QueueMarkersView::HiddenCount(const LevelController& queue) {
    const auto& stickmen = queue.Stickmen();
    const auto standing =
        static_cast<int32_t>(std::count_if(stickmen.begin(), stickmen.end(), [](const auto& s) { return bool(s); }));
    return std::max(0, standing - queue.SlotCount());
}

std::optional<QueueMarkersView::Bubble> QueueMarkersView::MoreBubble() const {
    const LevelController* queue = GetComponent<LevelController>();
    if (!queue || queue->Slots().empty()) return std::nullopt;
    const int32_t hidden = HiddenCount(*queue);
    if (hidden <= 0) return std::nullopt;
    return Place(*queue, hidden);
}

void QueueMarkersView::Draw(engine::DrawList& list) {
    const LevelController* queue = GetComponent<LevelController>();
    if (!queue || queue->Slots().empty() || !engine::Camera::Main()) return;
    // The head's slot moves only with the camera or the screen: its mark is kept as pixels with
    // the path under it.
    list.BeginStaticLayer(kHeadMarkLayerId);
    DrawHeadMark(list, *queue);
    list.EndStaticLayer();
    DrawMoreBubble(list, *queue);
}

void QueueMarkersView::DrawHeadMark(engine::DrawList& list, const LevelController& queue) const {
    const PathPoint* head = queue.Slots().front().Get();
    if (!head) return;
    const glm::vec3 center = head->GetTransform().Position();
    std::vector<glm::vec2> ring = WorldProjection::GroundEllipse(center, headRingRadius, kRingSegments);
    if (ring.empty()) return;
    const auto projected = WorldProjection::Project(center);
    if (!projected) return;
    const float ppu = projected->pixelsPerUnit;
    ring.push_back(ring.front());
    list.Polyline(std::move(ring), std::max(2.0f, 0.12f * ppu), headColor, kHeadMarkDepth);

    // The way off the head: a slot faces towards the tail, so targets leave backwards.
    glm::vec3 away = -head->GetTransform().Forward();
    away.y = 0.0f;
    if (glm::length(away) < 1e-4f) return;
    away = glm::normalize(away);
    const glm::vec3 side{-away.z, 0.0f, away.x};
    const glm::vec3 from = center + away * (headRingRadius + 0.15f);
    const glm::vec3 tip = from + away * headArrowLength;
    const float half = 0.32f;
    const auto a = WorldProjection::Project(from + side * half);
    const auto b = WorldProjection::Project(from - side * half);
    const auto c = WorldProjection::Project(tip);
    if (!a || !b || !c) return;
    list.Polygon({a->screen, c->screen, b->screen}, headColor, kHeadMarkDepth);
}

std::optional<QueueMarkersView::Bubble> QueueMarkersView::Place(const LevelController& queue, int32_t hidden) const {
    const PathPoint* tail = queue.Slots().back().Get();
    if (!tail || !engine::Engine::HasCurrent()) return std::nullopt;
    const glm::vec3 base = tail->GetTransform().Position();
    const auto top = WorldProjection::Project(base + glm::vec3(0.0f, bubbleLift, 0.0f));
    if (!top) return std::nullopt;
    const float height = std::max(minBubbleHeight, bubbleHeightUnits * top->pixelsPerUnit);
    const float width = height * (0.7f + 0.45f * static_cast<float>(MoreText(hidden).size()));
    const float pointerHeight = height * 0.3f;
    const auto& current = engine::Engine::Current();
    const float screenWidth = static_cast<float>(current.ScreenWidth());
    const float screenHeight = static_cast<float>(current.ScreenHeight());
    // Centred over the tail's head, pushed back inside the screen when the tail is near an edge.
    const float x = std::clamp(top->screen.x - width * 0.5f, screenMargin,
                               std::max(screenMargin, screenWidth - screenMargin - width));
    const float y = std::clamp(top->screen.y + pointerHeight, screenMargin,
                               std::max(screenMargin, screenHeight - screenMargin - height));
    Bubble bubble;
    bubble.rect = {x, y, width, height};
    // The pointer stays under the bubble's round ends, and above the tail however the bubble moved.
    const float inset = height * 0.5f;
    bubble.pointer = {std::clamp(top->screen.x, x + inset, x + width - inset), std::min(top->screen.y, y)};
    return bubble;
}

void QueueMarkersView::DrawMoreBubble(engine::DrawList& list, const LevelController& queue) const {
    const int32_t hidden = HiddenCount(queue);
    if (hidden <= 0) return;
    const auto bubble = Place(queue, hidden);
    const PathPoint* tail = queue.Slots().back().Get();
    const auto at = tail ? WorldProjection::Project(tail->GetTransform().Position()) : std::nullopt;
    if (!bubble || !at) return;
    // Over the stickmen near it.
    const float depth = WorldProjection::OverlayDepth(at->distance);
    const glm::vec4& rect = bubble->rect;
    const float height = rect.w;
    const float half = height * 0.2f;
    if (bubble->pointer.y < rect.y) {
        list.Polygon(
            {{bubble->pointer.x - half, rect.y + 1.0f}, {bubble->pointer.x + half, rect.y + 1.0f}, bubble->pointer},
            bubbleColor, depth);
    }
    list.Rect(rect, bubbleColor, depth, height * 0.5f);
    list.Text(MoreText(hidden), rect, height * 0.62f, bubbleTextColor, depth, engine::TextAlign::Center,
              engine::TextVAlign::Middle, true);
}

}  // namespace Veltrasko
