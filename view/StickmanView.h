#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

class FrameProjection;
class Stickman;

// Draws the Stickman on its object as a stick figure in its colour, posed from its
// animator, with the colour's symbol on its chest, a crown when it wears one and a
// shadow on the ground. Hidden while its meshes are switched off; lifted into the
// effects band while the player holds it. A figure whose bounds (and its shadow's) lie wholly
// off screen adds nothing; one partly on screen is drawn whole.
class StickmanView : public engine::Component, public engine::IDrawable {
public:
    float liftHeight = 0.6f;     // world units the held stickman rises
    float bodyWidth = 0.44f;     // world units across the torso
    float limbWidth = 0.15f;     // world units across arms and legs
    float shadowRadius = 0.42f;  // world units, doubled in depth by the ground ellipse
    engine::Color shadowColor{0.05f, 0.12f, 0.05f, 0.28f};
    // Off, the figure is drawn wherever it stands, on screen or not (to compare with the culled frame).
    bool cullOffScreen = true;
    // Pixels past the screen's edges a figure's bounds may reach and still count as off screen
    // only beyond them: its thinnest outlines and soft edges.
    static constexpr float kCullMarginPixels = 4.0f;

    void Draw(engine::DrawList& list) override;
    // A shown stickman that leaves on its own (popped in a run, landed after
    // its jump) bursts in its colour; one going with its whole level does not.
    void OnDestroy() override;

    // ---- Reading ---------------------------------------------------------------
    // True when some mesh of the stickman is on.
    bool IsShown() const;
    // The depth its figure is drawn at this frame; negative when it is not drawn.
    float LastDepth() const { return lastDepth; }

private:
    // The Stickman on the same object, looked up once.
    const Stickman* Figure() const;
    // False when neither the figure nor its shadow can show a pixel.
    bool MayShow(const FrameProjection& view, const glm::vec3& ground, const glm::vec3& figureOrigin,
                 const glm::vec3& up) const;

    mutable engine::Handle<const Stickman> figure;
    float lastDepth = -1.0f;
};

}  // namespace Veltrasko
