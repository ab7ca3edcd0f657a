#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/services/RecordingAudio.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "flow/FlowSaveTest.h"
#include "flow/game/GameController.h"
#include "flow/game/GameEvents.h"
#include "flow/game/IActionMenu.h"
#include "flow/game/IMenuSystem.h"
#include "flow/game/SystemManager.h"
#include "flow/levels/ILevelReports.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "framework/EventManager.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupManager.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/PuzzleEvents.h"

namespace game_test {

using Journal = std::vector<std::string>;

// A result popup that writes its opening into the journal, with what the player would see of
// the level progression at that moment.
class FakePopup : public Veltrasko::Popup {
public:
    Journal* journal = nullptr;
    std::string id;
    std::function<std::string()> seen;

    void OnShowing(const Veltrasko::PopupData& inData) override {
        Popup::OnShowing(inData);
        if (journal) journal->push_back("popup " + id + (seen ? " " + seen() : ""));
    }
};

// The home menu as the controller drives it.
class FakeMenu : public Veltrasko::IMenuSystem {
public:
    explicit FakeMenu(Journal& journal) : journal(journal) {}
    void SetupSystem(int32_t level) override { journal.push_back("menu setup " + std::to_string(level)); }
    void SetCurrentLevel(int32_t level, Veltrasko::LevelType type, bool completed) override {
        journal.push_back("menu level " + std::to_string(level) + " " + std::string(Veltrasko::LevelTypeName(type)) +
                          (completed ? " completed" : " not completed"));
    }
    void UpdateSystem(int32_t level) override { journal.push_back("menu update " + std::to_string(level)); }
    void PlayStarAndCoinAnimation() override { journal.push_back("menu coins"); }
    void SetShown(bool value) override {
        shown = value;
        journal.push_back(value ? "menu shown" : "menu hidden");
    }
    bool shown = false;

private:
    Journal& journal;
};

class FakeActionMenu : public Veltrasko::IActionMenu {
public:
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    bool shown = true;
};

class FakeReports : public Veltrasko::ILevelReports {
public:
    explicit FakeReports(Journal& journal) : journal(journal) {}
    void SendEvent(const std::string& name, int32_t level, const std::string& parameter,
                   const std::string& value) override {
        journal.push_back("report " + name + " " + std::to_string(level) + " " + parameter + " " + value);
    }
    // An integer value is journaled with its kind, so a number sent as text shows.
    void SendEvent(const std::string& name, int32_t level, const std::string& parameter, int32_t value) override {
        journal.push_back("report " + name + " " + std::to_string(level) + " " + parameter + " int " +
                          std::to_string(value));
    }
    void SendLevelFailedEvent(int32_t level) override { journal.push_back("report failed " + std::to_string(level)); }
    void SendLevelStartEvent(int32_t level) override { journal.push_back("report start " + std::to_string(level)); }
    void SendLevelEndEvent(int32_t level) override { journal.push_back("report end " + std::to_string(level)); }

private:
    Journal& journal;
};

// The game scene around the controller: the managers (bus, coins, game manager, sounds with the
// completion sound and the level music, popups with a fake "level_completed" and "level_failed",
// the build's switches with a home menu), the level container, a quit popup caption, and a level
// progression of `levels`. A level screen is a LevelScreen with its title text; the layouts the
// controller asked for are journaled as "screen <layout>".
class GameControllerTest : public flow_test::FlowSaveTest {
protected:
    void Build(std::vector<Veltrasko::LevelModel> models = Levels({flow_test::N, flow_test::N})) {
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();

        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        bus = &managers->AddComponent<Veltrasko::EventManager>();
        coins = &managers->AddComponent<Veltrasko::CoinManager>();
        gameManager = &managers->AddComponent<Veltrasko::GameManager>();
        sounds = &managers->AddComponent<Veltrasko::SoundManager>();
        sounds->soundInfos = {
            {"level_completed", "level_completed", 1.6f, Veltrasko::SoundManager::SoundType::SoundEffect, false, 1.0f},
            {"ingame-bgmusic", "ingame-bgmusic", 20.0f, Veltrasko::SoundManager::SoundType::Music, false, 1.0f},
        };
        popups = &managers->AddComponent<Veltrasko::PopupManager>();
        for (const char* id : {"level_completed", "level_failed"}) {
            engine::SceneObject* object = engine::SceneObject::CreateUI(id, &canvas->GetTransform());
            auto& popup = object->AddComponent<FakePopup>();
            popup.animDuration = 0.0f;
            popup.journal = &journal;
            popup.id = id;
            popup.seen = [this] { return "sub-level " + std::to_string(levels->currSubLevelIndex); };
            popups->Register(id, popup);
        }
        managers->AddComponent<Veltrasko::SystemManager>().MenuSystemActive = true;

        container = engine::SceneObject::Create("LevelContainer");
        quitCaption =
            &engine::SceneObject::CreateUI("QuitCaption", &canvas->GetTransform())->AddComponent<engine::Text>();
        controller = &managers->AddComponent<Veltrasko::GameController>();
        controller->levelContainer = &container->GetTransform();
        controller->levelScreenTemplates = [this](const std::string& layout) {
            journal.push_back("screen " + layout);
            return ScreenTemplate(layout);
        };
        controller->menuSystem = &menu;
        controller->levelQuitPopupLevelTxt = quitCaption;
        gameManager->gameController = controller;
        managers->SetActive(true);

        levels = &MakeLevelManager(std::move(models));
        levels->gameController = controller;
        levels->reports = &reports;
        levelStarts = Veltrasko::OnLevelStarted(
            nullptr, [this](int32_t n) { journal.push_back("LEVEL_STARTED " + std::to_string(n)); });
        challengeStarts = Veltrasko::OnChallengeStarted(
            nullptr, [this](int32_t n) { journal.push_back("CHALLENGE_STARTED " + std::to_string(n)); });
        cutScenes = Veltrasko::OnCutSceneSet(
            nullptr, [this](bool set) { journal.push_back(std::string("CUT_SCENE_SET ") + (set ? "true" : "false")); });
        Frame();  // the level manager's start opens the home menu
        journal.clear();
    }

    // A level screen: the LevelScreen at the root and its title text.
    static engine::Template ScreenTemplate(const std::string& name) {
        return engine::Template(name, [](engine::SceneObject& root) {
            auto& screen = root.AddComponent<Veltrasko::LevelScreen>();
            screen.textLevel =
                &engine::SceneObject::CreateUI("Title", &root.GetTransform())->AddComponent<engine::Text>();
        });
    }
    // Challenge screens, built like the level screens.
    void EnableChallenges() {
        controller->challengeLevelScreenTemplates = [this](int32_t index) {
            journal.push_back("challenge screen " + std::to_string(index));
            return ScreenTemplate("challenge" + std::to_string(index));
        };
    }

    // The level screens under the container that are not on their way out.
    std::vector<Veltrasko::LevelScreen*> Screens() const {
        std::vector<Veltrasko::LevelScreen*> found;
        for (engine::Transform* child : container->GetTransform().Children()) {
            if (child->GetSceneObject().IsDestroyRequested()) continue;
            if (auto* screen = child->GetSceneObject().GetComponent<Veltrasko::LevelScreen>()) found.push_back(screen);
        }
        return found;
    }
    // Seconds of 60 fps frames until a level screen is under the container; -1 after `limit` s.
    double SecondsUntilAScreen(double limit = 2.0) {
        for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
            Frame();
            if (!Screens().empty()) return frame / 60.0;
        }
        return -1.0;
    }
    // SetupGame, and the frames until its screen exists.
    void Play(int32_t index, Veltrasko::LevelType type = Veltrasko::LevelType::Normal) {
        controller->SetupGame(index, type);
        Frames(60);
    }

    engine::RecordingAudio& Audio() { return dynamic_cast<engine::RecordingAudio&>(engine->Audio()); }
    engine::RecordingHaptics& Haptics() { return dynamic_cast<engine::RecordingHaptics&>(engine->Haptics()); }
    nlohmann::json SavedFile() const { return nlohmann::json::parse(SaveText()); }

    Journal journal;
    FakeMenu menu{journal};
    FakeReports reports{journal};
    Veltrasko::EventManager* bus = nullptr;
    Veltrasko::CoinManager* coins = nullptr;
    Veltrasko::GameManager* gameManager = nullptr;
    Veltrasko::SoundManager* sounds = nullptr;
    Veltrasko::PopupManager* popups = nullptr;
    Veltrasko::GameController* controller = nullptr;
    Veltrasko::LevelManager* levels = nullptr;
    engine::SceneObject* container = nullptr;
    engine::Text* quitCaption = nullptr;
    engine::Connection levelStarts;
    engine::Connection challengeStarts;
    engine::Connection cutScenes;
};

}  // namespace game_test
