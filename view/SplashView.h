#pragma once

#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

// Draws the ParticleEffect on its object as a ring of droplets that springs out of
// the ground, spreads over `spread` world units and fades as the burst ends.
class SplashView : public engine::Component, public engine::IDrawable {
public:
    float dropletSize = 0.16f;  // world units across at the start
    float height = 0.9f;        // world units the droplets rise at most

    void Draw(engine::DrawList& list) override;
};

}  // namespace Veltrasko
