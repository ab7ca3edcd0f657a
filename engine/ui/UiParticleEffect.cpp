#include "engine/ui/UiParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/services/IRandom.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Ten corners 36 degrees apart alternate between the outer and inner radius, which makes five
// tips. Starting at 90 degrees points the first tip straight up when the rotation is zero.
std::vector<glm::vec2> StarPoints(glm::vec2 center, float outerRadius, float rotationDegrees) {
    std::vector<glm::vec2> points;
    points.reserve(10);
    const float innerRadius = outerRadius * 0.45f;
    for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + rotationDegrees + 36.0f * static_cast<float>(i)) * kPi / 180.0f;
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        points.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
    return points;
}

}  // namespace

// ---- Control -----------------------------------------------------------------------------

void UiParticleEffect::Play() {
    // Reserving once keeps emission from allocating while the effect runs.
    if (particles.capacity() < static_cast<size_t>(std::max(0, maxParticles))) {
        // A negative maximum counts as zero, because casting it to size_t directly would ask for
        // an enormous block.
        particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    }
    emitting = true;
    // Tells OnStart that the effect has already run, so it does not fire a second burst.
    everPlayed = true;
    elapsed = 0.0f;
    pendingEmission = 0.0f;
    Emit(burstCount);
}

void UiParticleEffect::Stop(bool clear) {
    emitting = false;
    pendingEmission = 0.0f;
    if (clear) particles.clear();
}

void UiParticleEffect::Emit(int count) {
    // Sparkles draw from the effects' own stream: a burst must not change what
    // the game draws next (the colours of the next stickmen under --seed).
    IRandom& random = World::Current().EffectsRandom();
    const float halfSpread = spreadDegrees * 0.5f;
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        Particle particle;
        const float angle = (directionDegrees + random.Range(-halfSpread, halfSpread)) * kPi / 180.0f;
        const float speed = random.Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
        particle.velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
        particle.rotation = random.Range(0.0f, 360.0f);
        particle.spin = random.Range(-spinMax, spinMax);
        particles.push_back(particle);
    }
}

void UiParticleEffect::Simulate(float seconds) {
    // Zero, negative and NaN steps all end here, so a paused frame neither moves nor emits
    // anything.
    if (!(seconds > 0.0f)) return;
    for (size_t i = 0; i < particles.size();) {
        Particle& particle = particles[i];
        particle.age += seconds;
        if (particle.age >= lifetime) {
            // Order does not matter, so the last one fills the gap.
            particle = particles.back();
            particles.pop_back();
            // The index stays put because the particle moved into this slot has not been advanced
            // in this step yet.
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        ++i;
    }
    if (!emitting) return;
    elapsed += seconds;
    if (rate > 0.0f) {
        // Only the part of the step inside the duration counts: with a duration of 1, a step of
        // 0.3 starting at 0.9 earns 0.1 seconds, about 2 particles at a rate of 20.
        pendingEmission += rate * std::min(seconds, std::max(0.0f, duration - (elapsed - seconds)));
        const int due = static_cast<int>(pendingEmission);
        // The fraction is carried over, so slow rates still emit: 1.5 owed emits one now and keeps
        // 0.5.
        pendingEmission -= static_cast<float>(due);
        Emit(due);
    }
    if (elapsed >= duration) {
        if (loop && duration > 0.0f) {
            // The overshoot goes into the next round, so 1.2 of 1 second continues at 0.2. A zero
            // duration never gets here, as fmod would return NaN.
            elapsed = std::fmod(elapsed, duration);
            Emit(burstCount);
        } else {
            // Only emission ends; living particles age on in later steps.
            emitting = false;
        }
    }
}

// ---- Lifecycle -----------------------------------------------------------------------------

void UiParticleEffect::OnEnable() {
    if (playWhenEnabled) Play();
}

// Settings made right after the component was added are only seen here.
void UiParticleEffect::OnStart() {
    if (playWhenEnabled && !everPlayed) Play();
}

void UiParticleEffect::OnUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

// Clearing here means that enabling the element again starts with no old particles.
void UiParticleEffect::OnDisable() { Stop(true); }

// ---- Drawing -------------------------------------------------------------------------------

void UiParticleEffect::DrawUi(const UiDrawContext& context) const {
    if (particles.empty()) return;
    const float groupAlpha = CanvasGroup::EffectiveAlpha(GetSceneObject());
    if (groupAlpha <= 0.0f) return;
    const glm::vec2 origin(GetTransform().Position());
    const float scale = context.Scale();
    const float depth = context.NextDepth();
    DrawList& list = context.List();
    for (const Particle& particle : particles) {
        const float t = lifetime > 0.0f ? std::clamp(particle.age / lifetime, 0.0f, 1.0f) : 1.0f;
        Color tint = Color::Lerp(startColor, endColor, t);
        tint.a *= groupAlpha;
        const float radius = (startSize + (endSize - startSize) * t) * 0.5f * scale;
        if (tint.a <= 0.0f || radius <= 0.0f) continue;
        const glm::vec2 at = origin + particle.position * scale;
        if (shape == Shape::Star)
            list.Polygon(StarPoints(at, radius, particle.rotation), tint, depth);
        else
            list.Circle(at, radius, tint, depth);
    }
}

}  // namespace engine
