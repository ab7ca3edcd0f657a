#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

// The backdrop of a level: a soft vertical gradient over the whole screen and a
// mown lawn on the ground plane where the level is played.
class GroundView : public engine::Component, public engine::IDrawable {
public:
    glm::vec3 fieldCenter{0.0f};        // world, on the ground
    glm::vec2 fieldSize{14.0f, 12.0f};  // world units along x and z
    int stripes = 8;                    // mown stripes across the field
    float meadowReach = 60.0f;          // world units the grass runs on to the sides and toward the camera
    float meadowFarReach = 10.0f;       // world units it runs on beyond the field, leaving sky above
    engine::Color topColor = engine::Color::FromHex(0x8FD3F4FF);
    engine::Color bottomColor = engine::Color::FromHex(0x7CC35BFF);
    engine::Color meadowColor = engine::Color::FromHex(0x74BB55FF);
    engine::Color fieldColor = engine::Color::FromHex(0x8BCF62FF);
    engine::Color stripeColor = engine::Color::FromHex(0x98D76FFF);
    engine::Color edgeColor = engine::Color::FromHex(0x6FAE4CFF);

    // Marked as a static layer of the draw list.
    void Draw(engine::DrawList& list) override;

private:
    void DrawGround(engine::DrawList& list) const;
};

}  // namespace Veltrasko
