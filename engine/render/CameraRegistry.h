#pragma once

#include <vector>

namespace engine {

class Camera;
class World;

// The enabled cameras of each engine, so that Camera::Main() never searches
// the scene and one engine never sees another's cameras.
class CameraRegistry {
public:
    static void Add(const World& engine, Camera& camera);
    static void Remove(const World& engine, Camera& camera);
    // The engine's live registered cameras, in the order they were created.
    static std::vector<Camera*> Cameras(const World& engine);
    // The first live one marked main, else the first live one, else null, as Camera::Main()
    // reads it: no allocation, and the last engine asked is remembered, so a frame asking many
    // times does not look the engine up again.
    static Camera* Main(const World& engine);
};

}  // namespace engine
