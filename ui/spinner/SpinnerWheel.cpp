#include "ui/spinner/SpinnerWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/DrawList.h"
#include "engine/time/Time.h"
#include "framework/Sounds.h"

namespace Veltrasko {

namespace {

constexpr float kPi = 3.14159265358979f;

float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// How far apart two angles are, going the short way round.
float CircularDistance(float a, float b) {
    const float d = Wrap360(a - b);
    return std::min(d, 360.0f - d);
}

glm::vec2 Direction(float degrees) {
    const float radians = degrees * kPi / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

engine::Color Faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// The slot angles sorted, each with its slot's index.
std::vector<std::pair<float, int>> Sorted(const std::vector<float>& angles) {
    std::vector<std::pair<float, int>> sorted;
    for (std::size_t i = 0; i < angles.size(); ++i) sorted.emplace_back(Wrap360(angles[i]), static_cast<int>(i));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

void SpinnerWheel::SetSlots(std::vector<float> angles) {
    slotAngles = std::move(angles);
    PlaceSlotWidgets();
}

std::vector<float> SpinnerWheel::BorderAngles() const {
    std::vector<float> borders(slotAngles.size(), 0.0f);
    const auto sorted = Sorted(slotAngles);
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const float here = sorted[k].first;
        const float next = k + 1 < sorted.size() ? sorted[k + 1].first : sorted.front().first + 360.0f;
        borders[static_cast<std::size_t>(sorted[k].second)] = Wrap360((here + next) * 0.5f);
    }
    return borders;
}

int SpinnerWheel::SlotUnderPointer() const {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < slotAngles.size(); ++i) {
        const float distance = CircularDistance(slotAngles[i], angle);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

int SpinnerWheel::Crossings(const std::vector<float>& borders, float from, float to) {
    if (to < from) std::swap(from, to);
    int crossings = 0;
    for (const float border : borders) {
        crossings += static_cast<int>(std::floor((to - border) / 360.0f) - std::floor((from - border) / 360.0f));
    }
    return crossings;
}

void SpinnerWheel::SetAngle(float degrees) {
    if (!std::isfinite(degrees)) return;
    const int passed = Crossings(BorderAngles(), angle, degrees);
    angle = degrees;
    if (passed > 0) {
        ticks += passed;
        pointerTilt = kTickTilt;
        if (!tickSound.empty()) Sounds::Play(tickSound);
    }
    PlaceSlotWidgets();
}

void SpinnerWheel::ResetTurn() {
    angle = 0.0f;
    pointerTilt = 0.0f;
    PlaceSlotWidgets();
}

float SpinnerWheel::ScreenDirection(float slotAngle) const { return 90.0f + angle - slotAngle; }

void SpinnerWheel::PlaceSlotWidgets() {
    const engine::UiTransform* rect = GetUiTransform();
    if (!rect) return;
    const engine::Rect local = rect->GetRect();
    const float radius = std::min(local.width, local.height) * 0.5f * slotRadius;
    for (std::size_t i = 0; i < slotWidgets.size() && i < slotAngles.size(); ++i) {
        if (engine::UiTransform* widget = slotWidgets[i].Get()) {
            widget->SetAnchoredPosition(radius * Direction(ScreenDirection(slotAngles[i])));
        }
    }
}

void SpinnerWheel::OnUpdate() {
    if (pointerTilt > 0.0f) pointerTilt = std::max(0.0f, pointerTilt - kTiltRecovery * engine::Time::DeltaTime());
}

void SpinnerWheel::DrawUi(const engine::UiDrawContext& context) const {
    const engine::UiTransform* rect = GetUiTransform();
    if (!rect) return;
    const engine::Rect world = rect->WorldRect();
    const float alpha = EffectiveAlpha();
    const float radius = std::min(world.width, world.height) * 0.5f;
    if (!(radius > 0.0f) || alpha <= 0.0f || !std::isfinite(world.x + world.y)) return;
    const glm::vec2 centre = world.Center();
    engine::DrawList& list = context.List();

    list.Circle(centre, radius, Faded(rimColor, alpha), context.NextDepth());
    const float inner = radius * (1.0f - rimWidth);
    const auto sorted = Sorted(slotAngles);
    const std::vector<float> borders = BorderAngles();
    if (sorted.empty()) {
        list.Circle(centre, inner, Faded(engine::Color::FromHex(0xB8BEC8FF), alpha), context.NextDepth());
    }
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const int slot = sorted[k].second;
        const float previous =
            borders[static_cast<std::size_t>(sorted[(k + sorted.size() - 1) % sorted.size()].second)];
        float start = borders[static_cast<std::size_t>(slot)];
        float end = previous;  // the slice spans from its border before (lower angle) to its own
        if (end > start) end -= 360.0f;
        // Screen directions run the other way round from slot angles.
        const float from = ScreenDirection(start), to = ScreenDirection(end);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 4.0f)));
        std::vector<glm::vec2> points{centre};
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            points.push_back(centre + inner * Direction(from + (to - from) * t));
        }
        const engine::Color color = slotColors.empty() ? engine::Color::FromHex(0xB8BEC8FF)
                                                       : slotColors[static_cast<std::size_t>(slot) % slotColors.size()];
        list.Polygon(std::move(points), Faded(color, alpha), context.NextDepth());
    }
    // Studs on the rim where the slices meet, the way a real wheel's pins stand.
    const float depth = context.NextDepth();
    for (const float border : borders) {
        list.Circle(centre + (radius - radius * rimWidth * 0.5f) * Direction(ScreenDirection(border)),
                    radius * rimWidth * 0.28f, Faded(hubColor, alpha), depth);
    }
    list.Circle(centre, radius * hubRadius, Faded(hubColor, alpha), context.NextDepth());
    list.Circle(centre, radius * hubRadius * 0.45f, Faded(rimColor, alpha), context.NextDepth());
}

void SpinnerWheel::DrawUiAfterChildren(const engine::UiDrawContext& context) const {
    if (!drawPointer) return;
    const engine::UiTransform* rect = GetUiTransform();
    if (!rect) return;
    const engine::Rect world = rect->WorldRect();
    const float alpha = EffectiveAlpha();
    const float radius = std::min(world.width, world.height) * 0.5f;
    if (!(radius > 0.0f) || alpha <= 0.0f || !std::isfinite(world.x + world.y)) return;
    const glm::vec2 centre = world.Center();
    // The pointer hangs from a pin above the rim and points down into the slice under it.
    const glm::vec2 pin = centre + glm::vec2(0.0f, radius * 1.02f);
    // The wheel turns counter-clockwise, so the pins at the top drag the tip to the left.
    const float tilt = -pointerTilt * kPi / 180.0f;
    auto turned = [&](glm::vec2 offset) {
        const float c = std::cos(tilt), s = std::sin(tilt);
        return pin + glm::vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
    };
    const float half = radius * 0.11f;
    const float edge = radius * 0.025f;
    engine::DrawList& list = context.List();
    // Outlined in the rim's colour, so it reads against any slice.
    list.Polygon({turned({-half - edge, radius * 0.02f}), turned({0.0f, -radius * 0.2f - edge * 1.6f}),
                  turned({half + edge, radius * 0.02f})},
                 Faded(rimColor, alpha), context.NextDepth());
    list.Circle(pin, half * 0.95f + edge, Faded(rimColor, alpha), context.NextDepth());
    list.Polygon({turned({-half, radius * 0.02f}), turned({0.0f, -radius * 0.2f}), turned({half, radius * 0.02f})},
                 Faded(pointerColor, alpha), context.NextDepth());
    list.Circle(pin, half * 0.95f, Faded(pointerColor, alpha), context.NextDepth());
    list.Circle(pin, half * 0.4f, Faded(rimColor, alpha), context.NextDepth());
}

}  // namespace Veltrasko
