#pragma once

namespace engine {
class Transform;
}

namespace Veltrasko {

class SettingsButton;
class SettingsPopup;

// The settings as an editor would author them: the popup "settings" with its switches and the
// version, and the in-level gear with its column of round setting buttons.
class SettingsTemplates {
public:
    SettingsTemplates() = delete;

    static constexpr float kRoundButton = 184.0f;  // the gear, the column and the restart button
    static constexpr float kEdgeMargin = 40.0f;
    // The top of the gear and the restart button, below the level's top bar.
    static constexpr float kBelowTopBar = 330.0f;
    static constexpr float kColumnStep = 204.0f;

    // The popup under `canvas`, for the caller to register as "settings": sound effects, music
    // and vibration switches, the version and a done button.
    static SettingsPopup& MakeSettingsPopup(engine::Transform& canvas);
    // The gear (top right) with its column — sound, music, vibration, home — sliding out from
    // the right edge over a shade, and the restart button (top left), under `canvas`.
    static SettingsButton& MakeLevelSettings(engine::Transform& canvas);
};

}  // namespace Veltrasko
