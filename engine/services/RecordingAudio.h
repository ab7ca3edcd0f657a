#pragma once

#include <string>
#include <vector>

#include "engine/services/IAudio.h"

namespace engine {

// The headless audio: plays nothing and keeps what it was asked, for tests and tools.
class RecordingAudio : public IAudio {
public:
    // ---- IAudio ------------------------------------------------------------
    void PlaySound(const std::string& id) override;
    void SetSoundVolume(float volume) override;
    void PlayMusic(const std::string& id, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return musicPlaying; }
    void SetMusicVolume(float volume) override;

    // ---- What was asked ----------------------------------------------------
    // Every effect id in the order asked.
    const std::vector<std::string>& PlayedSounds() const { return playedSounds; }
    // The music last started, empty before any; kept after StopMusic.
    const std::string& MusicId() const { return musicId; }
    bool MusicLoops() const { return musicLoops; }
    float SoundVolume() const { return soundVolume; }
    float MusicVolume() const { return musicVolume; }
    void Clear();

private:
    std::vector<std::string> playedSounds;
    std::string musicId;
    bool musicLoops = false;
    bool musicPlaying = false;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
};

}  // namespace engine
