/*
 * Keeps a scene's roots in order, each root storing its own slot so that it is found without a
 * search. Removal leaves a null and counts it in gaps; reading the list, asking an index or moving
 * a root closes the gaps first, which renumbers the slots.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

const std::vector<SceneObject*>& Scene::RootObjects() const {
    CloseGaps();
    return roots;
}

void Scene::AddRoot(SceneObject& root) {
    root.sceneId = id;
    root.rootSlot = roots.size();
    roots.push_back(&root);
}

void Scene::RemoveRoot(SceneObject& root) {
    // The stored slot counts only if that entry points back at this root; otherwise the root is
    // not in this list.
    if (root.rootSlot >= roots.size() || roots[root.rootSlot] != &root) return;
    roots[root.rootSlot] = nullptr;
    root.rootSlot = SceneObject::kNoSlot;
    ++gaps;
    // A root made and moved at once (a template put under its parent) leaves no gap behind.
    while (!roots.empty() && roots.back() == nullptr) {
        roots.pop_back();
        --gaps;
    }
}

int Scene::IndexOf(const SceneObject& root) const {
    CloseGaps();
    if (root.rootSlot >= roots.size() || roots[root.rootSlot] != &root) return static_cast<int>(roots.size());
    return static_cast<int>(root.rootSlot);
}

void Scene::MoveRoot(SceneObject& root, int index) {
    CloseGaps();
    if (root.rootSlot >= roots.size() || roots[root.rootSlot] != &root) return;
    const size_t from = root.rootSlot;
    // The list holds at least this root, so the upper bound is never below 0.
    const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(roots.size()) - 1));
    if (from < to) {
        // Moving slot 1 to 3 turns A B C D into A C D B.
        std::rotate(roots.begin() + static_cast<long>(from), roots.begin() + static_cast<long>(from) + 1,
                    roots.begin() + static_cast<long>(to) + 1);
    } else if (to < from) {
        std::rotate(roots.begin() + static_cast<long>(to), roots.begin() + static_cast<long>(from),
                    roots.begin() + static_cast<long>(from) + 1);
    }
    for (size_t i = std::min(from, to); i <= std::max(from, to); ++i) roots[i]->rootSlot = i;
}

void Scene::CloseGaps() const {
    if (gaps == 0) return;
    size_t out = 0;
    for (SceneObject* root : roots) {
        if (!root) continue;
        root->rootSlot = out;
        // The write position never passes the read position, so no unread entry is overwritten.
        roots[out++] = root;
    }
    roots.resize(out);
    gaps = 0;
}

}  // namespace engine
