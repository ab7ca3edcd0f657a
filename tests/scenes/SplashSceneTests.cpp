#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/SplashScene.h"
#include "support/EngineTest.h"

namespace {

using Veltrasko::SplashScene;

class SplashSceneTest : public testing_support::EngineTest {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(SplashSceneTest, ShowsTheNameTheCaptionAndTheBarApartAndHandsOverToTheGameScene) {
    bool gameBuilt = false;
    engine->Scenes().Register("MainScene", [&] {
        gameBuilt = true;
        engine::SceneObject::Create("Game");
    });
    engine->Scenes().Register(SplashScene::kName, [] { SplashScene::Build(); });
    engine->Scenes().LoadScene(SplashScene::kName);
    Frames(2);
    const engine::Rect screen{0, 0, static_cast<float>(engine->ScreenWidth()),
                              static_cast<float>(engine->ScreenHeight())};
    auto rectOf = [&](const std::string& name) {
        for (engine::UiTransform* rect : engine->FindAll<engine::UiTransform>()) {
            if (rect->GetSceneObject().name == name) return rect->WorldRect();
        }
        ADD_FAILURE() << "no " << name;
        return engine::Rect{};
    };
    const engine::Rect title = rectOf("Title"), loading = rectOf("Loading"), bar = rectOf("Progress");
    for (const engine::Rect& rect : {title, loading, bar}) {
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= screen.width &&
                    rect.y + rect.height <= screen.height);
    }
    EXPECT_FALSE(Overlap(title, loading));
    EXPECT_FALSE(Overlap(loading, bar));
    EXPECT_FALSE(Overlap(title, bar));
    const engine::Text* caption = engine->FindFirst<engine::Text>();
    ASSERT_NE(caption, nullptr);

    Frames(60);
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), SplashScene::kName) << "the bar is still filling";
    EXPECT_GT(engine->FindFirst<engine::Slider>()->Value(), 0.5f);
    Frames(200);  // 99 % after about 1.4 s, then 2 s more
    EXPECT_TRUE(gameBuilt);
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "MainScene");
    EXPECT_EQ(engine->FindFirst<engine::Slider>(), nullptr) << "the splash is gone";
}

}  // namespace
