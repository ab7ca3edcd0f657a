#include "framework/Sounds.h"

#include "framework/ISoundPlayer.h"

#include "engine/core/Engine.h"
#include "engine/services/IAudio.h"

namespace Veltrasko {

void Sounds::Play(const std::string& id) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& world = engine::Engine::Current();
    if (ISoundPlayer* player = world.FindFirst<ISoundPlayer>()) {
        player->Play(id);
    } else {
        world.Audio().PlaySound(id);
    }
}

}  // namespace Veltrasko
