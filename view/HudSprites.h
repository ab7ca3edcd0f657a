#pragma once

namespace engine {
class SpriteRegistry;
}

namespace Veltrasko {

// Registers the HUD's pictures, drawn from shapes: "target_<Colour>" for every
// stickman colour, "check" and "hand".
void RegisterHudSprites(engine::SpriteRegistry& registry);
// The same into the registry the game draws with.
void RegisterHudSprites();

}  // namespace Veltrasko
