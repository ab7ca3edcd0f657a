#include "framework/sound/SoundOutput.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Engine.h"
#include "engine/services/IAudio.h"

namespace Veltrasko {

engine::IAudio& SoundOutput::Audio() {
    engine::IAudio& current = engine::Engine::Current().Audio();
    if (&current != used) {
        // The first service is no replacement.
        if (used) replaced = true;
        used = &current;
        effectVolume = -1.0f;
        musicVolume = -1.0f;
    }
    return current;
}

bool SoundOutput::Follow() {
    Audio();
    return std::exchange(replaced, false);
}

void SoundOutput::PlayEffect(const std::string& clip, float volume) {
    engine::IAudio& audio = Audio();
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume != effectVolume) {
        audio.SetSoundVolume(volume);
        effectVolume = volume;
    }
    audio.PlaySound(clip);
}

void SoundOutput::PlayMusic(const std::string& clip, bool loop, float volume) {
    engine::IAudio& audio = Audio();
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume != musicVolume) {
        audio.SetMusicVolume(volume);
        musicVolume = volume;
    }
    audio.PlayMusic(clip, loop);
}

void SoundOutput::StopMusic() { Audio().StopMusic(); }

}  // namespace Veltrasko
