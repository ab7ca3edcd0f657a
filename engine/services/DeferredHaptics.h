#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/services/IHaptics.h"

namespace engine {

// The haptics of a game whose device opens after its first frame is on screen. Until Start
// hands it the real back end it keeps each preset that got past the player's switch, with the
// time it was asked; Start plays those asked for within kFreshSeconds (a rumble any later no
// longer goes with the touch that asked for it) and drops the rest. From then on presets go
// straight to the back end. The player's switch is this one's; the back end's stays on.
class DeferredHaptics : public IHaptics {
public:
    static constexpr double kFreshSeconds = 0.25;
    static constexpr std::size_t kMostWaiting = 8;

    // `now` gives seconds on any steady clock; the default is the process's steady clock.
    explicit DeferredHaptics(std::function<double()> now = {});

    // Hands over the back end and plays what is still fresh. Only the first call counts.
    void Start(std::unique_ptr<IHaptics> backEnd);
    bool Started() const { return backEnd != nullptr; }
    IHaptics* BackEnd() const { return backEnd.get(); }

protected:
    void Perform(HapticPreset preset) override;

private:
    struct Waiting {
        HapticPreset preset;
        double askedAt = 0.0;
    };

    std::function<double()> now;
    std::unique_ptr<IHaptics> backEnd;
    std::vector<Waiting> waiting;
};

}  // namespace engine
