#pragma once

#include <vector>

namespace engine {

class Component;
class DrawList;
class World;
class SpriteRegistry;

// Builds the frame's draw list from the world: every active, enabled component
// that implements IDrawable, in creation order, then the user interface.
class SceneDrawer {
public:
    // Clears `list` and fills it with the frame.
    static void Build(const World& engine, DrawList& list, const SpriteRegistry& sprites);
    // The same with the shared sprite registry.
    static void Build(const World& engine, DrawList& list);

    // What draws the user interface after the drawables. engine/ui sits above engine/render,
    // so render cannot name it: the engine sets it to CanvasDrawer's. `isCanvas` tells the
    // canvases apart on the drawer's own walk, and `draw` draws those found, in creation order.
    struct CanvasPass {
        bool (*isCanvas)(const Component& component) = nullptr;
        void (*draw)(const std::vector<const Component*>& canvases, DrawList& list,
                     const SpriteRegistry& sprites) = nullptr;
    };
    static void SetCanvasPass(CanvasPass pass);
};

}  // namespace engine
