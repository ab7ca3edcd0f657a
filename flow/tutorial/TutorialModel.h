#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Veltrasko {

// One step of the tutorial overlay: what to highlight, the text beside it and the arrow.
struct TutorialModel {
    enum class TutorialName { Empty = 0, Tutorial1 = 1, Tutorial2 = 2, Tutorial3 = 3 };
    enum class TextPosition { left = 0, right = 1, bottom = 2, top = 3 };
    enum class ArrowPosition { left = 0, right = 1 };
    enum class Type { highlight = 0, explain = 1 };

    // A distance left at this value counts as not set in the placement.
    static constexpr float initialDistance = 1.3f;

    TutorialName tutorialName = TutorialName::Empty;
    engine::Handle<engine::SceneObject> target;  // what the hole shows
    std::string text;
    TextPosition position = TextPosition::top;
    ArrowPosition arrowPosition = ArrowPosition::left;
    Type type = Type::highlight;
    float textDistanceY = initialDistance;
    float textDistanceX = initialDistance;
    float arrowDistanceY = initialDistance;
    float arrowDistanceX = initialDistance;
    int id = 0;
    bool clickableObject = false;
    bool showArrow = false;
    // Where the target came from, when the overlay moved it.
    engine::Handle<engine::Transform> originalParent;
    int originalSiblingPosition = 0;
};

std::string_view TutorialNameText(TutorialModel::TutorialName name);

}  // namespace Veltrasko
