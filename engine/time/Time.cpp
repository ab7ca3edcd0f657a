#include "engine/time/Time.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

float Time::DeltaTime() { return static_cast<float>(Engine::Current().GetTime().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Engine::Current().GetTime().unscaledDeltaTime); }
double Time::GameTime() { return Engine::Current().GetTime().time; }
double Time::UnscaledTime() { return Engine::Current().GetTime().unscaledTime; }
float Time::TimeScale() { return static_cast<float>(Engine::Current().GetTime().timeScale); }
void Time::SetTimeScale(float scale) { Engine::Current().MutableTime().timeScale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }

}  // namespace engine
