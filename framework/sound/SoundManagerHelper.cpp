#include "framework/sound/SoundManagerHelper.h"

#include "engine/runtime/Engine.h"
#include "engine/services/IRandom.h"
#include "framework/Sounds.h"

namespace Veltrasko {

void SoundManagerHelper::Play(const std::string& soundName) { Sounds::Play(soundName); }

void SoundManagerHelper::PlayRandom() {
    if (randomList.empty()) return;
    const int index = engine::Engine::Current().EffectsRandom().Range(0, static_cast<int>(randomList.size()));
    Sounds::Play(randomList[static_cast<size_t>(index)]);
}

}  // namespace Veltrasko
