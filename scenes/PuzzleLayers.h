#pragma once

namespace Veltrasko {

// The physics layers of the puzzle: waiting stickmen are picked on "Stickman",
// queue stickmen stand on "DefaultStickman", the drag surface is "Ground".
struct PuzzleLayers {
    static constexpr int kStickman = 8;
    static constexpr int kDefaultStickman = 9;
    static constexpr int kGround = 10;

    // Names the layers in the current engine.
    static void Define();
};

}  // namespace Veltrasko
