#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Veltrasko {

class SoundOutput;

// One sound being played, on its own object under the sound manager: the clip, how loud, whether
// it repeats, when it starts and when it ends. The manager drives it (it has no frame hook of its
// own) and gives it the output to play on. Times are real seconds (Time::UnscaledTime), as a
// sound plays on while the game's time is slowed or stopped.
//
// A one-shot source counts as playing from Begin until its clip has ended, the start delay
// included. A looping one plays until stopped: music repeats on the audio service, an effect is
// started again each time its clip ends.
class SoundSource : public engine::Component {
public:
    // ---- Settings (before Begin) ---------------------------------------------
    // The clip's name on the audio service and its length in seconds.
    std::string clip;
    float clipLength = 0.0f;
    // Music goes to the audio service's one music channel, everything else is an effect.
    bool music = false;
    bool loop = false;
    float volume = 1.0f;

    // ---- Playing ---------------------------------------------------------------
    // Starts the clip `delay` seconds after `now`; at once when the delay is 0 or less.
    void Begin(double now, float delay, SoundOutput& output);
    // Starts the clip when its delay is over and repeats a looping effect whose clip ended.
    // True when the clip started in this call.
    bool Advance(double now, SoundOutput& output);
    // Ends the sound: a delayed one never starts, a loop does not repeat and music that still
    // holds the channel is stopped. An effect already sounding cannot be cut short by the audio
    // service and finishes on its own.
    void Stop(SoundOutput& output);
    // Another music took the channel: this one no longer sounds.
    void LoseChannel() { channelLost = true; }
    // Plays music that holds the channel again on a new audio service (from its beginning).
    void Replay(double now, SoundOutput& output);

    // ---- State -----------------------------------------------------------------
    bool IsPlaying(double now) const;
    bool HasStarted() const { return started; }
    // Music that started and still has the channel.
    bool HoldsChannel() const { return music && started && !stopped && !channelLost; }

private:
    void Start(double now, SoundOutput& output);

    double startAt = 0.0;    // when the clip is due
    double startedAt = 0.0;  // when it last started (a looping effect: its latest round)
    bool begun = false;
    bool started = false;
    bool stopped = false;
    bool channelLost = false;
};

}  // namespace Veltrasko
