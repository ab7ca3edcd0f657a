#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Veltrasko {

class ObjectPool;

// Hands out a SpawnObject from its own pool every spawnRate seconds; the copies live under the
// spawner and hide by opacity. Without a template it does nothing.
class ObjectSpawner : public engine::Component {
public:
    // ---- Settings ----------------------------------------------------------
    // Its root should carry a SpawnObject.
    engine::Template spawnObjectTemplate;
    // Seconds (scaled) between spawns.
    float spawnRate = 1.0f;

    // ---- State -------------------------------------------------------------
    // Made in OnStart from the template; null without one.
    std::unique_ptr<ObjectPool> spawnObjectPool;
    // Seconds to the next spawn; the first spawn comes in the first update.
    float timer = 0.0f;

    ObjectSpawner();
    ~ObjectSpawner() override;

    // ---- Lifecycle ---------------------------------------------------------
    void OnStart() override;
    // Counts the timer down and spawns when it runs out.
    void OnUpdate() override;

protected:
    // Takes a SpawnObject from the pool and calls its Spawned().
    virtual void SpawnObject();
};

}  // namespace Veltrasko
