#include "ui/progress/UIStar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticleEffect.h"

namespace Veltrasko {

void UIStar::OnCreate() {
    if (!image) image = GetComponent<engine::Image>();
}

void UIStar::PlayExplosionEffect() {
    if (explosionEffect) explosionEffect->Play();
}

void UIStar::DisableTheStar() {
    if (IsActiveAndEnabled()) StartRoutine(HideThenDeactivate());
}

engine::Routine UIStar::HideThenDeactivate() {
    if (image) image->SetEnabled(false);
    co_await engine::Wait(kHiddenSeconds);
    if (image) image->SetEnabled(true);
    GetSceneObject().SetActive(false);
}

}  // namespace Veltrasko
