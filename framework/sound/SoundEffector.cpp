#include "framework/sound/SoundEffector.h"

#include "framework/Sounds.h"

namespace Veltrasko {

namespace {

void PlayIfNamed(const std::string& id) {
    if (!id.empty()) Sounds::Play(id);
}

}  // namespace

void SoundEffector::OnStart() { PlayIfNamed(onStart); }

void SoundEffector::OnDestroy() { PlayIfNamed(onDestroy); }

void SoundEffector::OnEnable() { PlayIfNamed(onEnable); }

void SoundEffector::OnDisable() { PlayIfNamed(onDisable); }

}  // namespace Veltrasko
