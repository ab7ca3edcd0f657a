#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A visible part of a 3D figure. Enabled means drawn; the game switches it off
// to hide the figure. `part` names what to draw ("body", "hat", ...) and the
// colour tints it; the renderer decides the shape.
class MeshRenderer : public Component {
public:
    std::string part;
    Color color = Color::White();
};

}  // namespace engine
