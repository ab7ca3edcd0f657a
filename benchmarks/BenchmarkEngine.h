#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/runtime/Engine.h"

namespace benchmarks {

// A quiet, seeded engine whose files go to a scratch folder, so that a measurement
// neither prints nor touches the player's data and every run is the same.
inline engine::EngineOptions BenchOptions(uint64_t seed = 1, const std::string& folder = "popline-bench") {
    engine::EngineOptions options;
    options.quietLog = true;
    options.randomSeed = false;
    options.seed = seed;
    options.dataDir = std::filesystem::temp_directory_path() / folder;
    return options;
}

}  // namespace benchmarks
