#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

// Draws a round pad on the ground where a stickman waits to be picked up.
class SpawnPadView : public engine::Component, public engine::IDrawable {
public:
    float radius = 0.7f;  // world units
    engine::Color rimColor = engine::Color::FromHex(0x5D8C3AFF);
    engine::Color padColor = engine::Color::FromHex(0xC5E1A5FF);
    engine::Color centerColor = engine::Color::FromHex(0xDCEDC8FF);

    void Draw(engine::DrawList& list) override;
};

}  // namespace Veltrasko
