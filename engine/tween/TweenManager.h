#pragma once

namespace engine {

// Runs every tween of the engine, once per frame after the routines.
class TweenManager {
public:
    void Update(float scaledDeltaTime, float unscaledDeltaTime);
    void KillAll(bool complete);
};

}  // namespace engine
