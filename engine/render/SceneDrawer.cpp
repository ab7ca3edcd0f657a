#include "engine/render/SceneDrawer.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"

namespace engine {

namespace {

// What a class of component is to the drawer, found once per class: casting across to
// IDrawable or down to Canvas is slow, and nearly every component of a large scene
// (transforms, colliders, animators, the figures' own state) is neither, so those cost one
// lookup from then on and only the drawables and canvases are cast.
struct ComponentClass {
    bool draws = false;
    bool canvas = false;
};

const ComponentClass& ClassOf(Component& component) {
    thread_local std::unordered_map<const std::type_info*, ComponentClass> classes;
    const std::type_info* type = &typeid(component);
    if (auto known = classes.find(type); known != classes.end()) return known->second;
    const ComponentClass found{dynamic_cast<IDrawable*>(&component) != nullptr,
                               dynamic_cast<Canvas*>(&component) != nullptr};
    return classes.emplace(type, found).first->second;
}

}  // namespace

void SceneDrawer::Build(const Engine& engine, DrawList& list, const SpriteRegistry& sprites) {
    list.Clear();
    // The canvases are gathered on the same walk, as Engine::FindAll would find them.
    std::vector<const Canvas*> canvases;
    for (const auto& object : engine.Objects()) {
        if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
        const bool drawn = !object->IsDestroyRequested();
        for (const auto& component : object->Components()) {
            const ComponentClass& kind = ClassOf(*component);
            if (kind.draws && drawn && component->IsActiveAndEnabled()) {
                dynamic_cast<IDrawable*>(component.get())->Draw(list);
            }
            if (kind.canvas) canvases.push_back(dynamic_cast<const Canvas*>(component.get()));
        }
    }
    CanvasDrawer::Draw(canvases, list, sprites);
}

void SceneDrawer::Build(const Engine& engine, DrawList& list) { Build(engine, list, SpriteRegistry::Shared()); }

}  // namespace engine
