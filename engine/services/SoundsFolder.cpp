/*
 * Chooses the sounds folder by taking the first non-empty candidate in priority order; it does not
 * check that the folder exists.
 */
#include "engine/services/SoundsFolder.h"

#include <cstdlib>

namespace engine {

std::filesystem::path SoundsFolder::Resolve(std::string_view fromFlag, const char* fromEnvironment,
                                            std::string_view builtIn) {
    if (!fromFlag.empty()) return std::filesystem::path(fromFlag);
    // getenv returns null for an unset variable; one set to an empty string is passed over too.
    if (fromEnvironment && *fromEnvironment) return std::filesystem::path(fromEnvironment);
    return std::filesystem::path(builtIn);
}

std::filesystem::path SoundsFolder::FromProcess(std::string_view fromFlag, std::string_view builtIn) {
    return Resolve(fromFlag, std::getenv(kEnvironmentVariable), builtIn);
}

}  // namespace engine
