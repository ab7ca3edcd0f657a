#include "engine/core/Random.h"

#include "engine/runtime/Engine.h"
#include "engine/services/IRandom.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    return Engine::Current().Random().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::Current().Random().Range(minInclusive, maxInclusive);
}

float Random::Value() { return Engine::Current().Random().Value(); }

// The effects' stream restarts too, so a seeded replay looks the same as well as plays the same.
void Random::InitState(uint64_t seed) {
    Engine::Current().Random().Seed(seed);
    Engine::Current().EffectsRandom().Seed(Engine::EffectsSeed(seed));
}

}  // namespace engine
