#include "ui/menu/ActionMenuController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "ui/menu/ActionMenuItem.h"

namespace Veltrasko {

void ActionMenuController::OnStart() {
    if (menuPosition == MenuPosition::right) outsidePositionX = 300.0f;
    if (menuPosition == MenuPosition::left) outsidePositionX = -300.0f;
    menuItems.clear();
    engine::Transform& self = GetSceneObject().GetTransform();
    for (int i = 0, n = self.ChildCount(); i < n; ++i) {
        engine::SceneObject& child = self.GetChild(i)->GetSceneObject();
        ActionMenuItem* item = child.GetComponent<ActionMenuItem>();
        if (!item) continue;
        item->initialPosition = child.GetTransform().LocalPosition();
        if (!item->available) {
            child.SetActive(false);
            continue;
        }
        menuItems.emplace_back(item);
        engine::Transform& transform = child.GetTransform();
        if (menuPosition == MenuPosition::top) {
            transform.SetLocalScale(glm::vec3(0.0f));
        } else {
            glm::vec3 position = transform.LocalPosition();
            position.x = outsidePositionX;
            transform.SetLocalPosition(position);
        }
    }
}

void ActionMenuController::OnDestroy() { KillSequences(); }

void ActionMenuController::KillSequences() {
    if (showMenuSequence) showMenuSequence->Kill();
    if (hideMenuSequence) hideMenuSequence->Kill();
}

void ActionMenuController::Show() {
    if (menuItems.empty()) return;
    KillSequences();
    showMenuSequence = engine::Tweens::NewSequence();
    showMenuSequence->SetOwner(*this);
    for (const auto& item : menuItems) {
        if (!item) continue;
        engine::Transform& transform = item->GetSceneObject().GetTransform();
        engine::TweenPtr tween =
            menuPosition == MenuPosition::top
                ? engine::Tweens::Scale(transform, 1.0f, animationDuration)
                : engine::Tweens::LocalMoveX(transform, item->initialPosition.x, animationDuration);
        showMenuSequence->Append(tween->SetEase(engine::Ease::OutBack));
    }
}

void ActionMenuController::Hide() {
    if (menuItems.empty()) return;
    KillSequences();
    hideMenuSequence = engine::Tweens::NewSequence();
    hideMenuSequence->SetOwner(*this);
    for (const auto& item : menuItems) {
        if (!item) continue;
        engine::Transform& transform = item->GetSceneObject().GetTransform();
        engine::TweenPtr tween =
            menuPosition == MenuPosition::top
                ? engine::Tweens::Scale(transform, 0.0f, animationDuration)->SetEase(engine::Ease::OutBack)
                : engine::Tweens::LocalMoveX(transform, outsidePositionX, animationDuration)
                      ->SetEase(engine::Ease::InOutBack);
        hideMenuSequence->Join(tween);
    }
}

}  // namespace Veltrasko
