#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"

namespace engine {
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// Base of whatever an ObjectSpawner hands out: something that appears, fades and goes back to its pool.
class SpawnObject : public engine::Component {
public:
    // ---- Placement ---------------------------------------------------------
    // The parent as a rectangle, or null when the parent is none or a plain transform.
    engine::UiTransform* ParentRectT() const;

    // ---- Life in the pool --------------------------------------------------
    // Called by the spawner each time it hands this object out; the base does nothing.
    virtual void Spawned() {}
    // Goes back to the pool it came from.
    void Die();

    // ---- Fades (linear, on the object's canvas group) ------------------------
    // Opacity 0, then up to 1 over duration.
    void FadeIn(float duration);
    // Opacity 1 down to 0 over duration, then back to the pool.
    void FadeOut(float duration);

private:
    // The end of the last fade-out.
    engine::Connection fadedOut;
};

}  // namespace Veltrasko
