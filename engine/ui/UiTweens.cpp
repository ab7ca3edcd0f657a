/*
 * Builds interface tweens by giving the Tweens factory an element, a getter and setter for one
 * property, the end value and the duration. The lambdas hold the element by reference, so they may
 * run only while it exists.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenPtr UiTweens::Color(Graphic& graphic, engine::Color to, float duration) {
    return Tweens::Color(
        graphic, [&graphic] { return graphic.GetColor(); }, [&graphic](engine::Color c) { graphic.SetColor(c); }, to,
        duration);
}

TweenPtr UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
    // The setter rereads the colour at every step; a colour captured once would overwrite red,
    // green or blue changes made meanwhile.
    return Tweens::Fade(
        graphic, [&graphic] { return graphic.GetColor().a; },
        [&graphic](float a) { graphic.SetColor(graphic.GetColor().WithAlpha(a)); }, alpha, duration);
}

TweenPtr UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::Fade(
        group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration);
}

}  // namespace engine
