#pragma once

#include <vector>

#include "engine/ui/Layout.h"

namespace engine {

// Base of the groups that put their children in one row or one column.
//
// Along the row, children get their preferred sizes when there is room, the
// room left over split by flexible size (a child counts as flexible 1 with
// force expand; with no flexible child the whole row is aligned by
// childAlignment), and sizes between min and preferred when room is short.
// Across the row, a controlled child fills the inner height, capped at its
// preferred size unless it is flexible, and is aligned by childAlignment.
class LinearLayout : public Layout {
public:
    // ---- Settings ----------------------------------------------------------------
    float spacing = 0.0f;           // between neighbours, in reference units
    bool childControlWidth = true;  // children are given widths (else keep theirs)
    bool childControlHeight = true;
    bool childForceExpandWidth = true;  // children share spare width as if flexible
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;  // last child first

protected:
    // True for a column, false for a row.
    virtual bool IsVertical() const = 0;

    void CalculateAxis(int axis) override;
    void SetChildrenAlongAxis(int axis) override;
    void AppendSettings(std::vector<float>& key) const override;

private:
    ChildSizes ChildSizesFor(int index, int axis) const;
};

}  // namespace engine
