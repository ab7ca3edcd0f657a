#pragma once

#include <string>
#include <vector>

#include "tools/synth/SampleBuffer.h"

namespace synth {

// Every sound the game plays, each made from a recipe of oscillators,
// envelopes, filters and a little room, the same samples on every build.
class SoundBank {
public:
    static constexpr int kSampleRate = 44100;

    // ---- Catalogue ---------------------------------------------------------
    // The ids, in the order the files are written.
    static const std::vector<std::string>& Ids();
    static bool Has(const std::string& id);
    // True for the background music, which is made to repeat without a seam.
    static bool IsLooping(const std::string& id);

    // ---- Making ------------------------------------------------------------
    // The finished sound; empty for an unknown id.
    static SampleBuffer Make(const std::string& id);
};

}  // namespace synth
