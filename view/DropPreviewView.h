#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/IDrawable.h"
#include "puzzle/input/DropPreview.h"

namespace Veltrasko {

class ControlMechanic;
class LevelController;

// While a stickman is held where the queue would take it, shows where it would go: a ring on
// the ground between the two members it would go between (half a slot beyond the end one at the
// head or the tail) and an arrow hovering above that gap, over the held figure. When the drop
// would pop a run the marks take the held colour and every member of that run glows in it too.
class DropPreviewView : public engine::Component, public engine::IDrawable {
public:
    // Its preview is drawn; the same object's when not set.
    engine::Handle<ControlMechanic> control;

    float markerRadius = 0.62f;  // world units, the ring on the ground (wider than the held shadow)
    float arrowHeight = 2.75f;   // world units above the ground, over the held figure's head
    float arrowWidth = 0.62f;    // world units
    float glowRadius = 0.58f;    // world units, under each member of a run that would pop
    engine::Color markerColor = engine::Color::FromHex(0xFFFFFFFF);

    // Where the post stands for this preview, in the world: between the neighbours, or half a
    // step beyond the end member; none for a refused drop.
    static std::optional<glm::vec3> MarkerPoint(const DropPreview& preview, const LevelController* queue);

    // The ring's centre on screen now; none while nothing is shown.
    std::optional<glm::vec2> MarkerScreenPoint() const;

    void Draw(engine::DrawList& list) override;

private:
    ControlMechanic* Control() const;
};

}  // namespace Veltrasko
