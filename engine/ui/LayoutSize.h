#pragma once

#include "engine/core/Component.h"

namespace engine {

// Sizes a layout group should give this object instead of the ones it would
// report by itself. Every value is in reference units; -1 leaves it unset.
// Groups notice changes on their own at the next OnAfterUpdate.
class LayoutSize : public Component {
public:
    // ---- Taking part -----------------------------------------------------------
    // The parent group leaves this object where it is and ignores it.
    bool ignoreLayout = false;

    // ---- Sizes -----------------------------------------------------------------
    // Never made smaller than this, even when the group runs short of room.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    // Given this much when there is room (never less than the minimum).
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    // Share of the room left over once everyone has their preferred size.
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    // ---- Per axis (0 width, 1 height) ----------------------------------------------
    float MinSize(int axis) const { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) const { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) const { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

}  // namespace engine
