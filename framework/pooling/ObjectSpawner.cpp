#include "framework/pooling/ObjectSpawner.h"

#include "engine/time/Time.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/SpawnObject.h"

namespace Veltrasko {

ObjectSpawner::ObjectSpawner() = default;

// Defined here, where ObjectPool is a complete type, as the unique_ptr needs to delete it.
ObjectSpawner::~ObjectSpawner() = default;

void ObjectSpawner::OnStart() {
    if (!spawnObjectTemplate.IsValid()) return;
    spawnObjectPool =
        std::make_unique<ObjectPool>(spawnObjectTemplate, 0, &GetTransform(), ObjectPool::PoolBehaviour::Opacity);
}

void ObjectSpawner::OnUpdate() {
    if (!spawnObjectPool) return;
    timer -= engine::Time::DeltaTime();
    if (timer > 0.0f) return;
    SpawnObject();
    // The overshoot is dropped: at spawnRate 1, a timer of -0.03 restarts at 1, not 0.97. One
    // frame spawns at most once.
    timer = spawnRate;
}

void ObjectSpawner::SpawnObject() {
    if (auto* spawned = spawnObjectPool->GetObject<Veltrasko::SpawnObject>()) spawned->Spawned();
}

}  // namespace Veltrasko
