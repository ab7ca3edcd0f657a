#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks its rectangle, drawn along the bottom of the screen over the game, as covering it: while
// the object is active, the world's covered bottom (World::CoveredBottom) is the height of the
// rectangle's top edge above the screen's bottom, in pixels; when it goes, nothing is covered.
class ScreenBottomCover : public Component {
public:
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace engine
