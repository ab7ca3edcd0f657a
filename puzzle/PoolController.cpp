#include "puzzle/PoolController.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/render/ParticleSystem.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "framework/Sounds.h"
#include "puzzle/Stickman.h"

namespace Veltrasko {

void PoolController::OnEnable() {
    EventManager::StartListening(LEVEL_EVENTS::PLAY_POOL_ANIM, Listener(this, &PoolController::PlayPoolAnimListener));
}

void PoolController::OnDisable() {
    // Names the same object and method as OnEnable, so that the registration made there is the one
    // removed.
    EventManager::StopListening(LEVEL_EVENTS::PLAY_POOL_ANIM, Listener(this, &PoolController::PlayPoolAnimListener));
}

void PoolController::PlayPoolAnimListener(const EventParam& param) {
    const Stickman* stickman = param.paramStickman.Get();
    if (!stickman) {
        engine::Debug::LogWarning("[PoolController] PLAY_POOL_ANIM without a stickman to splash at");
        return;
    }
    engine::GameObject* splash = engine::Instantiate(system, &GetTransform());
    if (!splash) {
        engine::Debug::LogError("[PoolController] No splash template set");
        return;
    }
    splash->GetTransform().SetPosition(stickman->GetTransform().Position());
    if (auto* particles = splash->GetComponentInChildren<engine::ParticleSystem>()) {
        particles->Play();
    } else {
        engine::Debug::LogWarning("[PoolController] The splash template " + system.Name() + " has no particle system");
    }
    Sounds::Play("diving");
}

}  // namespace Veltrasko
