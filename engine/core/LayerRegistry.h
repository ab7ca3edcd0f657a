#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The 32 named physics layers. Layer 0 is "Default"; the others are named by
// the game at start-up. Game code asks through Layers.
class LayerRegistry {
public:
    static constexpr int kCount = 32;
    LayerRegistry();

    // Names a layer; false for an index out of range.
    bool Define(int index, std::string name);
    // The index of the named layer, or -1.
    int IndexOf(std::string_view name) const;
    // The name of a layer, empty when unnamed or out of range.
    std::string NameOf(int index) const;

private:
    std::array<std::string, kCount> names;
};

}  // namespace engine
