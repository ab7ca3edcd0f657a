#include "framework/Sounds.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/ISoundPlayer.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

namespace {

// Every sound player alive, with the engine that was current when it was made.
struct Registered {
    ISoundPlayer* player;
    uint64_t engineId;
};

struct Registry {
    std::mutex mutex;
    std::vector<Registered> players;
    uint64_t generation = 0;  // moves on whenever a player comes or goes
};

Registry& Players() {
    // Never destroyed, so players that outlive static teardown still find it.
    static Registry* registry = new Registry();
    return *registry;
}

void Register(ISoundPlayer* player) {
    Registry& registry = Players();
    std::lock_guard lock(registry.mutex);
    registry.players.push_back({player, engine::Engine::CurrentId()});
    ++registry.generation;
}

// The player last found by a search, kept while it is the only one of its engine.
struct Found {
    uint64_t engineId = 0;
    uint64_t generation = 0;
    engine::Handle<engine::Component> component;
    ISoundPlayer* player = nullptr;
};

thread_local Found found;
// The engine last told that it has no sound player.
thread_local uint64_t warnedEngine = 0;

bool IsFindable(const engine::Component& component) {
    const engine::SceneObject& object = component.GetSceneObject();
    return object.IsAlive() && object.ActiveInHierarchy();
}

}  // namespace

ISoundPlayer::ISoundPlayer() { Register(this); }

ISoundPlayer::ISoundPlayer(const ISoundPlayer&) { Register(this); }

ISoundPlayer::~ISoundPlayer() {
    Registry& registry = Players();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.players, [this](const Registered& each) { return each.player == this; });
    ++registry.generation;
}

void Sounds::Play(const std::string& id) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& world = engine::Engine::Current();
    const uint64_t engineId = world.Id();
    size_t ofThisEngine = 0;
    uint64_t generation = 0;
    {
        Registry& registry = Players();
        std::lock_guard lock(registry.mutex);
        generation = registry.generation;
        ofThisEngine = static_cast<size_t>(
            std::count_if(registry.players.begin(), registry.players.end(),
                          [engineId](const Registered& each) { return each.engineId == engineId; }));
    }
    ISoundPlayer* player = nullptr;
    if (ofThisEngine == 1 && found.engineId == engineId && found.generation == generation && found.component &&
        IsFindable(*found.component.Get())) {
        player = found.player;
    } else if (ofThisEngine > 0) {
        // With several players the scene's order decides, so only a lone one is remembered.
        player = world.FindFirst<ISoundPlayer>();
        auto* component = dynamic_cast<engine::Component*>(player);
        found = {engineId, generation, engine::Handle<engine::Component>(component), component ? player : nullptr};
    }
    if (player) {
        player->Play(id);
        return;
    }
    // Said once per engine: a scene without a sound manager is silent, and a test or tool
    // stepping one for many frames would otherwise repeat it for every sound.
    if (warnedEngine != engineId) {
        warnedEngine = engineId;
        engine::Log::Warning("[Sounds] There is no sound player in the scene; \"" + id +
                             "\" and the sounds after it are not played.");
    }
}

}  // namespace Veltrasko
