#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace testing_support {

// What is wrong with the way the engine's live objects sit in its scenes, one
// line per fault; empty when every live object is either a root listed by
// exactly one scene (the active one or the one kept across loads) or under a
// parent that is, and every listed root is alive and has no parent.
inline std::vector<std::string> SceneMembershipFaults(engine::Engine& world) {
    std::vector<std::string> faults;
    engine::SceneManager& scenes = world.Scenes();
    engine::Scene* const lists[] = {&scenes.PersistentScene(), &scenes.GetActiveScene()};
    std::map<const engine::SceneObject*, const engine::Scene*> listedIn;
    for (const engine::Scene* scene : lists) {
        for (const engine::SceneObject* root : scene->RootObjects()) {
            if (!root || !root->IsAlive()) {
                faults.push_back("scene '" + scene->Name() + "' lists a dead root");
                continue;
            }
            if (root->ParentObject())
                faults.push_back("scene '" + scene->Name() + "' lists '" + root->name + "', which has a parent");
            if (!listedIn.emplace(root, scene).second) faults.push_back("'" + root->name + "' is listed twice");
        }
        if (scene->RootCount() != static_cast<int>(scene->RootObjects().size())) {
            faults.push_back("scene '" + scene->Name() + "' miscounts its roots");
        }
    }
    size_t alive = 0;
    for (const auto& object : world.Objects()) {
        if (!object->IsAlive()) continue;
        ++alive;
        const engine::SceneObject* root = object.get();
        while (root->ParentObject()) root = root->ParentObject();
        const auto found = listedIn.find(root);
        if (found == listedIn.end()) {
            faults.push_back("'" + object->name + "' belongs to no scene");
        } else if (object->GetScene() != found->second) {
            faults.push_back("'" + object->name + "' names the wrong scene as its own");
        }
    }
    // Every object hanging from a listed root is alive and counted once.
    size_t reachable = 0;
    std::vector<const engine::SceneObject*> open;
    for (const auto& entry : listedIn) open.push_back(entry.first);
    while (!open.empty()) {
        const engine::SceneObject* next = open.back();
        open.pop_back();
        ++reachable;
        for (int i = 0; i < next->ChildCount(); ++i) {
            const engine::SceneObject* child = next->ChildObject(i);
            if (!child->IsAlive()) faults.push_back("'" + next->name + "' holds a dead child");
            if (child->ParentObject() != next) faults.push_back("'" + child->name + "' disowns its parent");
            open.push_back(child);
        }
    }
    if (reachable != alive) {
        faults.push_back(std::to_string(alive) + " objects alive but " + std::to_string(reachable) +
                         " under the scenes");
    }
    return faults;
}

}  // namespace testing_support
