#pragma once

namespace engine {

class RectTransform;

// Runs layout groups on demand, for code that must read positions before the
// groups' own LateUpdate (measuring a list right after filling it).
class LayoutRebuilder {
public:
    // ---- Rebuilding ----------------------------------------------------------------
    // Lays out every active, enabled group in the branch at `root` now: sizes are
    // computed innermost group first and applied outermost first, widths before
    // heights (a grid's rows depend on its width).
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    // ---- Roots -----------------------------------------------------------------------
    // The highest RectTransform reached from `rect` by climbing while the parent
    // has an enabled layout group: whose layout a change at `rect` can move.
    static RectTransform& LayoutRoot(RectTransform& rect);
};

}  // namespace engine
