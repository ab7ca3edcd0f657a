#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Veltrasko {

// A fountain of paper bits in a few colours that flies up from a point, tumbles and falls back,
// fading at the end; it removes itself when it is over.
class ConfettiBurst : public engine::Component, public engine::IDrawable {
public:
    static constexpr float kDuration = 1.5f;  // seconds
    static constexpr int kPieces = 64;

    // A burst at the world point in `colors` (taken in turn; white when empty), under `parent`.
    static engine::SceneObject* Spawn(const glm::vec3& at, std::vector<engine::Color> colors,
                                      engine::Transform* parent);

    std::vector<engine::Color> colors;

    // Where piece `index` is, in world units, `seconds` after the start.
    glm::vec3 PiecePosition(int index, float seconds) const;
    const engine::Color& PieceColor(int index) const;

    void OnUpdate() override;
    void Draw(engine::DrawList& list) override;
};

}  // namespace Veltrasko
