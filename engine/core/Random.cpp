#include "engine/core/Random.h"

#include "engine/core/World.h"
#include "engine/services/IRandom.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    return World::Current().Random().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return World::Current().Random().Range(minInclusive, maxInclusive);
}

float Random::Value() { return World::Current().Random().Value(); }

// The effects' stream restarts too, so a seeded replay looks the same as well as plays the same.
void Random::InitState(uint64_t seed) {
    World::Current().Random().Seed(seed);
    World::Current().EffectsRandom().Seed(World::EffectsSeed(seed));
}

}  // namespace engine
