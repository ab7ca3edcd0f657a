#include "view/StickmanView.h"

#include "view/PopBurst.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/queue/Stickman.h"
#include "view/StickmanPalette.h"
#include "view/StickmanPose.h"
#include "view/SymbolShape.h"
#include "view/WorldProjection.h"

namespace Veltrasko {

namespace {

// The held shadow stays just below the held figure, so it never covers the stickman it belongs to.
constexpr float kHeldShadowDepth = 940.0f;
constexpr float kHeldFigureDepth = 945.0f;
constexpr float kShadowDepth = 90.0f;
const engine::Color kCrownGold = engine::Color::FromHex(0xFFC107FF);

// Scales red, green and blue but keeps alpha, so a factor below 1 darkens without making the
// colour more transparent.
engine::Color Shade(const engine::Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Turns figure-space points into screen points for one stickman.
struct FigureFrame {
    glm::vec3 origin{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};

    glm::vec3 World(const glm::vec3& local) const {
        return origin + right * local.x + up * local.y + forward * local.z;
    }
};

// The figure's pieces in screen space, ready to draw in order.
class FigurePainter {
public:
    FigurePainter(engine::DrawList& list, float depth, float pixelsPerUnit, const engine::Color& color)
        : list(list), depth(depth), ppu(pixelsPerUnit), fill(color), outline(Shade(color, 0.55f)) {
        // The outline scales with distance but stays at least 1.5 pixels wide; at 100 pixels per
        // unit it is 3.5.
        outlinePx = std::max(1.5f, 0.035f * ppu);
    }

    // The wider outline goes first and the fill covers its middle, leaving outlinePx visible on
    // each side. Both have the same depth, so swapping them would hide the fill.
    void Limb(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, float width) {
        const float px = width * ppu;
        list.Polyline({a, b, c}, px + 2.0f * outlinePx, outline, depth);
        list.Polyline({a, b, c}, px, fill, depth);
    }

    void Torso(const glm::vec2& hip, const glm::vec2& neck, float width) {
        const float px = width * ppu;
        list.Line(hip, neck, px + 2.0f * outlinePx, outline, depth);
        list.Line(hip, neck, px, fill, depth);
    }

    void Head(const glm::vec2& center, float radius) {
        list.Circle(center, radius * ppu + outlinePx, outline, depth);
        list.Circle(center, radius * ppu, fill, depth);
    }

    // Held by reference, so the painter must not outlive the list passed to it.
    engine::DrawList& list;
    float depth;
    float ppu;
    engine::Color fill;
    engine::Color outline;
    float outlinePx;
};

void DrawCrown(engine::DrawList& list, const glm::vec2& base, float width, const engine::Color& gold, float depth) {
    const float w = width * 0.5f;
    const float h = width * 0.62f;
    const std::vector<glm::vec2> crown = {
        {base.x - w, base.y},
        {base.x + w, base.y},
        {base.x + w * 1.12f, base.y + h},
        {base.x + w * 0.5f, base.y + h * 0.55f},
        {base.x, base.y + h * 1.12f},
        {base.x - w * 0.5f, base.y + h * 0.55f},
        {base.x - w * 1.12f, base.y + h},
    };
    const float rim = std::max(1.5f, width * 0.07f);
    list.Polyline({crown.begin(), crown.end()}, rim * 2.0f, Shade(gold, 0.6f), depth);
    list.Line(crown.back(), crown.front(), rim * 2.0f, Shade(gold, 0.6f), depth);
    list.Polygon(crown, gold, depth);
    list.Rect({base.x - w, base.y - h * 0.08f, 2.0f * w, h * 0.26f}, Shade(gold, 0.85f), depth, h * 0.1f);
    list.Circle({base.x, base.y + h * 0.06f}, width * 0.09f, engine::Color::FromHex(0xE53935FF), depth);
    for (float tip : {-1.12f, 1.12f}) list.Circle({base.x + w * tip, base.y + h}, width * 0.06f, gold, depth);
    list.Circle({base.x, base.y + h * 1.12f}, width * 0.06f, gold, depth);
}

// Accessory entries may be null, and a crown counts only while it is active in the hierarchy.
bool WearsCrown(const Stickman& stickman) {
    for (const auto& accessory : stickman.accessory) {
        if (accessory && accessory->name == "Crown" && accessory->ActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace

void StickmanView::OnDestroy() {
    engine::Transform* parent = GetTransform().Parent();
    if (!parent || parent->GetSceneObject().IsDestroyRequested()) return;
    const Stickman* stickman = Figure();
    if (!stickman || !IsShown()) return;
    // Beside the figure, so a level going away mid-burst takes the burst with it.
    PopBurst::Spawn(GetTransform().Position(), StickmanPalette::ColorOf(stickman->GetColor()), parent);
}

const Stickman* StickmanView::Figure() const {
    if (!figure) figure = GetComponent<Stickman>();
    return figure.Get();
}

bool StickmanView::IsShown() const {
    const Stickman* stickman = Figure();
    if (!stickman) return false;
    return std::any_of(stickman->meshes.begin(), stickman->meshes.end(),
                       [](const auto& mesh) { return mesh && mesh->IsEnabled(); });
}

bool StickmanView::MayShow(const FrameProjection& view, const glm::vec3& ground, const glm::vec3& figureOrigin,
                           const glm::vec3& up) const {
    // Beyond its joints the figure draws its head, crown, line widths and outlines: at most
    // this far, in world units, with the few pixels of thin outlines and soft edges on top.
    const float drawnBeyondJoints = std::max(0.6f, 0.5f * std::max(bodyWidth, limbWidth) + 0.1f);
    const glm::vec3 center = figureOrigin + up * StickmanPose::ReachCenter().y;
    if (view.CanSee(center, StickmanPose::ReachRadius() + drawnBeyondJoints, kCullMarginPixels)) return true;
    // The shadow stays on the ground when the figure is lifted, and is widest while held.
    return view.CanSee(ground, shadowRadius * 1.35f + 0.05f, kCullMarginPixels);
}

void StickmanView::Draw(engine::DrawList& list) {
    lastDepth = -1.0f;
    const Stickman* stickman = Figure();
    if (!stickman || !IsShown()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const FrameProjection view(*camera);

    const engine::Transform& transform = GetTransform();
    FigureFrame frame;
    frame.origin = transform.Position();
    frame.up = transform.Up();
    const glm::vec3 ground = frame.origin;
    const bool held = stickman->selected;
    if (held) frame.origin += glm::vec3(0.0f, liftHeight, 0.0f);
    if (cullOffScreen && !MayShow(view, ground, frame.origin, frame.up)) return;
    frame.right = transform.Right();
    frame.forward = transform.Forward();

    const engine::AnimationController* animator = stickman->GetAnimationController();
    const StickmanPose::Kind kind = animator
                                        ? StickmanPose::KindOf(animator->CurrentState(), animator->GetBool("jumping"))
                                        : StickmanPose::Kind::Idle;
    const float seconds = animator ? static_cast<float>(animator->TimeInState()) : 0.0f;
    const StickmanJoints joints = StickmanPose::Evaluate(kind, seconds);

    const auto hip = view.Project(frame.World(joints.hip));
    if (!hip) return;
    const float depth = held ? kHeldFigureDepth : WorldProjection::WorldDepth(hip->distance);
    lastDepth = depth;

    // The shadow shrinks as the figure rises off the ground.
    const float rise = std::max(0.0f, joints.hip.y - 0.92f) + (held ? liftHeight : 0.0f);
    const float shadowScale = (held ? 1.35f : 1.0f) / (1.0f + rise * 0.6f);
    std::vector<glm::vec2> shadow;
    view.GroundEllipse(ground, shadowRadius * shadowScale, 20, 0.8f, shadow);
    engine::Color shadowTint = shadowColor;
    if (held) shadowTint.a *= 1.3f;
    if (!shadow.empty()) list.Polygon(std::move(shadow), shadowTint, held ? kHeldShadowDepth : kShadowDepth);

    auto screen = [&](const glm::vec3& local) {
        auto projected = view.Project(frame.World(local));
        return projected ? projected->screen : hip->screen;
    };

    const engine::Color color = StickmanPalette::ColorOf(stickman->GetColor());
    FigurePainter painter(list, depth, hip->pixelsPerUnit, color);

    // The limbs on the far side from the camera go behind the body.
    const glm::vec3& cameraPosition = view.CameraPosition();
    const float leftDistance = glm::distance(frame.World(joints.shoulder[0]), cameraPosition);
    const float rightDistance = glm::distance(frame.World(joints.shoulder[1]), cameraPosition);
    const int far = leftDistance > rightDistance ? 0 : 1;
    const int near = 1 - far;
    auto drawLimbs = [&](int side) {
        painter.Limb(screen(joints.hipJoint[side]), screen(joints.knee[side]), screen(joints.foot[side]), limbWidth);
        painter.Limb(screen(joints.shoulder[side]), screen(joints.elbow[side]), screen(joints.hand[side]), limbWidth);
    };
    drawLimbs(far);
    const glm::vec2 hipScreen = screen(joints.hip);
    const glm::vec2 neckScreen = screen(joints.neck);
    painter.Torso(hipScreen, neckScreen, bodyWidth);
    drawLimbs(near);

    const glm::vec2 headScreen = screen(joints.head);
    painter.Head(headScreen, joints.headRadius);

    // Eyes only when the face is turned toward the camera.
    const glm::vec3 headWorld = frame.World(joints.head);
    const float facing = glm::dot(frame.forward, glm::normalize(cameraPosition - headWorld));
    if (facing > 0.15f) {
        const engine::Color eye = engine::Color::FromHex(0x263238FF);
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 local = joints.head + glm::vec3(side * 0.075f, 0.03f, joints.headRadius * 0.8f);
            list.Circle(screen(local), 0.032f * painter.ppu, eye, depth);
        }
    }

    // The symbol sits on the chest, upright on screen whichever way the figure turns.
    const glm::vec2 chest = glm::mix(hipScreen, neckScreen, 0.5f);
    const engine::Color mark = StickmanPalette::MarkOn(color);
    SymbolShape::Draw(list, StickmanPalette::SymbolOf(stickman->GetColor()), chest, 0.36f * painter.ppu, mark, depth);

    if (WearsCrown(*stickman)) {
        const glm::vec2 top = screen(joints.head + glm::vec3(0.0f, joints.headRadius * 0.8f, 0.0f));
        DrawCrown(list, top, 0.34f * painter.ppu, kCrownGold, depth);
    }
}

}  // namespace Veltrasko
