#pragma once

#include <string>

namespace engine {
class IAudio;
}

namespace Veltrasko {

// Where the sound manager's sources send their clips: the current engine's audio service, with
// the volume of each clip set just before it plays. The service may be replaced while the game
// runs (a window opening its device after the first frame); Follow notices that, so the manager
// can start its looping music again on the new one.
//
// The audio service has one volume for every effect and one for the music: an effect's volume
// applies to the effects still sounding too, so a quiet clip played over a loud one quietens
// both until the next effect plays.
class SoundOutput {
public:
    // Starts an effect once at `volume` (0..1).
    void PlayEffect(const std::string& clip, float volume);
    // Replaces the music; `loop` repeats it until stopped.
    void PlayMusic(const std::string& clip, bool loop, float volume);
    void StopMusic();

    // True once after the engine's audio service was replaced since this output first used one
    // (noticed here or by a play); the volumes are set again on the new service.
    bool Follow();

private:
    // The current service, noting a replacement.
    engine::IAudio& Audio();

    // The service last used, compared by address only, never dereferenced.
    const engine::IAudio* used = nullptr;
    // What the service was last set to; below 0 when not set on it yet.
    float effectVolume = -1.0f;
    float musicVolume = -1.0f;
    bool replaced = false;
};

}  // namespace Veltrasko
