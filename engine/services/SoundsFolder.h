#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game's WAV files are: a command-line folder first, then the
// POPLINE_SOUNDS_DIR environment variable, then the folder the build wrote.
class SoundsFolder {
public:
    static constexpr const char* kEnvironmentVariable = "POPLINE_SOUNDS_DIR";

    // The first non-empty of the three; empty when all are.
    static std::filesystem::path Resolve(std::string_view fromFlag, const char* fromEnvironment,
                                         std::string_view builtIn);
    // Resolve with this process's environment.
    static std::filesystem::path FromProcess(std::string_view fromFlag, std::string_view builtIn);
};

}  // namespace engine
