#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Base of the components that place their object's children: the active
// children that are not ignoreLayout, in sibling order. Children are anchored
// to the group's top-left corner and given positions (and, where the group
// controls them, sizes) in reference units.
//
// A group lays out at OnAfterUpdate when anything it depends on changed since its
// last layout: its settings, its own size, which children take part, their
// LayoutSize values or sizes. It then rebuilds from the outermost group of
// its chain (see RootOf), so nested groups stay consistent.
//
// What a child asks for along an axis: a nested group's computed sizes, else
// min 0 and preferred = the size the child had before the group first sized
// it; an enabled LayoutSize overrides each value it sets; flexible is 0
// unless set; preferred is never below min.
class Layout : public Component {
public:
    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        float Horizontal() const { return left + right; }
        float Vertical() const { return top + bottom; }
    };

    // ---- Settings ----------------------------------------------------------------
    Padding padding;
    // Where children sit when they take up less room than the group has.
    TextAlignment childAlignment = TextAlignment::TopLeft;

    // ---- Fitting its own rectangle -------------------------------------------------
    // Resizes the group's own rectangle to its preferred size along the axis
    // before placing its children (keeping its anchors; it grows away from its
    // pivot), as a scroll list's content needs. Sizes asked for are never below
    // 0, however negative the spacing.
    bool fitContentWidth = false;
    bool fitContentHeight = false;

    // ---- Sizes computed by the last layout (axis 0 width, 1 height) ---------------
    float MinSize(int axis) const { return totalMin[axis]; }
    float PreferredSize(int axis) const { return totalPreferred[axis]; }
    float FlexibleSize(int axis) const { return totalFlexible[axis]; }

    // ---- Relayout ----------------------------------------------------------------
    // Lays out again at the next OnAfterUpdate even if nothing seems to have changed.
    void SetDirty() { dirty = true; }
    // Whether anything this group depends on changed since its last layout.
    bool NeedsLayout() const;

    // ---- Rebuilding now --------------------------------------------------------------
    // Lays out every active, enabled group in the branch at `root` now, for code
    // that must read positions before the groups' own OnAfterUpdate (measuring a
    // list right after filling it): sizes are computed innermost group first and
    // applied outermost first, widths before heights (a grid's rows depend on its width).
    static void RebuildNow(UiTransform& root);
    // The highest UiTransform reached from `rect` by climbing while the parent
    // has an enabled layout group: whose layout a change at `rect` can move.
    static UiTransform& RootOf(UiTransform& rect);

    // ---- Layout passes (run by RebuildNow) -------------------------------------------
    // Computes the sizes this group asks for; children's groups go first. The
    // width pass also collects the children taking part.
    void CalculateLayoutInput(int axis);
    // Fits its own size if asked, then places the children; parents go first.
    void SetLayout(int axis);
    // Remembers what the layout was based on, for NeedsLayout.
    void FinishLayout();

    // ---- Lifecycle -----------------------------------------------------------------
    void OnEnable() override;
    void OnAfterUpdate() override;

protected:
    struct ChildSizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    // ---- For derived groups ----------------------------------------------------------
    virtual void CalculateAxis(int axis) = 0;
    virtual void SetChildrenAlongAxis(int axis) = 0;
    // Appends every setting that changes the layout; overrides call this first.
    virtual void AppendSettings(std::vector<float>& key) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    // What the child asks for along the axis; without controlSize its current size, not flexible.
    ChildSizes SizesOf(int index, int axis, bool controlSize) const;
    // Current size of the child along the axis.
    float CurrentSize(int index, int axis) const;
    // Places the child `pos` from the group's left (axis 0) or top (axis 1) edge and sizes it.
    void SetChildAlongAxis(int index, int axis, float pos, float size);
    // Places the child keeping its size.
    void SetChildPositionAlongAxis(int index, int axis, float pos);
    // Offset from the left or top edge that aligns content of this size by childAlignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: left/centre/right on axis 0, top/middle/bottom on axis 1.
    float AlignmentOnAxis(int axis) const;
    float PaddingAlong(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    float OwnSize(int axis) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);

private:
    using ElementValues = std::array<float, 7>;  // enabled, then min, preferred, flexible per axis

    struct Child {
        Handle<UiTransform> rect;
        glm::vec2 natural{0.0f};   // its size before this group sized it
        glm::vec2 assigned{0.0f};  // the size this group gave it (NaN: none)
        glm::vec2 seenSize{0.0f};  // its size after the last layout
        ElementValues element{};
        bool hasGroup = false;
    };

    bool TakesPart(const UiTransform& child) const;
    static ElementValues ElementOf(const UiTransform& child);
    static const Layout* GroupOf(const UiTransform& child);
    UiTransform* ChildRect(int index) const { return children[static_cast<size_t>(index)].rect.Get(); }
    void CollectChildren();

    std::vector<Child> children;
    std::vector<Child> collecting;  // reused while collecting
    std::vector<float> lastSettings;
    mutable std::vector<float> settingsScratch;  // reused by NeedsLayout
    glm::vec2 lastOwnSize{-1.0f};
    glm::vec2 totalMin{0.0f};
    glm::vec2 totalPreferred{0.0f};
    glm::vec2 totalFlexible{0.0f};
    bool dirty = true;
    bool missingRectReported = false;
};

}  // namespace engine
