#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::Fit(glm::ivec2 outputPixels, glm::ivec2 windowPoints, float narrowest, float widest) {
    Letterbox box;
    if (outputPixels.x <= 0 || outputPixels.y <= 0 || !(narrowest > 0.0f) || !(widest >= narrowest)) return box;
    box.windowPoints = windowPoints.x > 0 && windowPoints.y > 0 ? glm::vec2(windowPoints) : glm::vec2(outputPixels);
    box.pixelsPerPoint =
        windowPoints.x > 0 ? static_cast<float>(outputPixels.x) / static_cast<float>(windowPoints.x) : 1.0f;
    const float width = static_cast<float>(outputPixels.x);
    const float height = static_cast<float>(outputPixels.y);
    const float aspect = width / height;
    if (aspect > widest) {
        box.size = {std::max(1, static_cast<int>(std::lround(height * widest))), outputPixels.y};
    } else if (aspect < narrowest) {
        box.size = {outputPixels.x, std::max(1, static_cast<int>(std::lround(width / narrowest)))};
    } else {
        box.size = outputPixels;
    }
    box.offset = (outputPixels - box.size) / 2;
    return box;
}

glm::vec2 Letterbox::WindowToScreen(glm::vec2 windowPoint) const {
    const glm::vec2 pixel = windowPoint * pixelsPerPoint - glm::vec2(offset);
    return {pixel.x, static_cast<float>(size.y) - pixel.y};
}

glm::vec2 Letterbox::WindowFractionToScreen(glm::vec2 fraction) const {
    return WindowToScreen(fraction * windowPoints);
}

glm::vec2 Letterbox::ScreenToWindow(glm::vec2 screenPoint) const {
    const glm::vec2 pixel(screenPoint.x, static_cast<float>(size.y) - screenPoint.y);
    return (pixel + glm::vec2(offset)) / pixelsPerPoint;
}

}  // namespace platform
