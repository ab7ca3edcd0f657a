/*
 * Plays effects and music through SDL_mixer, loading files on demand into maps that own the
 * results. The constructor starts SDL's audio subsystem and then opens the device, noting each
 * success in a flag; the destructor undoes just the steps that succeeded, in reverse. Public calls
 * test deviceOpen before using the mixer, so Effect and Music can assume an open device.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace platform {

namespace {

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 becomes 64. Clamping first matters because the
// mixer takes a negative volume as a query and changes nothing.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundsFolder) : folder(std::move(soundsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("[Audio] No audio: ") + SDL_GetError());
        return;
    }
    subsystemStarted = true;
    // Stereo with a buffer of 1024 sample frames, about 23 ms at this rate; a larger buffer would
    // delay effects noticeably.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("[Audio] No audio device: ") + Mix_GetError());
        return;
    }
    deviceOpen = true;
    // Enough voices for a chain of pops over a jingle.
    Mix_AllocateChannels(16);
    if (!std::filesystem::is_directory(folder)) {
        engine::Log::Warning("[Audio] No sounds folder at " + folder.string());
    }
}

SdlAudio::~SdlAudio() {
    if (deviceOpen) {
        // Playback stops before the buffers are freed, and they are freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [id, chunk] : effects) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        for (auto& [id, music] : musics) {
            if (music) Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path SdlAudio::PathOf(const std::string& id) const { return folder / (id + ".wav"); }

Mix_Chunk* SdlAudio::Effect(const std::string& id) {
    if (auto it = effects.find(id); it != effects.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(PathOf(id).string().c_str());
    // The insert succeeds once per id, which limits the log to one line. Effects and music share
    // this set, so an id that failed as one is not logged again as the other.
    if (!chunk && warnedAbout.insert(id).second) {
        engine::Log::Warning("[Audio] Cannot load sound " + id + ": " + Mix_GetError());
    }
    // A failure is stored as null too, so later requests do not touch the disk again, even if the
    // file has appeared since.
    effects[id] = chunk;
    return chunk;
}

Mix_Music* SdlAudio::Music(const std::string& id) {
    if (auto it = musics.find(id); it != musics.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(PathOf(id).string().c_str());
    if (!music && warnedAbout.insert(id).second) {
        engine::Log::Warning("[Audio] Cannot load music " + id + ": " + Mix_GetError());
    }
    musics[id] = music;
    return music;
}

void SdlAudio::Preload(const std::vector<std::string>& ids) {
    if (!deviceOpen) return;
    for (const std::string& id : ids) Effect(id);
}

void SdlAudio::PlaySound(const std::string& id) {
    if (!deviceOpen) return;
    Mix_Chunk* chunk = Effect(id);
    // With every channel busy the effect is dropped; a missed pop beats cutting another short.
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::SetSoundVolume(float volume) {
    if (deviceOpen) Mix_Volume(-1, MixerVolume(volume));
}

void SdlAudio::PlayMusic(const std::string& id, bool loop) {
    if (!deviceOpen) return;
    Mix_Music* music = Music(id);
    if (!music) {
        // Music that cannot be loaded still ends the previous track, so the old one does not play
        // on in its place.
        Mix_HaltMusic();
        return;
    }
    // Here 1 means a single play-through and -1 endless repetition, unlike Mix_PlayChannel, where
    // 0 plays once. The "play:" prefix keeps this warning separate from the one for loading.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0 && warnedAbout.insert("play:" + id).second) {
        engine::Log::Warning("[Audio] Cannot play music " + id + ": " + Mix_GetError());
    }
}

void SdlAudio::StopMusic() {
    if (deviceOpen) Mix_HaltMusic();
}

bool SdlAudio::IsMusicPlaying() const { return deviceOpen && Mix_PlayingMusic() != 0; }

void SdlAudio::SetMusicVolume(float volume) {
    if (deviceOpen) Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace platform
