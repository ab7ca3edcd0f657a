#include "engine/render/SceneDrawer.h"

#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {

void SceneDrawer::Build(const Engine& engine, DrawList& list, const SpriteRegistry& sprites) {
    list.Clear();
    for (const auto& object : engine.Objects()) {
        if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
        for (const auto& component : object->Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* drawable = dynamic_cast<IDrawable*>(component.get())) drawable->Draw(list);
        }
    }
    CanvasDrawer::Draw(engine, list, sprites);
}

void SceneDrawer::Build(const Engine& engine, DrawList& list) { Build(engine, list, SpriteRegistry::Shared()); }

}  // namespace engine
