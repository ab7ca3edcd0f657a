#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageShape { Solid, RoundedRect };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A coloured rectangle, optionally with rounded corners or a sprite, drawn
// whole, nine-sliced or partly filled.
class Image : public Graphic {
public:
    // ---- Look --------------------------------------------------------------
    ImageType imageType = ImageType::Simple;
    ImageShape shape = ImageShape::Solid;
    float cornerRadius = 0.0f;    // RoundedRect, in the element's own units
    std::string sprite;           // a sprite name; empty draws the plain shape
    bool preserveAspect = false;  // Simple and Filled: fit the sprite without stretching

    // ---- Fill (imageType Filled) ---------------------------------------------
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float value);

    // ---- Hits --------------------------------------------------------------
    // A RoundedRect misses outside its rounded corners.
    bool HitTest(glm::vec2 screenPoint) const override;

private:
    float fillAmount = 1.0f;
};

}  // namespace engine
