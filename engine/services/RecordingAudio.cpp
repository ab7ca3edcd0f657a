/*
 * Stores each audio request in plain members instead of playing it, so the accessors can report it
 * later.
 */
#include "engine/services/RecordingAudio.h"

#include <algorithm>

namespace engine {

void RecordingAudio::PlaySound(const std::string& id) { playedSounds.push_back(id); }

void RecordingAudio::SetSoundVolume(float volume) { soundVolume = std::clamp(volume, 0.0f, 1.0f); }

// An empty id replaces the stored one and leaves the music not playing.
void RecordingAudio::PlayMusic(const std::string& id, bool loop) {
    musicId = id;
    musicLoops = loop;
    musicPlaying = !id.empty();
}

void RecordingAudio::StopMusic() { musicPlaying = false; }

void RecordingAudio::SetMusicVolume(float volume) { musicVolume = std::clamp(volume, 0.0f, 1.0f); }

// Both volumes are kept; they are settings rather than requests.
void RecordingAudio::Clear() {
    playedSounds.clear();
    musicId.clear();
    musicLoops = false;
    musicPlaying = false;
}

}  // namespace engine
