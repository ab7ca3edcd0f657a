#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects in sibling order.
//
// Every live object belongs to exactly one scene: a root through the scene's
// list, anything else through its root. Each root knows its place in the list,
// so that taking a root out costs nothing however many there are; the list
// closes its gaps the next time someone reads it.
class Scene {
public:
    Scene(int id, std::string name) : id(id), name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::vector<SceneObject*>& RootObjects() const;
    int RootCount() const { return static_cast<int>(roots.size() - gaps); }

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;

    void AddRoot(SceneObject& root);
    void RemoveRoot(SceneObject& root);
    // The root's place among the roots, in sibling order.
    int IndexOf(const SceneObject& root) const;
    void MoveRoot(SceneObject& root, int index);
    void CloseGaps() const;

    int id;
    std::string name;
    mutable std::vector<SceneObject*> roots;  // null where a root left since the last read
    mutable size_t gaps = 0;
};

}  // namespace engine
