#pragma once

#include <string>

namespace engine {

// Sound effects and music by id ("insert", "ingame-bgmusic", ...). Back ends
// that cannot play log once and stay silent; nothing here fails loudly.
class IAudio {
public:
    virtual ~IAudio() = default;

    // ---- Effects -----------------------------------------------------------
    // Starts the effect once, over whatever already plays.
    virtual void PlaySound(const std::string& id) = 0;
    // 0 (silent) to 1 (as made); values outside are clamped.
    virtual void SetSoundVolume(float volume) = 0;

    // ---- Music -------------------------------------------------------------
    // Replaces the current music; `loop` repeats it until stopped.
    virtual void PlayMusic(const std::string& id, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    // 0 (silent) to 1 (as made); values outside are clamped.
    virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace engine
