#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

class DrawList;

// Pictures drawn from shapes, by name, so the game needs no image files.
// A drawing fills `rect` (x, y, width, height in screen pixels) tinted by `tint`.
class SpriteRegistry {
public:
    using Drawing = std::function<void(DrawList& list, const glm::vec4& rect, const Color& tint, float depth)>;

    // ---- Registering -----------------------------------------------------------
    // A second drawing under the same name replaces the first.
    void Register(const std::string& name, Drawing drawing);
    void Unregister(const std::string& name);
    bool Contains(const std::string& name) const;

    // ---- Drawing -------------------------------------------------------------
    // Emits the named drawing; an unknown name emits a Sprite command, which the
    // back end shows as a tinted rounded rectangle. False for an unknown name.
    bool Draw(const std::string& name, DrawList& list, const glm::vec4& rect, const Color& tint, float depth) const;

    // The registry the game's drawers use.
    static SpriteRegistry& Shared();

private:
    std::unordered_map<std::string, Drawing> drawings;
};

}  // namespace engine
