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
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.camera.Get() == &camera; }),
                  entries.end());
    if (entries.empty()) Registry().erase(found);
}

std::vector<Camera*> CameraRegistry::Cameras(const World& engine) {
    std::vector<Camera*> cameras;
    auto found = Registry().find(&engine);
    if (found == Registry().end()) return cameras;
    for (const Entry& entry : found->second) {
        if (Camera* camera = entry.camera.Get()) cameras.push_back(camera);
    }
    return cameras;
}

}  // namespace engine
