#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class World;

// A scene load in progress. `progress` reaches 0.9 when the scene is ready and
// 1 once it replaced the old one; with `activateWhenLoaded` false the switch
// waits, as a splash screen needs.
class SceneLoad {
public:
    float progress = 0.0f;
    bool activateWhenLoaded = true;
    bool IsDone() const { return done; }

private:
    friend class SceneManager;
    std::string sceneName;
    bool done = false;
};

// Knows the game's scenes by name (each a builder that creates its objects)
// and switches between them at the end of a frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static constexpr int kPersistentSceneId = 0;

    explicit SceneManager(World& engine);

    void Register(std::string name, Builder build);
    bool HasScene(const std::string& name) const;

    // Replaces the active scene with the named one at the end of this frame.
    // False (and an error logged) for an unknown name.
    bool LoadScene(const std::string& name);
    // The same in the background; null for an unknown name.
    std::shared_ptr<SceneLoad> LoadSceneInBackground(const std::string& name);

    // A scene is loading in the background (made or not yet).
    bool IsLoading() const { return !loads.empty(); }

    Scene& GetActiveScene();
    Scene* FindScene(int id);
    // The scene that holds objects kept across loads.
    Scene& PersistentScene();

    // Frame hooks, called by the engine.
    void AdvanceLoads();
    void ApplyPendingLoads();
    // Forgets every load asked for and not yet made (the engine shuts down).
    void DropPendingLoads();

private:
    // Unloads the active scene, then builds the named one in its place. A
    // builder that throws leaves its scene active and empty.
    void Switch(const std::string& name);

    World& engine;
    std::map<std::string, Builder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    std::string pendingLoad;
    int activeId = 1;
    int nextId = 2;
};

}  // namespace engine
