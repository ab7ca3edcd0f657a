#pragma once

#include "engine/core/Component.h"

namespace Veltrasko {

// Keeps its object's rectangle clear of the strip along the bottom of the screen that something
// drawn over the game covers, such as a banner advertisement (World::CoveredBottom): while there
// is one, the rectangle's bottom edge stands that much higher, and it comes back down when the
// strip goes. The top edge stays where it is.
class BottomStripClearance : public engine::Component {
public:
    // The height the rectangle stands clear of now, in its canvas's units.
    float Cleared() const { return cleared; }

    void OnUpdate() override;

private:
    float cleared = 0.0f;
};

}  // namespace Veltrasko
