#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

class LevelController;

// Marks on the LevelController's path (on its object) that say what the slots alone do not:
// a ring round slot 0 with an arrow pointing off the head, where targets leave the queue,
// and, while more stickmen queue than there are slots, a "+N" bubble over the last slot with
// how many wait hidden beyond it. Both follow the queue frame by frame; the bubble stays
// wholly on screen.
class QueueMarkersView : public engine::Component, public engine::IDrawable {
public:
    // ---- Look --------------------------------------------------------------------
    float headRingRadius = 0.62f;  // world units round slot 0
    float headArrowLength = 0.9f;  // world units beyond slot 0, the way targets leave
    engine::Color headColor = engine::Color::FromHex(0xFFC107FF);
    engine::Color bubbleColor = engine::Color::FromHex(0x37474FFF);
    engine::Color bubbleTextColor = engine::Color::White();
    float bubbleLift = 1.6f;         // world units above the last slot: just over a stickman's head
    float bubbleHeightUnits = 0.8f;  // the bubble's height in world units at the last slot
    float minBubbleHeight = 34.0f;   // pixels, however far the tail
    float screenMargin = 8.0f;       // pixels between the bubble and the screen's edge

    // ---- What is shown -------------------------------------------------------------
    // Queue stickmen beyond the last slot, hidden there; 0 without a queue.
    static int32_t HiddenCount(const LevelController& queue);
    // The "+N" bubble on screen, when shown: its rectangle (x, y, width, height; origin
    // bottom-left) and the point over the tail its pointer reaches down to.
    struct Bubble {
        glm::vec4 rect{0.0f};
        glm::vec2 pointer{0.0f};
    };
    std::optional<Bubble> MoreBubble() const;

    void Draw(engine::DrawList& list) override;

private:
    void DrawHeadMark(engine::DrawList& list, const LevelController& queue) const;
    void DrawMoreBubble(engine::DrawList& list, const LevelController& queue) const;
    std::optional<Bubble> Place(const LevelController& queue, int32_t hidden) const;
};

}  // namespace Veltrasko
