#include "scenes/SettingsTemplates.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupCloseButton.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/settings/RestartButton.h"
#include "ui/settings/SettingButton.h"
#include "ui/settings/SettingsButton.h"
#include "ui/settings/SettingsPopup.h"
#include "ui/settings/ToggleSwitch.h"
#include "ui/settings/VersionButton.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;

constexpr float kRowHeight = 170.0f;
constexpr float kTrackWidth = 200.0f;
constexpr float kTrackHeight = 104.0f;
constexpr float kKnob = 84.0f;

// One row of the popup: the setting's name on the left, its switch on the right.
ToggleSwitch& SwitchRow(SceneObject& card, const std::string& name, const std::string& caption, float top) {
    SceneObject* row = UiBuilder::Element(name, &card.GetTransform(), UiBuilder::kTop, {0, -top},
                                          {ResultPopupTemplates::kCardWidth - 100, kRowHeight});
    UiBuilder::Panel(*row, UiTheme::Muted().WithAlpha(0.35f), UiTheme::kButtonRadius);
    SceneObject* label = UiBuilder::Element("Label", &row->GetTransform(), {0, 0.5f}, {40, 0}, {480, 100});
    UiBuilder::Label(*label, caption, UiTheme::kBodySize, engine::TextAlignment::Left).SetColor(UiTheme::Ink());

    // The switch's hit area is a finger big; the track inside it is what shows.
    SceneObject* hit = UiBuilder::Element("Switch", &row->GetTransform(), {1, 0.5f}, {-24, 0}, {240, 150});
    hit->AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    SceneObject* track =
        UiBuilder::Element("Track", &hit->GetTransform(), {0.5f, 0.5f}, {0, 0}, {kTrackWidth, kTrackHeight});
    engine::Image& trackImage = UiBuilder::Panel(*track, UiTheme::Muted(), kTrackHeight * 0.5f);
    SceneObject* knob = UiBuilder::Element("Knob", &track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {kKnob, kKnob});
    engine::Image& knobImage = UiBuilder::Panel(*knob, engine::Color::White(), kKnob * 0.5f);

    auto& toggle = hit->AddComponent<ToggleSwitch>();
    toggle.handle = knob->GetUiTransform();
    toggle.handleXOffset = (kTrackWidth - kKnob) * 0.5f - 10.0f;
    toggle.BGImg = &trackImage;
    toggle.handleImg = &knobImage;
    toggle.onBGColor = UiTheme::Accent();
    toggle.offBGColor = UiTheme::Locked();
    toggle.onHandleColor = toggle.offHandleColor = engine::Color::White();
    toggle.SetToggleWithoutNotify(true);
    return toggle;
}

// A round button of the gear column: a coloured disc with its word, and the dimmed face it wears
// while its setting is off.
SceneObject& RoundButton(engine::Transform& parent, const std::string& name, const std::string& word, glm::vec2 anchor,
                         glm::vec2 position, const engine::Color& color) {
    const float size = SettingsTemplates::kRoundButton;
    SceneObject* element = UiBuilder::Element(name, &parent, anchor, position, {size, size});
    engine::Button& button = UiBuilder::Button(*element, "", {}, color);
    button.GetSceneObject().GetComponent<engine::Image>()->cornerRadius = size * 0.5f;
    SceneObject* ring = UiBuilder::Fill("Ring", &element->GetTransform(), 8);
    UiBuilder::Panel(*ring, engine::Color::White().WithAlpha(0.2f), size * 0.5f - 8);
    UiBuilder::Label(*UiBuilder::Fill("Caption", &element->GetTransform(), 6), word, UiTheme::kCaptionSize)
        .SetColor(UiTheme::OnAccent());
    return *element;
}

// The face a switch button shows while its setting is off: greyed, the word crossed out.
engine::Image& OffFace(SceneObject& button, const std::string& word) {
    const float size = SettingsTemplates::kRoundButton;
    SceneObject* face = UiBuilder::Fill("Off", &button.GetTransform());
    engine::Image& image = UiBuilder::Panel(*face, UiTheme::Locked(), size * 0.5f);
    UiBuilder::Label(*UiBuilder::Fill("Caption", &face->GetTransform(), 6), word, UiTheme::kCaptionSize)
        .SetColor(UiTheme::Paper());
    SceneObject* strike = UiBuilder::Element("Strike", &face->GetTransform(), {0.5f, 0.5f}, {0, 0}, {size - 40, 8});
    UiBuilder::Panel(*strike, UiTheme::Paper(), 4);
    return image;
}

}  // namespace

SettingsPopup& SettingsTemplates::MakeSettingsPopup(engine::Transform& canvas) {
    ResultPopupTemplates::Frame frame =
        ResultPopupTemplates::MakeFrame(canvas, "SettingsPopup", 1050, "SETTINGS", UiTheme::AccentDark());
    SceneObject& card = *frame.card;
    ToggleSwitch& effects = SwitchRow(card, "SoundEffects", "Sound effects", 150);
    ToggleSwitch& music = SwitchRow(card, "Music", "Music", 345);
    ToggleSwitch& vibration = SwitchRow(card, "Vibration", "Vibration", 540);

    SceneObject* version = UiBuilder::Element("Version", &card.GetTransform(), UiBuilder::kTop, {0, -735}, {400, 60});
    UiBuilder::Label(*version, "", UiTheme::kCaptionSize, engine::TextAlignment::Center, false)
        .SetColor(UiTheme::Locked());
    version->AddComponent<VersionButton>();

    engine::Button& done = ResultPopupTemplates::CardButton(card, "Done", "DONE", 60, UiTheme::Accent());
    done.GetSceneObject().AddComponent<PopupCloseButton>();

    auto& popup = frame.popup->AddComponent<SettingsPopup>();
    ResultPopupTemplates::PopIn(popup, card);
    popup.soundFxSetting = &effects;
    popup.musicFxSetting = &music;
    popup.vibrationSetting = &vibration;
    return popup;
}

SettingsButton& SettingsTemplates::MakeLevelSettings(engine::Transform& canvas) {
    // The shade first, so the gear and its column are drawn over it.
    SceneObject* shade = UiBuilder::Fill("SettingsShade", &canvas);
    engine::Image& shadeImage = UiBuilder::Panel(*shade, engine::Color::Clear(), 0);
    shadeImage.hitTarget = true;
    shade->AddComponent<engine::Button>().pressedTint = engine::Color::White();
    shade->SetActive(false);

    SceneObject* group = UiBuilder::Fill("SettingsGroup", &canvas);
    engine::Transform& at = group->GetTransform();
    const glm::vec2 topRight{1, 1};
    SceneObject& gear = RoundButton(at, "Gear", "", topRight, {-kEdgeMargin, -kBelowTopBar}, UiTheme::AccentDark());
    // Three bars: the menu's mark.
    for (int i = 0; i < 3; ++i) {
        SceneObject* bar = UiBuilder::Element("Bar", &gear.GetTransform(), {0.5f, 0.5f},
                                              {0, 30.0f - 30.0f * static_cast<float>(i)}, {84, 14});
        UiBuilder::Panel(*bar, UiTheme::OnAccent(), 7);
    }

    struct Role {
        const char* name;
        const char* word;
        bool effects, music, vibration, home;
    };
    const Role roles[] = {{"SoundButton", "SOUND", true, false, false, false},
                          {"MusicButton", "MUSIC", false, true, false, false},
                          {"VibrationButton", "VIBRATE", false, false, true, false},
                          {"HomeButton", "HOME", false, false, false, true}};
    auto& settingsButton = group->AddComponent<SettingsButton>();
    settingsButton.settingsBtn = gear.GetComponent<engine::Button>();
    settingsButton.settingsIcon = gear.GetUiTransform();
    settingsButton.blackBG = &shadeImage;
    settingsButton.colorBlack = UiTheme::Shade();
    float top = kBelowTopBar + kColumnStep;
    for (const Role& role : roles) {
        SceneObject& button = RoundButton(at, role.name, role.word, topRight, {-kEdgeMargin, -top},
                                          role.home ? UiTheme::Heart() : UiTheme::Accent());
        // Parked beyond the right edge until the gear slides it out.
        engine::UiTransform* rect = button.GetUiTransform();
        rect->SetAnchoredPosition({kRoundButton, rect->AnchoredPosition().y});
        auto& setting = button.AddComponent<SettingButton>();
        setting.soundFXSetting = role.effects;
        setting.musicFXSetting = role.music;
        setting.vibrationSetting = role.vibration;
        setting.returnToHome = role.home;
        if (!role.home) setting.offImg = &OffFace(button, role.word);
        settingsButton.settingButtons.push_back(rect);
        top += kColumnStep;
    }

    SceneObject& restart =
        RoundButton(at, "RestartButton", "RETRY", {0, 1}, {kEdgeMargin, -kBelowTopBar}, UiTheme::Gold());
    restart.AddComponent<RestartButton>();
    return settingsButton;
}

}  // namespace Veltrasko
