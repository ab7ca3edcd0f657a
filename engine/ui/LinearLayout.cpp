#include "engine/ui/LinearLayout.h"

#include <algorithm>

namespace engine {

void LinearLayout::AppendSettings(std::vector<float>& key) const {
    Layout::AppendSettings(key);
    key.insert(key.end(), {spacing, childControlWidth ? 1.0f : 0.0f, childControlHeight ? 1.0f : 0.0f,
                           childForceExpandWidth ? 1.0f : 0.0f, childForceExpandHeight ? 1.0f : 0.0f,
                           reverseArrangement ? 1.0f : 0.0f, IsVertical() ? 1.0f : 0.0f});
}

Layout::ChildSizes LinearLayout::ChildSizesFor(int index, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSizes sizes = SizesOf(index, axis, control);
    // A child with flexible 3 keeps its 3. An uncontrolled child also gets at least 1: its cell
    // grows while its own size stays.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LinearLayout::CalculateAxis(int axis) {
    const float combinedPadding = PaddingAlong(axis);
    // True for a column's widths and a row's heights, false along the direction in which children
    // follow each other.
    const bool acrossRow = IsVertical() != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    for (int i = 0; i < ChildCount(); ++i) {
        const ChildSizes sizes = ChildSizesFor(i, axis);
        if (acrossRow) {
            totalMin = std::max(totalMin, sizes.min + combinedPadding);
            totalPreferred = std::max(totalPreferred, sizes.preferred + combinedPadding);
            totalFlexible = std::max(totalFlexible, sizes.flexible);
        } else {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds a spacing after each child, one too many. Three children of 50 with spacing 10
    // and padding 20 make 200, less 10 is 190.
    if (!acrossRow && ChildCount() > 0) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayout::SetChildrenAlongAxis(int axis) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float size = OwnSize(axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool acrossRow = IsVertical() != (axis == 1);
    const int count = ChildCount();
    const int start = reverseArrangement ? count - 1 : 0;
    const int step = reverseArrangement ? -1 : 1;

    if (acrossRow) {
        const float innerSize = size - PaddingAlong(axis);
        for (int n = 0; n < count; ++n) {
            const int i = start + n * step;
            const ChildSizes sizes = ChildSizesFor(i, axis);
            const float upper = sizes.flexible > 0.0f ? innerSize : sizes.preferred;
            const float required = std::max(sizes.min, std::min(innerSize, upper));
            const float offset = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(i, axis, offset, required);
            } else {
                const float offsetInCell = (required - CurrentSize(i, axis)) * alignment;
                SetChildPositionAlongAxis(i, axis, offset + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - PreferredSize(axis);
    if (surplus > 0.0f) {
        if (FlexibleSize(axis) == 0.0f)
            pos = StartOffset(axis, PreferredSize(axis) - PaddingAlong(axis));
        else if (FlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / FlexibleSize(axis);
    }
    // Short of room, everyone gets the same fraction of the way from min to preferred.
    float minToPreferred = 0.0f;
    if (MinSize(axis) != PreferredSize(axis)) {
        minToPreferred = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    }
    for (int n = 0; n < count; ++n) {
        const int i = start + n * step;
        const ChildSizes sizes = ChildSizesFor(i, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred;
        childSize += sizes.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(i, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - CurrentSize(i, axis)) * alignment;
            SetChildPositionAlongAxis(i, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
