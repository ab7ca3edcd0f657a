#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

// Draws the path of the LevelController on its object as a rounded track on the
// ground, with a marker on every slot.
class PathView : public engine::Component, public engine::IDrawable {
public:
    float trackWidth = 1.25f;   // world units
    float borderWidth = 0.16f;  // world units on each side
    float markerRadius = 0.3f;  // world units
    engine::Color borderColor = engine::Color::FromHex(0x8D6E63FF);
    engine::Color trackColor = engine::Color::FromHex(0xF3E2C3FF);
    engine::Color markerColor = engine::Color::FromHex(0xD7C09AFF);

    // Marked as a static layer of the draw list.
    void Draw(engine::DrawList& list) override;

private:
    void DrawPath(engine::DrawList& list) const;
};

}  // namespace Veltrasko
