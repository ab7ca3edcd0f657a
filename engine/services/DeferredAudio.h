#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/IAudio.h"

namespace engine {

// The audio of a game whose device opens after its first frame is on screen, so opening it
// never holds that frame back. Until Start hands it the real back end it keeps what it is
// asked: the music last asked for (or its stopping), the volumes, and the effects, each with
// the time it was asked. Start plays the music and every effect asked for within
// kFreshSeconds, in the order asked; older effects no longer belong to what the player did and
// are dropped, and Start says how many. From then on every call goes straight to
// the back end.
class DeferredAudio : public IAudio {
public:
    // An effect asked for longer ago than this when the device opens is dropped.
    static constexpr double kFreshSeconds = 1.0;
    // At most this many effects wait; past it the oldest goes (and is counted as dropped).
    static constexpr std::size_t kMostWaiting = 32;

    // `now` gives seconds on any steady clock; the default is the process's steady clock.
    explicit DeferredAudio(std::function<double()> now = {});

    // Hands over the back end and plays what waited for it; returns how many effects came too
    // late to play (too old, or pushed out), for the caller to report. Only the first call counts.
    std::size_t Start(std::unique_ptr<IAudio> backEnd);
    bool Started() const { return backEnd != nullptr; }
    // The back end once started, else null.
    IAudio* BackEnd() const { return backEnd.get(); }
    // Effects waiting for the device.
    std::size_t WaitingSounds() const { return waiting.size(); }

    // ---- IAudio ------------------------------------------------------------
    void PlaySound(const std::string& id) override;
    void SetSoundVolume(float volume) override;
    void PlayMusic(const std::string& id, bool loop) override;
    void StopMusic() override;
    // Before the device opens: whether music was asked for and not stopped, as it will be.
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;

private:
    struct Waiting {
        std::string id;
        double askedAt = 0.0;
    };
    struct Music {
        std::string id;
        bool loop = false;
        bool playing = false;
    };

    std::function<double()> now;
    std::unique_ptr<IAudio> backEnd;
    std::deque<Waiting> waiting;
    std::size_t overflowed = 0;
    std::optional<Music> music;
    std::optional<float> soundVolume;
    std::optional<float> musicVolume;
};

}  // namespace engine
