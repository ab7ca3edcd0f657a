#pragma once

namespace engine {

class DrawList;
class Engine;
class SpriteRegistry;

// Builds the frame's draw list from the world: every active, enabled component
// that implements IDrawable, in creation order, then the user interface.
class SceneDrawer {
public:
    // Clears `list` and fills it with the frame.
    static void Build(const Engine& engine, DrawList& list, const SpriteRegistry& sprites);
    // The same with the shared sprite registry.
    static void Build(const Engine& engine, DrawList& list);
};

}  // namespace engine
