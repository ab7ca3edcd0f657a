#include "puzzle/queue/SlotSpread.h"

#include <algorithm>
#include <cmath>

namespace Veltrasko {

namespace {
// The polyline is measured in pieces no longer than this, in world units.
constexpr float kPiece = 0.05f;
constexpr float kNearest = 1e-3f;
}  // namespace

float SlotSpread::SeenLength(const View& view, const glm::vec3& point, const glm::vec3& direction) {
    const glm::vec3 ahead = view.lookAt - view.eye;
    if (!(glm::dot(ahead, ahead) > 0.0f)) return 1.0f;
    const glm::vec3 forward = glm::normalize(ahead);
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (!(glm::dot(right, right) > 1e-12f)) right = glm::vec3(1.0f, 0.0f, 0.0f);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // Screen coordinates of a unit focal length; one world unit at depth z spans 1 / z of them.
    auto screen = [&](const glm::vec3& world, float& depth) {
        const glm::vec3 local = world - view.eye;
        depth = glm::dot(local, forward);
        return glm::vec2(glm::dot(local, right), glm::dot(local, up)) / depth;
    };
    const float step = kPiece;
    float depthFrom = 0.0f, depthTo = 0.0f;
    const glm::vec2 from = screen(point - direction * (0.5f * step), depthFrom);
    const glm::vec2 to = screen(point + direction * (0.5f * step), depthTo);
    if (!(depthFrom > kNearest) || !(depthTo > kNearest)) return 0.0f;
    return glm::distance(from, to) * 0.5f * (depthFrom + depthTo) / step;
}

std::vector<float> SlotSpread::Distances(const std::vector<glm::vec3>& polyline, float spacing, size_t count,
                                         const View& view) {
    std::vector<float> distances;
    if (polyline.size() < 2 || count == 0 || !(spacing > 0.0f) || !std::isfinite(spacing)) return distances;
    // Walks the polyline in short pieces: each piece's world length and its seen length.
    std::vector<float> worldAt{0.0f};
    std::vector<float> seenAt{0.0f};
    for (size_t i = 1; i < polyline.size(); ++i) {
        const glm::vec3 segment = polyline[i] - polyline[i - 1];
        const float length = glm::length(segment);
        if (!(length > 0.0f) || !std::isfinite(length)) continue;
        const glm::vec3 direction = segment / length;
        const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPiece)));
        const float piece = length / static_cast<float>(pieces);
        for (int p = 0; p < pieces; ++p) {
            const glm::vec3 middle = polyline[i - 1] + direction * (piece * (static_cast<float>(p) + 0.5f));
            worldAt.push_back(worldAt.back() + piece);
            seenAt.push_back(seenAt.back() + piece * SeenLength(view, middle, direction));
        }
    }
    const float seenTotal = seenAt.back();
    const float worldTotal = worldAt.back();
    if (!(worldTotal > 0.0f)) return distances;
    if (!(seenTotal > 0.0f)) {
        // Nothing of the path is in front of the eye: spaced in the world.
        for (size_t k = 0; k < count; ++k) distances.push_back(std::min(worldTotal, spacing * static_cast<float>(k)));
        return distances;
    }
    const float step = spacing * seenTotal / worldTotal;
    size_t at = 1;
    for (size_t k = 0; k < count; ++k) {
        const float seen = step * static_cast<float>(k);
        while (at + 1 < seenAt.size() && seenAt[at] < seen) ++at;
        const float before = seenAt[at - 1];
        const float span = seenAt[at] - before;
        const float fraction = span > 0.0f ? std::clamp((seen - before) / span, 0.0f, 1.0f) : 0.0f;
        distances.push_back(worldAt[at - 1] + fraction * (worldAt[at] - worldAt[at - 1]));
    }
    return distances;
}

}  // namespace Veltrasko
