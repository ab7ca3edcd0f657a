#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/popups/PopupManager.h"
#include "puzzle/LevelScreen.h"
#include "scenes/MainScene.h"
#include "support/EngineTest.h"
#include "ui/menu/TopBarPresence.h"

namespace scenes_test {

// The game scene from the repository's content, for a new player, played through real taps.
class MainSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BeforeBuild();
        Veltrasko::MainScene::Build(Veltrasko::MainScene::Options{});
        Frames(10);
    }
    // What the data folder holds before the game starts; nothing for a new player.
    virtual void BeforeBuild() {}

    // The centre of the first active, interactable control of that name.
    engine::SceneObject* Control(const std::string& name) {
        for (engine::Button* button : engine->FindAll<engine::Button>()) {
            engine::SceneObject& object = button->GetSceneObject();
            if (object.name == name && object.ActiveInHierarchy() && button->IsInteractable()) return &object;
        }
        return nullptr;
    }
    void Tap(const std::string& name) {
        engine::SceneObject* object = Control(name);
        ASSERT_NE(object, nullptr) << "no control " << name << " to tap";
        const engine::Rect area = object->GetUiTransform()->WorldRect();
        const glm::vec2 centre(area.x + area.width / 2, area.y + area.height / 2);
        engine->Pointers().QueuePress(0, centre);
        Frame();
        engine->Pointers().QueueRelease(0, centre);
        Frame();
    }
    std::vector<std::string> OpenPopups() {
        std::vector<std::string> open;
        const Veltrasko::PopupManager& popups = *Veltrasko::PopupManager::Instance();
        for (const auto& popup : popups.activePopups) {
            for (const auto& info : popups.popupInfos) {
                if (popup && info.popup.Get() == popup.Get()) open.push_back(info.popupId);
            }
        }
        return open;
    }
    bool TopBarShown() {
        const Veltrasko::TopBarPresence* presence = engine->FindFirst<Veltrasko::TopBarPresence>();
        return presence && presence->bar && presence->bar->ActiveInHierarchy();
    }
    Veltrasko::LevelScreen* Level() { return engine->FindFirst<Veltrasko::LevelScreen>(); }
};

}  // namespace scenes_test
