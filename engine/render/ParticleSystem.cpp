#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Play() {
    startTime = Time::GameTime();
    ++playCount;
}

void ParticleSystem::Stop() { startTime = -1.0; }

bool ParticleSystem::IsPlaying() const {
    // Frame times are sums of small steps; a microsecond of slack ends the burst on its last frame.
    return startTime >= 0.0 && Time::GameTime() - startTime + 1e-6 < duration;
}

float ParticleSystem::Progress() const {
    if (startTime < 0.0 || duration <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>((Time::GameTime() - startTime) / duration), 0.0f, 1.0f);
}

}  // namespace engine
