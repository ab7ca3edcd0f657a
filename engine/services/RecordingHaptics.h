#pragma once

#include <vector>

#include "engine/services/IHaptics.h"

namespace engine {

// The headless haptics: vibrates nothing and keeps each preset it would have played.
class RecordingHaptics : public IHaptics {
public:
    // Presets that got past the switch, in order.
    const std::vector<HapticPreset>& Performed() const { return performed; }
    void Clear() { performed.clear(); }

protected:
    void Perform(HapticPreset preset) override;

private:
    std::vector<HapticPreset> performed;
};

}  // namespace engine
