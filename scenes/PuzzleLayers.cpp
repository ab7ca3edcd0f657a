#include "scenes/PuzzleLayers.h"

#include "engine/core/LayerRegistry.h"
#include "engine/core/Layers.h"
#include "engine/runtime/Engine.h"

namespace Veltrasko {

void PuzzleLayers::Define() {
    engine::LayerRegistry& layers = engine::Engine::Current().Layers();
    layers.Define(kStickman, "Stickman");
    layers.Define(kDefaultStickman, "DefaultStickman");
    layers.Define(kGround, "Ground");
}

}  // namespace Veltrasko
