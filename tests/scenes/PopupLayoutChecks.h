#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"

namespace scenes_test {

// A bold capital is at most this wide for its size in the game's font; a caption whose run of
// letters would be wider than its box at this width spills over its button.
constexpr float kBoldLetterWidth = 0.62f;

// What a player sees of a control: its rectangle in reference units.
inline engine::Rect ReferenceRect(const engine::UiTransform& rect) {
    const engine::Rect world = rect.WorldRect();
    const engine::Canvas* canvas = nullptr;
    for (const engine::Transform* at = &rect; at && !canvas; at = at->Parent()) {
        canvas = at->GetSceneObject().GetComponent<engine::Canvas>();
    }
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    return {world.x / scale, world.y / scale, world.width / scale, world.height / scale};
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.XMin() < b.XMax() - 0.5f && b.XMin() < a.XMax() - 0.5f && a.YMin() < b.YMax() - 0.5f &&
           b.YMin() < a.YMax() - 0.5f;
}

// The pressable controls shown under `root`.
inline std::vector<const engine::Control*> ShownControls(const engine::SceneObject& root) {
    std::vector<const engine::Control*> shown;
    for (const engine::Control* control : root.GetComponentsInChildren<engine::Control>()) {
        if (control->GetSceneObject().ActiveInHierarchy() && control->IsInteractable()) shown.push_back(control);
    }
    return shown;
}

// Texts under `root` whose letters would not fit their box, as "text (needs w x h, has w x h)".
inline std::vector<std::string> SpillingTexts(const engine::SceneObject& root) {
    std::vector<std::string> spilling;
    for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (!text->GetSceneObject().ActiveInHierarchy() || text->text.empty()) continue;
        const engine::Rect box = ReferenceRect(*text->GetUiTransform());
        // Each line's letters; a wrapping text breaks a line too long for its box into several.
        std::vector<std::size_t> letters{0};
        for (const char c : text->text) {
            if (c == '\n') {
                letters.push_back(0);
            } else {
                ++letters.back();
            }
        }
        const float letter = kBoldLetterWidth * static_cast<float>(text->fontSize);
        float width = 0.0f;
        float lines = 0.0f;
        for (const std::size_t count : letters) {
            const float lineWidth = static_cast<float>(count) * letter;
            const float rows = text->wrap ? std::max(1.0f, std::ceil(lineWidth / box.width)) : 1.0f;
            width = std::max(width, text->wrap ? std::min(lineWidth, box.width) : lineWidth);
            lines += rows;
        }
        const float height = lines * 1.2f * static_cast<float>(text->fontSize);
        if (width > box.width + 0.5f || height > box.height + 0.5f) {
            spilling.push_back(text->text + " (needs " + std::to_string(static_cast<int>(width)) + " x " +
                               std::to_string(static_cast<int>(height)) + ", has " +
                               std::to_string(static_cast<int>(box.width)) + " x " +
                               std::to_string(static_cast<int>(box.height)) + ")");
        }
    }
    return spilling;
}

}  // namespace scenes_test
