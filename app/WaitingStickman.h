#pragma once

#include <cstddef>

namespace Veltrasko {
class LevelScreen;
class Stickman;
}  // namespace Veltrasko

// The stickman waiting at the screen's spawn point `index` to be picked up, or null when none
// waits there (or there is no such point). A stickman keeps its spawn point, and stays under it,
// after it was dropped into the queue, so a refilled spawn point has queue members beside the new
// one: the waiting stickman is the one that is in the queue, leaving it or being destroyed none of.
Veltrasko::Stickman* WaitingStickman(const Veltrasko::LevelScreen& screen, size_t index);
