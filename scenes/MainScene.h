#pragma once

#include <memory>

namespace engine {
class SceneObject;
}

namespace Veltrasko {

class LevelCatalog;

// The game scene: every manager, the home menu with the top bar, the popups, and the container the
// game controller plays levels in. It opens on the home menu; the play button leads into the level
// the player is at.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";

    struct Options {
        // Only then do the developer keys and the debug switches act.
        bool developmentBuild = false;
    };

    // Builds the scene from the checked content; the catalogue stays alive as long as the scene's
    // level screens are made from it.
    static engine::SceneObject* Build(std::shared_ptr<const LevelCatalog> catalog, const Options& options);
    // Builds it from the content folder, with the catalogue read again.
    static engine::SceneObject* Build(const Options& options);
};

}  // namespace Veltrasko
