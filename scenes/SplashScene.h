#pragma once

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace Veltrasko {

// The small scene the game opens with: the game's name over the sky, a "LOADING" caption and a
// bar that fills while the game scene loads behind it.
class SplashScene {
public:
    static constexpr const char* kName = "Splash";

    struct Parts {
        engine::SceneObject* canvas = nullptr;
        engine::Text* loading = nullptr;
        engine::Slider* progress = nullptr;
    };
    // The splash's canvas and what its controller drives.
    static Parts BuildLook();
    // The whole scene: the look and the controller that loads the game scene.
    static engine::SceneObject* Build();
};

}  // namespace Veltrasko
