#include "ui/settings/SettingsButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Veltrasko {

void SettingsButton::OnStart() {
    if (settingsBtn) settingsBtnTransform = settingsBtn->GetUiTransform();
    if (settingsBtnTransform) xPos = settingsBtnTransform->AnchoredPosition().x;
    if (!settingButtons.empty() && settingButtons.front()) {
        closeSettingXPos = settingButtons.front()->AnchoredPosition().x;
    }
    started = true;
}

void SettingsButton::OnEnable() {
    if (settingsBtn) listening.Add(settingsBtn->onClick.AddListener([this] { SettingsBtnClicked(); }));
    if (blackBG) {
        if (auto* shadeButton = blackBG->GetSceneObject().GetComponent<engine::Button>()) {
            listening.Add(shadeButton->onClick.AddListener([this] { StartRoutine(ClickedAnimation(!isOn)); }));
        }
    }
}

void SettingsButton::OnDisable() {
    listening.DisconnectAll();
    canClick = true;
    isOn = false;
    for (const auto& button : settingButtons) {
        if (!button) continue;
        engine::Tweens::Kill(button.Get());
        if (started) button->SetAnchoredPosition({closeSettingXPos, button->AnchoredPosition().y});
    }
    if (blackBG) {
        engine::Tweens::Kill(blackBG.Get());
        ShowShadeAt(0.0f);
        blackBG->GetSceneObject().SetActive(false);
    }
}

void SettingsButton::SettingsBtnClicked() {
    if (!canClick) return;
    canClick = false;
    ClickAnimation();
    StartRoutine(ClickedAnimation(!isOn));
}

void SettingsButton::ClickAnimation() {
    if (!settingsBtn) return;
    engine::Transform& gear = settingsBtn->GetTransform();
    engine::Tweens::Kill(&gear);
    engine::Handle<engine::Transform> target = &gear;
    engine::Tweens::Scale(gear, 0.8f, kStep)->SetEase(engine::Ease::Linear)->OnComplete([target] {
        if (target) engine::Tweens::Scale(*target, 1.0f, kStep)->SetEase(engine::Ease::Linear);
    });
}

engine::Routine SettingsButton::ClickedAnimation(bool value) {
    if (value == isOn) co_return;
    isOn = value;
    if (settingsBtnTransform) {
        if (engine::Transform* group = settingsBtnTransform->Parent()) group->SetAsLastSibling();
    }
    SetBlackBG(isOn);
    if (isOn) {
        for (const auto& button : settingButtons) {
            if (button) SlideButton(*button, true);
            co_await engine::Wait(kStep);
        }
    } else {
        for (auto it = settingButtons.rbegin(); it != settingButtons.rend(); ++it) {
            if (*it) SlideButton(**it, false);
            co_await engine::Wait(kStep);
        }
    }
    co_await engine::Wait(duration);
    canClick = true;
}

void SettingsButton::SlideButton(engine::UiTransform& t, bool value) {
    engine::Tweens::Kill(&t);
    engine::Tweens::AnchoredPositionX(t, value ? xPos : closeSettingXPos, duration)->SetEase(engine::Ease::Linear);
}

void SettingsButton::ShowShadeAt(float alpha) {
    if (blackBG) blackBG->SetColor(colorBlack.WithAlpha(alpha));
}

void SettingsButton::SetBlackBG(bool value) {
    if (!blackBG) return;
    engine::Image& shade = *blackBG;
    auto* shadeButton = shade.GetSceneObject().GetComponent<engine::Button>();
    engine::Tweens::Kill(&shade);
    engine::Handle<engine::Image> self = &shade;
    auto get = [self] { return self ? self->GetColor() : engine::Color::Clear(); };
    auto set = [self](engine::Color color) {
        if (self) self->SetColor(color);
    };
    if (value) {
        if (shadeButton) shadeButton->interactable = true;
        shade.GetSceneObject().SetActive(true);
        engine::Tweens::Color(shade, get, set, colorBlack, duration)->SetEase(engine::Ease::Linear);
        return;
    }
    if (shadeButton) shadeButton->interactable = false;
    engine::Tweens::Color(shade, get, set, colorBlack.WithAlpha(0.0f), duration)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self] {
            if (self) self->GetSceneObject().SetActive(false);
        });
}

}  // namespace Veltrasko
