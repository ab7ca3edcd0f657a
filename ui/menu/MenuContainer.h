#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class Canvas;
}

namespace Veltrasko {

// On the menu's canvas: when a level starts the canvas is given the scene's main camera, so that
// code asking for the canvas camera (pointer rays, world-to-screen placement) gets the level's.
// Our canvases are laid out in screen space in either mode, so nothing moves on screen.
class MenuContainer : public engine::Component {
public:
    engine::Handle<engine::Canvas> mainCanvas;  // the canvas on this object

    // LEVEL_STARTED.
    void LevelStarted();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connections listening;
};

}  // namespace Veltrasko
