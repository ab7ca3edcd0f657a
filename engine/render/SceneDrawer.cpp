#include "engine/render/SceneDrawer.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/SpriteRegistry.h"

namespace engine {

namespace {
SceneDrawer::CanvasPass canvasPass = nullptr;
}  // namespace

void SceneDrawer::SetCanvasPass(CanvasPass pass) { canvasPass = pass; }

void SceneDrawer::Build(const World& engine, DrawList& list, const SpriteRegistry& sprites) {
    list.Clear();
    for (const auto& object : engine.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
        for (const auto& component : object->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* drawable = dynamic_cast<IDrawable*>(component.get())) drawable->Draw(list);
        }
    }
    if (canvasPass) canvasPass(engine, list, sprites);
}

void SceneDrawer::Build(const World& engine, DrawList& list) { Build(engine, list, SpriteRegistry::Shared()); }

}  // namespace engine
