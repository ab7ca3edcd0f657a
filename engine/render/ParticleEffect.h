#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A short burst effect (a splash, sparkles). Headless it only keeps time; the
// renderer draws `count` particles spreading out over `duration`.
class ParticleEffect : public Component {
public:
    float duration = 1.0f;
    int count = 16;
    float spread = 1.0f;
    Color color = Color::White();

    void Play();
    void Stop();
    bool IsPlaying() const;
    // 0 at the start of the burst, 1 at its end.
    float Progress() const;
    int PlayCount() const { return playCount; }

private:
    double startTime = -1.0;
    int playCount = 0;
};

}  // namespace engine
