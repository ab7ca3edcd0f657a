#include "engine/render/SceneDrawer.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/IDrawable.h"
#include "engine/render/SpriteRegistry.h"

namespace engine {

namespace {
SceneDrawer::CanvasPass canvasPass;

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
                               canvasPass.isCanvas != nullptr && canvasPass.isCanvas(component)};
    return classes.emplace(type, found).first->second;
}

}  // namespace

void SceneDrawer::SetCanvasPass(CanvasPass pass) { canvasPass = pass; }

void SceneDrawer::Build(const World& engine, DrawList& list, const SpriteRegistry& sprites) {
    list.Clear();
    // The canvases are gathered on the same walk, as Engine::FindAll would find them.
    std::vector<const Component*> canvases;
    for (const auto& object : engine.Objects()) {
        if (!object->ActiveInHierarchy() || !object->IsAlive()) continue;
        const bool drawn = !object->IsDestroyRequested();
        for (const auto& component : object->Components()) {
            const ComponentClass& kind = ClassOf(*component);
            if (kind.draws && drawn && component->IsActiveAndEnabled()) {
                dynamic_cast<IDrawable*>(component.get())->Draw(list);
            }
            if (kind.canvas) canvases.push_back(component.get());
        }
    }
    if (canvasPass.draw) canvasPass.draw(canvases, list, sprites);
}

void SceneDrawer::Build(const World& engine, DrawList& list) { Build(engine, list, SpriteRegistry::Shared()); }

}  // namespace engine
