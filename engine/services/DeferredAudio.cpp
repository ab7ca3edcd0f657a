#include "engine/services/DeferredAudio.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace engine {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DeferredAudio::DeferredAudio(std::function<double()> clock) : now(clock ? std::move(clock) : SteadySeconds) {}

std::size_t DeferredAudio::Start(std::unique_ptr<IAudio> device) {
    if (backEnd || !device) return 0;
    backEnd = std::move(device);
    if (soundVolume) backEnd->SetSoundVolume(*soundVolume);
    if (musicVolume) backEnd->SetMusicVolume(*musicVolume);
    if (music && music->playing) backEnd->PlayMusic(music->id, music->loop);
    const double startedAt = now();
    std::size_t stale = overflowed;
    for (const Waiting& sound : waiting) {
        if (startedAt - sound.askedAt <= kFreshSeconds) {
            backEnd->PlaySound(sound.id);
        } else {
            ++stale;
        }
    }
    waiting.clear();
    overflowed = 0;
    music.reset();
    return stale;
}

void DeferredAudio::PlaySound(const std::string& id) {
    if (backEnd) return backEnd->PlaySound(id);
    if (waiting.size() >= kMostWaiting) {
        waiting.pop_front();
        ++overflowed;
    }
    waiting.push_back({id, now()});
}

void DeferredAudio::SetSoundVolume(float volume) {
    if (backEnd) return backEnd->SetSoundVolume(volume);
    soundVolume = std::clamp(volume, 0.0f, 1.0f);
}

void DeferredAudio::PlayMusic(const std::string& id, bool loop) {
    if (backEnd) return backEnd->PlayMusic(id, loop);
    music = Music{id, loop, !id.empty()};
}

void DeferredAudio::StopMusic() {
    if (backEnd) return backEnd->StopMusic();
    if (music) music->playing = false;
}

bool DeferredAudio::IsMusicPlaying() const {
    if (backEnd) return backEnd->IsMusicPlaying();
    return music && music->playing;
}

void DeferredAudio::SetMusicVolume(float volume) {
    if (backEnd) return backEnd->SetMusicVolume(volume);
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
