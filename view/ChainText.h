#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Veltrasko {

// The "x2", "x3", ... over the queue where a chain popped: it pops in, rises and fades, always
// wholly inside the screen, bigger for a longer chain, and removes itself when it is over.
class ChainText : public engine::Component, public engine::IDrawable {
public:
    static constexpr float kLifetime = 1.0f;        // seconds on screen
    static constexpr float kBaseFontSize = 0.055f;  // of the screen height, for "x2"

    // The text of the chain's `step`-th pop (2 for the first chain): "x2", "x3", ...
    static std::string TextOf(int step);
    // A text for the `step`-th pop at the world point, outlined in the run's colour, under `parent`
    // (so it goes with its level).
    static engine::SceneObject* Spawn(const glm::vec3& at, int step, const engine::Color& color,
                                      engine::Transform* parent);

    int step = 2;
    engine::Color color = engine::Color::White();

    const std::string& Text() const { return text; }
    // Where the text is drawn this frame (pixels, x, y, width, height); zero size without a camera.
    glm::vec4 ScreenRect() const;

    void OnUpdate() override;
    void Draw(engine::DrawList& list) override;

private:
    std::string text;
    float Age() const;
};

}  // namespace Veltrasko
