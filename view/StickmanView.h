#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/IDrawable.h"

namespace Veltrasko {

class Stickman;

// Draws the Stickman on its object as a stick figure in its colour, posed from its
// animator, with the colour's symbol on its chest, a crown when it wears one and a
// shadow on the ground. Hidden while its meshes are switched off; lifted into the
// effects band while the player holds it.
class StickmanView : public engine::Component, public engine::IDrawable {
public:
    float liftHeight = 0.6f;        // world units the held stickman rises
    float bodyWidth = 0.44f;        // world units across the torso
    float limbWidth = 0.15f;        // world units across arms and legs
    float shadowRadius = 0.42f;     // world units, doubled in depth by the ground ellipse
    engine::Color shadowColor{0.05f, 0.12f, 0.05f, 0.28f};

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
    float lastDepth = -1.0f;
};

}  // namespace Veltrasko
