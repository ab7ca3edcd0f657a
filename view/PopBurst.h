#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Veltrasko {

// Where a stickman left the queue in a run: a puff of the figure's size in its colour that swells
// and bursts (the pop), and a ring of droplets in that colour flying out of it (drawn by the
// SplashView beside it). It removes itself when the burst is over.
class PopBurst : public engine::Component, public engine::IDrawable {
public:
    static constexpr float kDuration = 0.7f;       // seconds of the droplets
    static constexpr float kSwellSeconds = 0.22f;  // the puff swells and bursts in this time
    static constexpr float kPuffRadius = 0.75f;    // world units, the puff at its largest
    static constexpr float kPuffHeight = 1.0f;     // world units above the feet, the figure's middle

    // A burst at the world position, in the colour; under `parent` when given, so it goes with
    // its level.
    static engine::SceneObject* Spawn(const glm::vec3& position, const engine::Color& color,
                                      engine::Transform* parent = nullptr);

    engine::Color color = engine::Color::White();

    // The puff's radius in world units at `seconds` into the burst: swelling from the figure's
    // half width to kPuffRadius, then gone.
    static float PuffRadius(float seconds);

    void OnUpdate() override;
    void Draw(engine::DrawList& list) override;
};

}  // namespace Veltrasko
