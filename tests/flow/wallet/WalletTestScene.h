#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/ManualWallClock.h"
#include "flow/wallet/SavedDateTime.h"
#include "framework/EventManager.h"
#include "framework/save/SaveManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace wallet_test {

using namespace std::chrono_literals;

// A moment given as ISO text, for readable tests.
inline std::chrono::sys_seconds At(std::string_view iso) { return *Veltrasko::SavedDateTime::Parse(iso); }

// The managers object as the game scene has it (event bus, save manager, the coin and heart
// managers, the game manager, the timers), built inactive and activated at once so that the game
// manager finds the coin and heart managers at its creation; a canvas with the top bar's coin
// and heart widgets; a wall clock the test moves. Publications are recorded as "NAME paramStr".
class WalletTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        engine::Input::Reset();
        EngineTest::TearDown();
    }

    void WriteSave(const std::string& text) { testing_support::TempFolder::WriteFile(dataDir / "save.json", text); }
    std::string SaveText() { return testing_support::TempFolder::ReadFile(dataDir / "save.json"); }
    static std::string FixtureText() {
        return testing_support::TempFolder::ReadFile(std::filesystem::path("tests/fixtures/save.json"));
    }

    // Settings of the game manager before it wakes.
    virtual void Configure(Veltrasko::GameManager&) {}

    void BuildManagers() {
        canvas = engine::SceneObject::CreateUI("TopBarCanvas");
        canvas->AddComponent<engine::Canvas>();
        topBar = Element("TopBar", canvas, {0.5f, 1.0f}, {0, -100}, {1080, 200});
        coinIcon = Element("CoinIcon", topBar, {0.5f, 0.5f}, {200, 0}, {80, 80});
        coinIcon->AddComponent<engine::Image>();
        coinText = &Element("CoinText", topBar, {0.5f, 0.5f}, {320, 0}, {160, 80})->AddComponent<engine::Text>();
        heartText = &Element("HeartText", topBar, {0.5f, 0.5f}, {-320, 0}, {80, 80})->AddComponent<engine::Text>();
        countdownBar = Element("CountdownBar", topBar, {0.5f, 0.5f}, {-320, 0}, {200, 60});
        countdownText =
            &Element("Countdown", countdownBar, {0.5f, 0.5f}, {0, 0}, {200, 60})->AddComponent<engine::Text>();

        managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        bus = &managers->AddComponent<Veltrasko::EventManager>();
        bus->SetPublicationObserver([this](std::string_view name, const Veltrasko::EventParam& param) {
            published.push_back(std::string(name) + (param.paramStr ? " " + *param.paramStr : ""));
        });
        saveManager = &managers->AddComponent<Veltrasko::SaveManager>();
        coins = &managers->AddComponent<Veltrasko::CoinManager>();
        coins->topbarContainer = &topBar->GetTransform();
        coins->coinContainer = &coinIcon->GetTransform();
        coins->coinImg = &coinIcon->GetTransform();
        coins->coinCountTxt = coinText;
        hearts = &managers->AddComponent<Veltrasko::HeartManager>();
        hearts->textHeart = heartText;
        hearts->textTimeRemaining = countdownText;
        hearts->timeRemainingBar = countdownBar->GetUiTransform();
        game = &managers->AddComponent<Veltrasko::GameManager>();
        game->startingCoins = 100;
        game->startingStars = 3;
        game->startingHeart = 5;
        game->startingLeaderboardOrderNum = 2500;
        Configure(*game);
        timers = &managers->AddComponent<Veltrasko::ElapsedTimeManager>();
        timers->wallClock = clock;
        managers->SetActive(true);
    }

    static engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor,
                                        glm::vec2 position, glm::vec2 size) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name, &parent->GetTransform());
        engine::UiTransform* rect = object->GetUiTransform();
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return object;
    }

    int Count(const std::string& publication) const {
        int n = 0;
        for (const std::string& line : published) n += line == publication ? 1 : 0;
        return n;
    }

    std::shared_ptr<Veltrasko::ManualWallClock> clock =
        std::make_shared<Veltrasko::ManualWallClock>(At("2027-01-01T12:00:00Z"));
    engine::SceneObject* managers = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* topBar = nullptr;
    engine::SceneObject* coinIcon = nullptr;
    engine::SceneObject* countdownBar = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* heartText = nullptr;
    engine::Text* countdownText = nullptr;
    Veltrasko::EventManager* bus = nullptr;
    Veltrasko::SaveManager* saveManager = nullptr;
    Veltrasko::CoinManager* coins = nullptr;
    Veltrasko::HeartManager* hearts = nullptr;
    Veltrasko::GameManager* game = nullptr;
    Veltrasko::ElapsedTimeManager* timers = nullptr;
    std::vector<std::string> published;
};

}  // namespace wallet_test
