#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "OneLevelContent.h"
#include "app/CommandLine.h"
#include "app/GameWindowApp.h"
#include "engine/runtime/Engine.h"
#include "platform/sdl/Letterbox.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelCatalog.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace app_test {

// The game's front end straight in the one level of a content folder of the test's own (the
// repository's layouts and the test's level), as `popline --level 1` opens it.
class OneLevelAppTest : public testing_support::EngineTest {
protected:
    OneLevelAppTest(std::string levelName, std::string levelJson)
        : levelName(std::move(levelName)), levelJson(std::move(levelJson)) {}

    void ConfigureOptions(engine::EngineOptions& options) override {
        WriteOneLevelContent(content, levelName, levelJson);
        options.contentDir = content.Path();
    }

    // Builds the level for the screen's size now; a test's SetUp calls it once the screen is set
    // and stops when it failed (HasFatalFailure).
    void BuildLevel() {
        game.levelChosen = true;
        app = std::make_unique<::GameWindowApp>(*engine, game);
        Veltrasko::LevelCatalog catalog;
        ASSERT_TRUE(app->CheckContent(catalog));
        ASSERT_TRUE(app->BuildLevel(catalog));
        screen = engine->FindFirst<Veltrasko::LevelScreen>();
        ASSERT_NE(screen, nullptr);
        box.size = {engine->ScreenWidth(), engine->ScreenHeight()};
    }

    void TearDown() override {
        app.reset();
        EngineTest::TearDown();
    }

    // A point of the state dump, on the screen.
    static glm::vec2 Screen(const nlohmann::json& entry) {
        return {entry["screen"][0].get<float>(), entry["screen"][1].get<float>()};
    }

    std::string levelName, levelJson;
    testing_support::TempFolder content;
    ::CommandLine game;
    std::unique_ptr<::GameWindowApp> app;
    Veltrasko::LevelScreen* screen = nullptr;
    platform::Letterbox box;
};

}  // namespace app_test
