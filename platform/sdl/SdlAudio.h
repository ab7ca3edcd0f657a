#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/IAudio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Effects and music through SDL_mixer, read from `<folder>/<id>.wav`. Each
// file is loaded once, on first use; a missing device or file is logged once
// and then stays silent.
class SdlAudio : public engine::IAudio {
public:
    // Opens the audio device (44.1 kHz); failing that, every call does nothing.
    explicit SdlAudio(std::filesystem::path soundsFolder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // ---- IAudio ------------------------------------------------------------
    void PlaySound(const std::string& id) override;
    void SetSoundVolume(float volume) override;
    void PlayMusic(const std::string& id, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;

    // ---- Loading -----------------------------------------------------------
    // Loads these effects now, so the first of each plays without reading a file.
    void Preload(const std::vector<std::string>& ids);

    // ---- State -------------------------------------------------------------
    bool DeviceOpen() const { return deviceOpen; }
    const std::filesystem::path& Folder() const { return folder; }

private:
    // The loaded effect, or null (logged once) when the file cannot be read.
    Mix_Chunk* Effect(const std::string& id);
    Mix_Music* Music(const std::string& id);
    std::filesystem::path PathOf(const std::string& id) const;

    std::filesystem::path folder;
    bool deviceOpen = false;
    bool subsystemStarted = false;
    std::map<std::string, Mix_Chunk*> effects;  // null for files that failed
    std::map<std::string, Mix_Music*> musics;   // null for files that failed
    std::set<std::string> warnedAbout;
};

}  // namespace platform
