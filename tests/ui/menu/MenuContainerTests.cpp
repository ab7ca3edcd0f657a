#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/EventManager.h"
#include "framework/GameConstants.h"
#include "support/EngineTest.h"
#include "ui/menu/MenuContainer.h"

namespace {

class MenuContainerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        engine::SceneObject* object = engine::SceneObject::CreateUI("Menu");
        canvas = &object->AddComponent<engine::Canvas>();
        container = &object->AddComponent<Veltrasko::MenuContainer>();
        Frame();
    }
    static void LevelStarted() {
        Veltrasko::EventManager::TriggerEvent(Veltrasko::GameConstants::LEVEL_EVENTS::LEVEL_STARTED);
    }
    engine::Canvas* canvas = nullptr;
    Veltrasko::MenuContainer* container = nullptr;
};

TEST_F(MenuContainerTest, ALevelStartGivesTheCanvasTheMainCamera) {
    auto& camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    LevelStarted();
    EXPECT_EQ(canvas->mode, engine::CanvasMode::Camera);
    EXPECT_EQ(canvas->worldCamera.Get(), &camera);
    EXPECT_EQ(canvas->CanvasCamera(), &camera);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "====> changing camera"));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "====> set new camera"));
}

TEST_F(MenuContainerTest, WithoutACameraTheCanvasStaysAnOverlay) {
    LevelStarted();
    EXPECT_EQ(canvas->mode, engine::CanvasMode::Overlay);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "====> but camera is null"));
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "====> set new camera"));
}

TEST_F(MenuContainerTest, ADisabledContainerHearsNothing) {
    engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    container->SetEnabled(false);
    LevelStarted();
    EXPECT_EQ(canvas->mode, engine::CanvasMode::Overlay);
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "====> changing camera"));
}

}  // namespace
