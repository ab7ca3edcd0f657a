#include "engine/render/CameraRegistry.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

struct Entry {
    Handle<Camera> camera;
    uint64_t order = 0;
};

// Keyed by engine; handles (not raw pointers) so that a camera destroyed
// without being unregistered, or an engine rebuilt at a freed engine's
// address, can never hand out a dead camera.
std::map<const World*, std::vector<Entry>>& Registry() {
    static std::map<const World*, std::vector<Entry>> registry;
    return registry;
}

// The entries of the engine asked last; map nodes stay put while others come and go, so only
// erasing that engine's node forgets it.
struct LastAsked {
    const World* engine = nullptr;
    const std::vector<Entry>* entries = nullptr;
};
LastAsked& Last() {
    static LastAsked last;
    return last;
}

const std::vector<Entry>* EntriesOf(const World& engine) {
    LastAsked& last = Last();
    if (last.engine == &engine) return last.entries;
    auto found = Registry().find(&engine);
    if (found == Registry().end()) return nullptr;
    last = {&engine, &found->second};
    return last.entries;
}

void DropDead(std::vector<Entry>& entries) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.camera; }),
                  entries.end());
}

}  // namespace

void CameraRegistry::Add(const World& engine, Camera& camera) {
    auto& entries = Registry()[&engine];
    DropDead(entries);
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.camera.Get() == &camera; })) {
        return;
    }
    const uint64_t order = camera.CreationOrder();
    const auto at = std::upper_bound(entries.begin(), entries.end(), order,
                                     [](uint64_t value, const Entry& e) { return value < e.order; });
    entries.insert(at, Entry{Handle<Camera>(&camera), order});
}

void CameraRegistry::Remove(const World& engine, Camera& camera) {
    auto found = Registry().find(&engine);
    if (found == Registry().end()) return;
    auto& entries = found->second;
    DropDead(entries);
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.camera.Get() == &camera; }),
        entries.end());
    if (entries.empty()) {
        if (Last().engine == &engine) Last() = {};
        Registry().erase(found);
    }
}

std::vector<Camera*> CameraRegistry::Cameras(const World& engine) {
    std::vector<Camera*> cameras;
    const std::vector<Entry>* entries = EntriesOf(engine);
    if (!entries) return cameras;
    for (const Entry& entry : *entries) {
        if (Camera* camera = entry.camera.Get()) cameras.push_back(camera);
    }
    return cameras;
}

Camera* CameraRegistry::Main(const World& engine) {
    const std::vector<Entry>* entries = EntriesOf(engine);
    if (!entries) return nullptr;
    Camera* fallback = nullptr;
    for (const Entry& entry : *entries) {
        Camera* camera = entry.camera.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (camera->isMainCamera) return camera;
        if (!fallback) fallback = camera;
    }
    return fallback;
}

}  // namespace engine
