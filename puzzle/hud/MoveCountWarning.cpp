#include "puzzle/hud/MoveCountWarning.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "puzzle/hud/LevelCanvas.h"

namespace Veltrasko {

void MoveCountWarning::OnStart() {
    if (!hud) hud = GetSceneObject().GetComponentInParent<LevelCanvas>();
    if (!text && hud) text = hud->moveCountTxt;
    if (text) normalColor = text->GetColor();
}

void MoveCountWarning::OnUpdate() {
    if (hud) Follow(hud->moveCount);
}

void MoveCountWarning::OnDisable() { StopPulse(); }

void MoveCountWarning::Follow(int32_t moves) {
    if (seen && moves == shown) return;
    seen = true;
    shown = moves;
    const bool low = moves <= threshold;
    if (low != warning && text) text->SetColor(low ? warningColor : normalColor);
    warning = low;
    if (low) {
        Pulse();
    } else {
        StopPulse();
    }
}

void MoveCountWarning::Pulse() {
    if (!text) return;
    StopPulse();
    engine::Transform& transform = text->GetTransform();
    pulse = engine::Tweens::Scale(transform, pulseScale, pulseSeconds * 0.5f)
                ->SetLoops(2, engine::LoopMode::Yoyo)
                ->SetEase(engine::Ease::OutQuad);
}

void MoveCountWarning::StopPulse() {
    if (pulse) pulse->Kill();
    pulse.reset();
    if (text) text->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace Veltrasko
