#include "ui/menu/MenuContainer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

void MenuContainer::OnCreate() {
    if (!mainCanvas) mainCanvas = GetComponent<engine::Canvas>();
}

void MenuContainer::OnEnable() {
    // LEVEL_STARTED gets its typed pair with the game controller; until then the bus name is heard
    // directly, and no slot of it is read.
    listening.Add(EventManager::Listen(GameConstants::LEVEL_EVENTS::LEVEL_STARTED,
                                       Listener(this, [this](const EventParam&) { LevelStarted(); })));
}

void MenuContainer::OnDisable() { listening.DisconnectAll(); }

void MenuContainer::LevelStarted() {
    if (!mainCanvas) return;
    engine::Log::Info("====> changing camera");
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Info("====> but camera is null");
        return;
    }
    engine::Log::Info("====> set new camera");
    mainCanvas->worldCamera = camera;
    mainCanvas->mode = engine::CanvasMode::Camera;
}

}  // namespace Veltrasko
