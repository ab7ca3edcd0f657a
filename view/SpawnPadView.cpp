#include "view/SpawnPadView.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {
constexpr float kPadDepth = 14.0f;
constexpr uint64_t kStaticLayerId = 0x504144ull;  // "PAD"
}  // namespace

void SpawnPadView::Draw(engine::DrawList& list) {
    const glm::vec3 center = GetTransform().Position();
    std::vector<glm::vec2> rim = WorldProjection::GroundEllipse(center, radius, 28);
    std::vector<glm::vec2> pad = WorldProjection::GroundEllipse(center, radius * 0.84f, 28);
    std::vector<glm::vec2> middle = WorldProjection::GroundEllipse(center, radius * 0.5f, 24);
    if (rim.empty() || pad.empty() || middle.empty()) return;
    // A pad moves only with the camera and the screen, so a back end may keep its pixels.
    list.BeginStaticLayer(kStaticLayerId);
    list.Polygon(std::move(rim), rimColor, kPadDepth);
    list.Polygon(std::move(pad), padColor, kPadDepth);
    list.Polygon(std::move(middle), centerColor, kPadDepth);
    list.EndStaticLayer();
}

}  // namespace Veltrasko
