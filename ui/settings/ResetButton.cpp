#include "ui/settings/ResetButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Veltrasko {

void ResetButton::OnStart() { initialScale = GetTransform().LocalScale(); }

void ResetButton::Highlight() {
    if (mySequence && mySequence->IsActive()) mySequence->Kill();
    engine::Transform& self = GetTransform();
    mySequence = engine::Tweens::NewSequence();
    mySequence->Append(engine::Tweens::Scale(self, initialScale * kPulseScale, kPulseHalf))
        ->Append(engine::Tweens::Scale(self, initialScale, kPulseHalf))
        ->SetLoops(-1);
    mySequence->Play();
}

void ResetButton::OnDisable() {
    Button::OnDisable();
    if (mySequence && mySequence->IsActive()) {
        mySequence->Kill();
        GetTransform().SetLocalScale(initialScale);
    }
    mySequence.reset();
}

}  // namespace Veltrasko
