#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects in sibling order.
class Scene {
public:
    Scene(int id, std::string name) : id(id), name(std::move(name)) {}

    int Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::vector<SceneObject*>& RootObjects() const { return roots; }
    int RootCount() const { return static_cast<int>(roots.size()); }

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;

    int id;
    std::string name;
    std::vector<SceneObject*> roots;
};

}  // namespace engine
