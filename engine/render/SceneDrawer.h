#pragma once

namespace engine {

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
    // so render cannot call it by name: the engine sets it to CanvasDrawer::Draw.
    using CanvasPass = void (*)(const World& engine, DrawList& list, const SpriteRegistry& sprites);
    static void SetCanvasPass(CanvasPass pass);
};

}  // namespace engine
