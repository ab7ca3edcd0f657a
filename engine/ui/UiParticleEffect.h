#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/IUiDrawable.h"

namespace engine {

// A small user-interface effect: shapes fly out of the element's pivot,
// fall with gravity, shrink and fade over their lifetime (coin pulses, star
// bursts). Directions, speeds and spins come from the engine's effects
// stream (EffectsRandom), seeded with the game's: the same seed plays the same
// effect, and a burst never changes what the game draws next. Distances are reference
// units; it draws itself on its canvas and takes no pointers.
class UiParticleEffect : public Component, public IUiDrawable {
public:
    enum class Shape { Circle, Star };

    struct Particle {
        glm::vec2 position{0.0f};  // from the emitter, reference units, y up
        glm::vec2 velocity{0.0f};  // reference units per second
        float age = 0.0f;
        float rotation = 0.0f;  // degrees
        float spin = 0.0f;      // degrees per second
    };

    // ---- Emission ------------------------------------------------------------------
    int burstCount = 12;             // particles at Play (and at the start of every loop)
    float rate = 0.0f;               // more particles per second while emitting
    float duration = 1.0f;           // seconds of emission
    bool loop = false;               // emit again after every duration
    bool playWhenEnabled = false;    // play when enabled (or started) without being asked
    int maxParticles = 256;          // alive at once; more are not emitted
    float directionDegrees = 90.0f;  // middle of the directions, 0 = right, 90 = up
    float spreadDegrees = 360.0f;    // width of the directions around it

    // ---- Motion --------------------------------------------------------------------
    float lifetime = 0.8f;  // seconds each particle lives
    float speedMin = 300.0f;
    float speedMax = 600.0f;
    glm::vec2 gravity{0.0f, -900.0f};
    float spinMax = 360.0f;        // each particle turns at up to this many degrees per second either way
    bool useUnscaledTime = false;  // keeps running while the game is paused

    // ---- Looks ---------------------------------------------------------------------
    Shape shape = Shape::Circle;
    float startSize = 24.0f;  // diameter at birth
    float endSize = 0.0f;     // diameter at death
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);

    // ---- Control -------------------------------------------------------------------
    // Starts emitting from the beginning with a burst; particles still alive stay.
    void Play();
    // Stops emitting; with clear the alive particles go too, else they live out.
    void Stop(bool clear = true);
    // Emitting or with particles alive.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsEmitting() const { return emitting; }
    int AliveCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // Moves the effect on by this many seconds, as OnUpdate does each frame.
    void Simulate(float seconds);

    // ---- Lifecycle -----------------------------------------------------------------
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    // ---- Drawing -------------------------------------------------------------------
    void DrawUi(const UiDrawContext& context) const override;

private:
    void Emit(int count);

    std::vector<Particle> particles;
    float elapsed = 0.0f;
    float pendingEmission = 0.0f;  // fractions of a particle owed by the rate
    bool emitting = false;
    bool everPlayed = false;
};

}  // namespace engine
