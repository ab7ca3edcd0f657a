#include "engine/core/LayerRegistry.h"

namespace engine {

LayerRegistry::LayerRegistry() { names[0] = "Default"; }

bool LayerRegistry::Define(int index, std::string name) {
    if (index < 0 || index >= kCount) return false;
    names[static_cast<size_t>(index)] = std::move(name);
    return true;
}

int LayerRegistry::IndexOf(std::string_view name) const {
    // An empty name would otherwise match the first unnamed slot.
    if (name.empty()) return -1;
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerRegistry::NameOf(int index) const {
    if (index < 0 || index >= kCount) return {};
    return names[static_cast<size_t>(index)];
}

}  // namespace engine
