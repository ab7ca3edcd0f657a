#include "framework/sound/SoundSource.h"

#include <algorithm>

#include "framework/sound/SoundOutput.h"

namespace Veltrasko {

void SoundSource::Begin(double now, float delay, SoundOutput& output) {
    begun = true;
    startAt = now + std::max(0.0f, delay);
    if (delay <= 0.0f) Start(now, output);
}

void SoundSource::Start(double now, SoundOutput& output) {
    started = true;
    startedAt = now;
    if (music) {
        output.PlayMusic(clip, loop, volume);
    } else {
        output.PlayEffect(clip, volume);
    }
}

bool SoundSource::Advance(double now, SoundOutput& output) {
    if (!begun || stopped) return false;
    if (!started) {
        if (now < startAt) return false;
        Start(now, output);
        return true;
    }
    // Music loops on the service; an effect is started again when its round is over. A clip of
    // no length cannot be repeated and sounds once.
    if (loop && !music && clipLength > 0.0f && now >= startedAt + clipLength) {
        // Rounds keep to the clip's length even when a frame comes late.
        while (now >= startedAt + clipLength) startedAt += clipLength;
        output.PlayEffect(clip, volume);
    }
    return false;
}

void SoundSource::Stop(SoundOutput& output) {
    if (stopped) return;
    if (HoldsChannel()) output.StopMusic();
    stopped = true;
}

void SoundSource::Replay(double now, SoundOutput& output) {
    if (!HoldsChannel() || !IsPlaying(now)) return;
    startedAt = now;
    output.PlayMusic(clip, loop, volume);
}

bool SoundSource::IsPlaying(double now) const {
    if (!begun || stopped || channelLost) return false;
    if (!started || loop) return true;
    return now < startedAt + clipLength;
}

}  // namespace Veltrasko
