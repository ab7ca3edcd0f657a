#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace Veltrasko {

class ObjectPool;

// Marks a copy made by an ObjectPool and holds its pool state.
class PoolObject final : public engine::Component {
public:
    // ---- State (kept by the pool) ------------------------------------------
    // True while parked.
    bool isInPool = false;
    // The pool that made the copy; null once that pool is gone.
    ObjectPool* pool = nullptr;
    // The group an Opacity pool hides the copy with.
    engine::Handle<engine::CanvasGroup> canvasGroup;
};

}  // namespace Veltrasko
