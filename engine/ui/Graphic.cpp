#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/CurrentInstance.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

Graphic::Graphic() {
    if (PointerDispatcher* dispatcher = CurrentInstance<PointerDispatcher>::Find()) dispatcher->Join(*this);
}

Graphic::~Graphic() {
    if (pointers) pointers->Leave(*this);
}

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(GetSceneObject()); }

Canvas* Graphic::GetCanvas() const { return GetSceneObject().GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(glm::vec2 screenPoint) const {
    const UiTransform* rect = GetUiTransform();
    return rect && rect->WorldRect().Contains(screenPoint);
}

}  // namespace engine
