/*
 * Appends each performed preset to a list, repeats included.
 */
#include "engine/services/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Perform(HapticPreset preset) { performed.push_back(preset); }

}  // namespace engine
