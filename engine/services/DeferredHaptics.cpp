#include "engine/services/DeferredHaptics.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DeferredHaptics::DeferredHaptics(std::function<double()> clock) : now(clock ? std::move(clock) : SteadySeconds) {}

void DeferredHaptics::Start(std::unique_ptr<IHaptics> device) {
    if (backEnd || !device) return;
    backEnd = std::move(device);
    backEnd->SetEnabled(true);
    const double startedAt = now();
    for (const Waiting& rumble : waiting) {
        if (startedAt - rumble.askedAt <= kFreshSeconds) backEnd->Play(rumble.preset);
    }
    waiting.clear();
}

void DeferredHaptics::Perform(HapticPreset preset) {
    if (backEnd) return backEnd->Play(preset);
    if (waiting.size() >= kMostWaiting) waiting.erase(waiting.begin());
    waiting.push_back({preset, now()});
}

}  // namespace engine
