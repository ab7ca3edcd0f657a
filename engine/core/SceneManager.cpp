#include "engine/core/SceneManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& engine) : engine(engine) {
    scenes.push_back(std::make_unique<Scene>(kPersistentSceneId, "KeepAcrossScenes"));
    scenes.push_back(std::make_unique<Scene>(activeId, "Untitled"));
}

void SceneManager::Register(std::string name, Builder build) { builders[std::move(name)] = std::move(build); }

bool SceneManager::HasScene(const std::string& name) const { return builders.count(name) != 0; }

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[SceneManager] Scene '" + name + "' is not known.");
        return false;
    }
    pendingLoad = name;
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneInBackground(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[SceneManager] Scene '" + name + "' is not known.");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoad>();
    operation->sceneName = name;
    loads.push_back(operation);
    return operation;
}

Scene& SceneManager::GetActiveScene() { return *FindScene(activeId); }

Scene& SceneManager::PersistentScene() { return *FindScene(kPersistentSceneId); }

Scene* SceneManager::FindScene(int id) {
    for (auto& scene : scenes) {
        if (scene->id == id) return scene.get();
    }
    return nullptr;
}

void SceneManager::AdvanceLoads() {
    // Building a scene from code takes no time, so a load is ready one frame
    // after it was asked for; what matters is that activation can be held.
    for (auto& load : loads) load->progress = std::max(load->progress, 0.9f);
}

void SceneManager::ApplyPendingLoads() {
    if (!pendingLoad.empty()) {
        const std::string name = std::exchange(pendingLoad, {});
        Switch(name);
    }
    for (size_t i = 0; i < loads.size();) {
        auto load = loads[i];
        if (load->progress >= 0.9f && load->activateWhenLoaded) {
            loads.erase(loads.begin() + static_cast<long>(i));
            Switch(load->sceneName);
            load->progress = 1.0f;
            load->done = true;
        } else {
            ++i;
        }
    }
}

void SceneManager::DropPendingLoads() {
    pendingLoad.clear();
    loads.clear();
}

void SceneManager::Switch(const std::string& name) {
    const auto found = builders.find(name);
    if (found == builders.end()) return;
    // A copy: the builder may register scenes, this one included.
    const Builder build = found->second;
    Scene* old = FindScene(activeId);
    // The old scene stays active while it unloads, so that what its hooks make
    // on the way out belongs to it and goes with it.
    const bool emptied = engine.UnloadSceneObjects(*old);
    auto next = std::make_unique<Scene>(nextId++, name);
    if (!emptied) {
        Log::Error("[SceneManager] Scene " + old->Name() + " kept making objects while it unloaded; " +
                   std::to_string(old->RootCount()) + " move to " + name + ".");
        for (SceneObject* root : std::vector<SceneObject*>(old->RootObjects())) {
            old->RemoveRoot(*root);
            next->AddRoot(*root);
        }
    }
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == old; }),
                 scenes.end());
    activeId = next->Id();
    Scene& scene = *next;
    scenes.push_back(std::move(next));
    Log::Info("[SceneManager] Loaded scene " + name);
    std::string failure;
    try {
        build();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown exception";
    }
    if (failure.empty()) return;
    // Half a scene is worse than none: what the builder made goes, except what
    // it kept across loads, and the scene stays active so the game goes on.
    Log::Exception("[SceneManager] Scene " + name + " failed to build: " + failure + "; it stays empty.");
    engine.UnloadSceneObjects(scene);
}

}  // namespace engine
