#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/game/SystemManager.h"
#include "flow/levels/IGameFlow.h"
#include "flow/levels/ILevelReports.h"
#include "flow/levels/LevelManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/IReturnToHome.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "puzzle/PuzzleEvents.h"
#include "support/UiTestScene.h"

namespace popup_test {

using Veltrasko::LevelType;

// Writes every call the result popups make into the flow into one journal, in order.
class FlowRecorder : public Veltrasko::IGameFlow,
                     public Veltrasko::ILevelReports,
                     public Veltrasko::IReturnToHome,
                     public Veltrasko::IRewardedAds {
public:
    std::vector<std::string> calls;
    bool rewardedEnabled = false;
    std::function<void(bool)> pendingAd;  // the advertisement on screen, closed by the test

    static std::string TypeName(LevelType type) { return type == LevelType::Normal ? "normal" : "challenge"; }

    bool MenuSystemActive() const override { return false; }
    void SetupMenuSystem(int32_t level) override { calls.push_back("menu " + std::to_string(level)); }
    void SetupGame(int32_t index, LevelType type) override {
        calls.push_back("game " + std::to_string(index) + " " + TypeName(type));
    }
    void SystemUpdate() override { calls.push_back("system update"); }
    void ClearLevelCheck() override { calls.push_back("clear level check"); }
    void SendEvent(const std::string& name, int32_t level, const std::string& parameter,
                   const std::string& value) override {
        calls.push_back("report " + name + " " + std::to_string(level) + " " + parameter + " " + value);
    }
    void SendEvent(const std::string& name, int32_t level, const std::string& parameter, int32_t value) override {
        calls.push_back("report " + name + " " + std::to_string(level) + " " + parameter + " int " +
                        std::to_string(value));
    }
    void SendLevelFailedEvent(int32_t level) override { calls.push_back("report failed " + std::to_string(level)); }
    void SendLevelStartEvent(int32_t level) override { calls.push_back("report start " + std::to_string(level)); }
    void SendLevelEndEvent(int32_t level) override { calls.push_back("report end " + std::to_string(level)); }
    void ReturnToHome(bool isCompleted, LevelType type) override {
        calls.push_back(std::string("home ") + (isCompleted ? "completed " : "failed ") + TypeName(type));
    }
    bool RewardedEnabled() const override { return rewardedEnabled; }
    void ShowRewarded(const std::string& placement, std::function<void(bool rewarded)> onClosed) override {
        calls.push_back("rewarded ad " + placement);
        pendingAd = std::move(onClosed);
    }
};

// The managers the result popups reach, a level manager on level `kLevel` with its reward, and a
// full-screen canvas for popups; every flow call is journalled by `flow`.
class ResultPopupScene : public ui_test::UiTest {
protected:
    static constexpr int32_t kLevel = 4;  // zero-based: reported as 5
    static constexpr int32_t kReward = 25;

    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<Veltrasko::EventManager>();
        managers->AddComponent<Veltrasko::SaveManager>();
        managers->AddComponent<Veltrasko::UIAnimationManager>();
        popups = &managers->AddComponent<Veltrasko::PopupManager>();
        system = &managers->AddComponent<Veltrasko::SystemManager>();
        coins = &managers->AddComponent<Veltrasko::CoinManager>();
        managers->AddComponent<Veltrasko::HeartManager>();
        game = &managers->AddComponent<Veltrasko::GameManager>();
        game->gameController = &flow;

        engine::SceneObject* levelObject = engine::SceneObject::Create("LevelManager");
        levelObject->SetActive(false);
        levels = &levelObject->AddComponent<Veltrasko::LevelManager>();
        Veltrasko::LevelModel model;
        model.rewardCoinCount = kReward;
        levels->SetLevels({model});
        levelObject->SetActive(true);
        levels->levelModel = &levels->levels.front();
        levels->currLevelIndex = kLevel;
        levels->totalLevelIndex = kLevel + 1;  // the completion was recorded
        levels->gameController = &flow;
        levels->reports = &flow;

        canvas = &MakeCanvas("Popups", 50).GetSceneObject();
        cutScenes = Veltrasko::OnCutSceneSet(
            nullptr, [this](bool set) { flow.calls.push_back(std::string("cut scene ") + (set ? "set" : "cleared")); });
        Frame();
    }

    // A full-screen popup object under the canvas.
    engine::SceneObject& PopupObject(const std::string& name) { return *Place(name, *canvas, {0, 0}, {1080, 1920}); }
    engine::Button& ButtonAt(const std::string& name, engine::SceneObject& parent, glm::vec2 offset) {
        engine::SceneObject* object = Place(name, parent, offset, {300, 160});
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }
    engine::Text& TextAt(const std::string& name, engine::SceneObject& parent, glm::vec2 offset) {
        return Place(name, parent, offset, {600, 100})->AddComponent<engine::Text>();
    }
    void TapButton(const engine::Button& button) { Tap(0, button.GetUiTransform()->WorldRect().Center()); }
    // Seconds of 1/60 s frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    FlowRecorder flow;
    Veltrasko::PopupManager* popups = nullptr;
    Veltrasko::SystemManager* system = nullptr;
    Veltrasko::CoinManager* coins = nullptr;
    Veltrasko::GameManager* game = nullptr;
    Veltrasko::LevelManager* levels = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::Connection cutScenes;
};

}  // namespace popup_test
