#include "engine/core/Layers.h"

#include "engine/runtime/Engine.h"
#include "engine/core/LayerRegistry.h"

namespace engine {

int Layers::IndexOf(std::string_view name) { return Engine::Current().Layers().IndexOf(name); }

std::string Layers::NameOf(int index) { return Engine::Current().Layers().NameOf(index); }

uint32_t Layers::MaskOf(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (auto name : layerNames) mask |= MaskOf(IndexOf(name));
    return mask;
}

}  // namespace engine
