#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named physics layers. Layer 0 is "Default"; the others are named by
// the game at start-up.
class LayerRegistry {
public:
    static constexpr int kCount = 32;
    LayerRegistry();

    // Names a layer; false for an index out of range.
    bool Define(int index, std::string name);
    // The index of the named layer, or -1.
    int NameToLayer(std::string_view name) const;
    // The name of a layer, empty when unnamed or out of range.
    std::string LayerToName(int index) const;

private:
    std::array<std::string, kCount> names;
};

// A set of layers as bits; ~0 takes every layer.
class LayerMask {
public:
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int index);
    // The mask of the named layers; unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> layerNames);
    static uint32_t Of(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
};

}  // namespace engine
