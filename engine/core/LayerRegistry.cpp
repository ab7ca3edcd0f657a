#include "engine/core/LayerRegistry.h"

#include "engine/core/Engine.h"

namespace engine {

LayerRegistry::LayerRegistry() {
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

bool LayerRegistry::Define(int index, std::string name) {
    if (index < 0 || index >= kCount) return false;
    names[static_cast<size_t>(index)] = std::move(name);
    return true;
}

int LayerRegistry::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerRegistry::LayerToName(int index) const {
    if (index < 0 || index >= kCount) return {};
    return names[static_cast<size_t>(index)];
}

int LayerMask::NameToLayer(std::string_view name) { return Engine::Current().Layers().NameToLayer(name); }

std::string LayerMask::LayerToName(int index) { return Engine::Current().Layers().LayerToName(index); }

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (auto name : layerNames) mask |= Of(NameToLayer(name));
    return mask;
}

}  // namespace engine
