#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Graphic;
class CanvasGroup;

// Tweens of user-interface colours and alphas, targeting (and guarded by) the
// element they change.
class UiTweens {
public:
    UiTweens() = delete;

    // The graphic's whole colour.
    static TweenPtr Color(Graphic& graphic, engine::Color to, float duration);
    // The graphic's alpha only; its red, green and blue are left to others.
    static TweenPtr Fade(Graphic& graphic, float alpha, float duration);
    static TweenPtr Fade(CanvasGroup& group, float alpha, float duration);
};

}  // namespace engine
