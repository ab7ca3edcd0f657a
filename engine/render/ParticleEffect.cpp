#include "engine/render/ParticleEffect.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void ParticleEffect::Play() {
    startTime = Time::GameTime();
    ++playCount;
}

void ParticleEffect::Stop() { startTime = -1.0; }

bool ParticleEffect::IsPlaying() const {
    // Frame times are sums of small steps; a microsecond of slack ends the burst on its last frame.
    return startTime >= 0.0 && Time::GameTime() - startTime + 1e-6 < duration;
}

float ParticleEffect::Progress() const {
    if (startTime < 0.0 || duration <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>((Time::GameTime() - startTime) / duration), 0.0f, 1.0f);
}

}  // namespace engine
