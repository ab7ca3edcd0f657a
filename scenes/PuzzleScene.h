#pragma once

namespace engine {
class SceneObject;
}

namespace Veltrasko {

// The parts of a scene that every level needs around its layout.
class PuzzleScene {
public:
    // The event bus, the save manager, the sound manager (the scene's sound
    // player, with the content's sound table), the colour and target catalogues
    // (every colour) and the tutorial flags, on one object.
    static engine::SceneObject* BuildManagers();
    // The full-screen element whose pointer events drive picking and dropping.
    static engine::SceneObject* BuildInputCanvas();
};

}  // namespace Veltrasko
