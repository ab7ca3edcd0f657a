#include "ui/menu/BottombarButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/Text.h"
#include "framework/GameConstants.h"
#include "ui/menu/MenuEvents.h"

namespace Veltrasko {

void BottombarButton::OnEnable() {
    listening.Add(OnBottombarNotificationCount(
        this, [this](const std::string& screen, int count) { BottombarNotificationCount(screen, count); }));
}

void BottombarButton::OnDisable() { listening.DisconnectAll(); }

void BottombarButton::Setup(const std::string& name, const std::string& contentIcon, bool isLocked) {
    if (!layoutElement) layoutElement = GetComponent<engine::LayoutSize>();
    if (bgColor) defaultColor = bgColor->GetColor();
    if (icon) iconRect = icon->GetSceneObject().GetUiTransform();
    contentName = name;
    locked = isLocked;
    if (nameTxt) nameTxt->text = name;
    if (icon) {
        icon->sprite = contentIcon;
        if (locked) icon->SetColor(lockedIconColor);
    }
    if (lockBadge) lockBadge->SetActive(locked);
}

void BottombarButton::SetButtonActive(float minWidth, const engine::Color& selectedColor) {
    if (active) return;
    active = true;
    if (layoutElement) layoutElement->minWidth = minWidth;
    if (bgColor) bgColor->SetColor(selectedColor);
    if (iconRect) {
        iconRect->SetAnchoredPosition(iconRect->AnchoredPosition() + glm::vec2(0.0f, slideYOffset));
        engine::Transform& transform = iconRect->GetSceneObject().GetTransform();
        engine::Tweens::Kill(&transform);
        engine::Handle<engine::UiTransform> rect = iconRect;
        engine::Tweens::Scale(transform, slideScaleOffset, kPopUpSeconds)
            ->SetEase(engine::Ease::Linear)
            ->OnComplete([rect] {
                if (rect) {
                    engine::Tweens::Scale(rect->GetSceneObject().GetTransform(), kPopSettleScale, kPopSettleSeconds)
                        ->SetEase(engine::Ease::Linear);
                }
            });
    }
    if (nameTxt) nameTxt->GetSceneObject().SetActive(true);
    if (contentName == ScreenIDName(ScreenID::Leaderboard)) PublishLeaderboardAnimation();
}

void BottombarButton::SetButtonDisable() {
    if (layoutElement) layoutElement->minWidth = 0.0f;
    if (bgColor) bgColor->SetColor(defaultColor);
    if (iconRect) {
        iconRect->SetAnchoredPosition({0.0f, 0.0f});
        engine::Transform& transform = iconRect->GetSceneObject().GetTransform();
        engine::Tweens::Kill(&transform);
        engine::Tweens::Scale(transform, 1.0f, kReleaseSeconds);
    }
    if (nameTxt) nameTxt->GetSceneObject().SetActive(false);
    active = false;
}

void BottombarButton::BottombarNotificationCount(const std::string& screen, int count) {
    if (screen != contentName) return;
    if (count > 0) {
        if (notificationContainer) notificationContainer->SetActive(true);
        if (textNotificationCount) textNotificationCount->text = std::to_string(count);
    } else if (notificationContainer) {
        notificationContainer->SetActive(false);
    }
}

}  // namespace Veltrasko
