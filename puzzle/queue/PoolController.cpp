#include "puzzle/queue/PoolController.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/ParticleEffect.h"
#include "framework/Sounds.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/queue/Stickman.h"

namespace Veltrasko {

void PoolController::OnEnable() {
    listening.Add(OnPlayPoolAnim(this, [this](Stickman* stickman) { PlayPoolAnimListener(stickman); }));
}

void PoolController::OnDisable() { listening.DisconnectAll(); }

void PoolController::PlayPoolAnimListener(const Stickman* stickman) {
    if (!stickman) {
        engine::Log::Warning("[PoolController] PLAY_POOL_ANIM without a stickman to splash at");
        return;
    }
    engine::SceneObject* splash = engine::Instantiate(system, &GetTransform());
    if (!splash) {
        engine::Log::Error("[PoolController] No splash template set");
        return;
    }
    splash->GetTransform().SetPosition(stickman->GetTransform().Position());
    if (auto* particles = splash->GetComponentInChildren<engine::ParticleEffect>()) {
        particles->Play();
    } else {
        engine::Log::Warning("[PoolController] The splash template " + system.Name() + " has no particle system");
    }
    Sounds::Play("diving");
}

}  // namespace Veltrasko
