#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The current engine's named layers, for game code, and layer masks: a set of
// layers as bits, ~0 taking every layer.
class Layers {
public:
    static constexpr uint32_t Everything = 0xFFFFFFFFu;

    // ---- Names -------------------------------------------------------------
    // The index of the named layer, or -1.
    static int IndexOf(std::string_view name);
    // The name of a layer, empty when unnamed or out of range.
    static std::string NameOf(int index);

    // ---- Masks -------------------------------------------------------------
    // The mask of the named layers; unknown names are skipped.
    static uint32_t MaskOf(std::initializer_list<std::string_view> layerNames);
    // The mask of one layer by index; 0 for an index out of range.
    static uint32_t MaskOf(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
};

}  // namespace engine
