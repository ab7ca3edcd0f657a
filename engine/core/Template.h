#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;
class Transform;

// A named factory that fills a fresh root
// object with components and children. Instantiate runs it with the tree held
// inactive, then activates it, so every OnCreate sees the finished tree.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder build, bool userInterface = false)
        : name(std::move(name)), build(std::move(build)), userInterface(userInterface) {}

    const std::string& Name() const { return name; }
    bool IsUserInterface() const { return userInterface; }
    bool IsValid() const { return static_cast<bool>(build); }
    void Build(SceneObject& root) const { build(root); }

private:
    std::string name;
    Builder build;
    bool userInterface = false;
};

}  // namespace engine
