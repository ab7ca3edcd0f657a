#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
}

namespace Veltrasko {

// Base of user-interface components that fade or block their own branch.
class UIComponentBase : public engine::Component {
public:
    // ---- Canvas group --------------------------------------------------------
    // The object's CanvasGroup: looked up on first access (and again once it was destroyed),
    // added when the object has none.
    engine::CanvasGroup& CG();

private:
    engine::Handle<engine::CanvasGroup> canvasGroup;
};

}  // namespace Veltrasko
