#include "framework/Sounds.h"

#include "framework/ISoundPlayer.h"

#include "engine/core/Engine.h"

namespace Veltrasko {

void Sounds::Play(const std::string& id) {
    if (!engine::Engine::HasCurrent()) return;
    if (ISoundPlayer* player = engine::Engine::Current().FindObjectOfType<ISoundPlayer>()) player->Play(id);
}

}  // namespace Veltrasko
