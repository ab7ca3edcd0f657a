#include "engine/core/Layers.h"

#include "engine/core/LayerRegistry.h"
#include "engine/core/World.h"

namespace engine {

int Layers::IndexOf(std::string_view name) { return World::Current().Layers().IndexOf(name); }

std::string Layers::NameOf(int index) { return World::Current().Layers().NameOf(index); }

uint32_t Layers::MaskOf(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    // An unknown name gives -1, whose mask is 0; layers 0 and 3 give 1 | 8 = 9.
    for (auto name : layerNames) mask |= MaskOf(IndexOf(name));
    return mask;
}

}  // namespace engine
