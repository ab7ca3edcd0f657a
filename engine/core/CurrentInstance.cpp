#include "engine/core/CurrentInstance.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void NoEngineRunning() {
    std::fprintf(stderr, "No engine is running.\n");
    std::abort();
}

}  // namespace engine
