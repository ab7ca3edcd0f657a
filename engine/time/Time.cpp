#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/CurrentInstance.h"
#include "engine/time/TimeState.h"

namespace engine {

float Time::DeltaTime() { return static_cast<float>(CurrentInstance<TimeState>::Get().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(CurrentInstance<TimeState>::Get().unscaledDeltaTime); }
double Time::GameTime() { return CurrentInstance<TimeState>::Get().time; }
double Time::UnscaledTime() { return CurrentInstance<TimeState>::Get().unscaledTime; }
float Time::TimeScale() { return static_cast<float>(CurrentInstance<TimeState>::Get().timeScale); }
void Time::SetTimeScale(float scale) { CurrentInstance<TimeState>::Get().timeScale = std::max(0.0f, scale); }
int64_t Time::FrameCount() { return CurrentInstance<TimeState>::Get().frameCount; }

}  // namespace engine
