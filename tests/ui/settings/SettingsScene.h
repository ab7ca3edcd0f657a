#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "support/TempFolder.h"
#include "support/UiTestScene.h"
#include "ui/settings/ToggleSwitch.h"

namespace settings_test {

// A 1080 x 1920 screen with the save and sound managers made from a save file the test writes
// first, a popup manager and a canvas for the settings controls.
class SettingsScene : public ui_test::UiTest {
protected:
    void SetUp() override { UiTest::SetUp(); }

    // The managers, reading `save` (no file when empty).
    void MakeManagers(const std::string& save = "") {
        if (!save.empty()) testing_support::TempFolder::WriteFile(dataDir / "save.json", save);
        managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<Veltrasko::EventManager>();
        saves = &managers->AddComponent<Veltrasko::SaveManager>();
        sound = &managers->AddComponent<Veltrasko::SoundManager>();
        managers->AddComponent<Veltrasko::UIAnimationManager>();
        popups = &managers->AddComponent<Veltrasko::PopupManager>();
        canvas = &MakeCanvas("Canvas").GetSceneObject();
    }

    // A switch 240 x 144 with its lower-left corner at `offset`, its knob a child.
    Veltrasko::ToggleSwitch& MakeSwitch(const std::string& name, engine::SceneObject& parent, glm::vec2 offset) {
        engine::SceneObject* object = Place(name, parent, offset, {240, 144});
        auto& background = object->AddComponent<engine::Image>();
        auto& toggle = object->AddComponent<Veltrasko::ToggleSwitch>();
        engine::SceneObject* knob = engine::SceneObject::CreateUI("Knob", &object->GetTransform());
        knob->GetUiTransform()->SetSizeDelta({80, 80});
        auto& knobImage = knob->AddComponent<engine::Image>();
        knobImage.hitTarget = false;
        toggle.handle = knob->GetUiTransform();
        toggle.BGImg = &background;
        toggle.handleImg = &knobImage;
        toggle.onBGImg = "track_on";
        toggle.offBGImg = "track_off";
        return toggle;
    }
    void TapOn(const engine::Component& control) { Tap(0, control.GetUiTransform()->WorldRect().Center()); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // The "sound_manager" member of the file a save writes now.
    nlohmann::json SavedSwitches() {
        saves->Save();
        return nlohmann::json::parse(testing_support::TempFolder::ReadFile(dataDir / "save.json"))["sound_manager"];
    }

    engine::SceneObject* managers = nullptr;
    Veltrasko::SaveManager* saves = nullptr;
    Veltrasko::SoundManager* sound = nullptr;
    Veltrasko::PopupManager* popups = nullptr;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace settings_test
