#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Veltrasko {

// Keeps its object's rectangle clear of a strip along the bottom of the screen that something
// else draws over, such as a banner advertisement: while `stripHeight` answers more than 0, the
// rectangle's bottom edge stands that much higher (in its canvas's units), and it comes back down
// when the strip goes. The top edge stays where it is.
class BottomStripClearance : public engine::Component {
public:
    // ---- Set in the scene ------------------------------------------------------
    std::function<float()> stripHeight;  // none, or a NaN or negative answer, reads as no strip

    // The height the rectangle stands clear of now.
    float Cleared() const { return cleared; }

    void OnUpdate() override;

private:
    float cleared = 0.0f;
};

}  // namespace Veltrasko
