#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"

namespace testing_support {

// The controls a player can press whose tappable graphic is smaller than
// `minSide` reference units on either side, as "name (w x h)". Scroll bars are
// left out: the list beside them scrolls under the finger too.
inline std::vector<std::string> SmallTapTargets(const engine::Engine& engine, float minSide) {
    std::vector<std::string> small;
    for (const engine::Control* control : engine.FindAll<engine::Control>()) {
        const engine::SceneObject& object = control->GetSceneObject();
        if (!object.ActiveInHierarchy() || !control->IsInteractable()) continue;
        if (dynamic_cast<const engine::Scrollbar*>(control)) continue;
        const engine::Graphic* graphic = object.GetComponent<engine::Graphic>();
        const engine::UiTransform* rect = object.GetUiTransform();
        if (!graphic || !graphic->hitTarget || !rect) continue;
        const engine::Canvas* canvas = graphic->GetCanvas();
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        const engine::Rect world = rect->WorldRect();
        const float width = world.width / scale, height = world.height / scale;
        if (width + 0.5f < minSide || height + 0.5f < minSide) {
            small.push_back(object.name + " (" + std::to_string(static_cast<int>(width)) + " x " +
                            std::to_string(static_cast<int>(height)) + ")");
        }
    }
    return small;
}

}  // namespace testing_support
