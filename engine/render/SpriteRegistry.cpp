/*
 * Maps names to drawing functions and falls back to a plain Sprite command for names it lacks.
 */
#include "engine/render/SpriteRegistry.h"

#include "engine/render/DrawList.h"

namespace engine {

void SpriteRegistry::Register(const std::string& name, Drawing drawing) {
    // Calling an empty std::function throws, so registering one removes the name instead and Draw
    // can call whatever it finds.
    if (!drawing) {
        drawings.erase(name);
        return;
    }
    drawings[name] = std::move(drawing);
}

void SpriteRegistry::Unregister(const std::string& name) { drawings.erase(name); }

bool SpriteRegistry::Contains(const std::string& name) const { return drawings.count(name) > 0; }

bool SpriteRegistry::Draw(const std::string& name, DrawList& list, const glm::vec4& rect, const Color& tint,
                          float depth) const {
    const auto found = drawings.find(name);
    if (found == drawings.end()) {
        list.Sprite(name, rect, tint, depth);
        return false;
    }
    // The function runs in place inside the map, so a drawing must not replace or unregister
    // itself.
    found->second(list, rect, tint, depth);
    return true;
}

SpriteRegistry& SpriteRegistry::Shared() {
    static SpriteRegistry registry;
    return registry;
}

}  // namespace engine
