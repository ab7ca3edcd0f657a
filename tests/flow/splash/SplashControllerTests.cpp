#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/splash/SplashController.h"
#include "support/EngineTest.h"

namespace {

using Veltrasko::SplashController;

constexpr double kFrame = 1.0 / 60.0;

// The splash scene: a canvas with the caption and, unless left out, the progress bar; the game
// scene "MainScene" is known to the engine and leaves a marker object when it is built.
class SplashTest : public testing_support::EngineTest {
protected:
    void Build(bool withSlider = true) {
        engine->Scenes().Register("MainScene", [] { engine::SceneObject::Create("GameSceneMarker"); });
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("SplashCanvas");
        canvas->AddComponent<engine::Canvas>();
        caption = &engine::SceneObject::CreateUI("Loading", &canvas->GetTransform())->AddComponent<engine::Text>();
        if (withSlider) {
            slider =
                &engine::SceneObject::CreateUI("Progress", &canvas->GetTransform())->AddComponent<engine::Slider>();
        }
        splash = &canvas->AddComponent<SplashController>();
        splash->textLoading = caption;
        splash->progressSlider = slider;
    }

    bool GameSceneShown() { return engine->Scenes().GetActiveScene().Name() == "MainScene"; }

    // The percentages of the loading lines, in order.
    std::vector<int> LoggedPercents() {
        std::vector<int> percents;
        const std::string prefix = "<Loading Scene : MainScene : ";
        for (const engine::LogEntry& entry : Log().Entries()) {
            if (entry.message.rfind(prefix, 0) == 0)
                percents.push_back(std::atoi(entry.message.c_str() + prefix.size()));
        }
        return percents;
    }

    engine::Text* caption = nullptr;
    engine::Slider* slider = nullptr;
    SplashController* splash = nullptr;
};

// At 60 fps the bar is full after about 1.4 s and the game scene comes about 2 s after that.
TEST_F(SplashTest, TheBarFillsOnItsScheduleAndTheGameSceneFollowsTwoSecondsLater) {
    Build();
    double full = -1.0;
    double shown = -1.0;
    for (int frame = 1; frame <= 6 * 60 && shown < 0.0; ++frame) {
        Frame(kFrame);
        if (full < 0.0 && slider && slider->Value() >= 0.99f) full = frame * kFrame;
        if (GameSceneShown()) shown = frame * kFrame;
        if (full < 0.0) {
            EXPECT_FALSE(GameSceneShown()) << "the game scene came before the bar was full, at frame " << frame;
        }
    }
    EXPECT_NEAR(full, 85 * kFrame, 1.5 * kFrame);
    EXPECT_NEAR(shown - full, 2.0, 2.5 * kFrame);

    const std::vector<int> percents = LoggedPercents();
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 29);  // 25 % closed by a twentieth of what is left
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GE(percents.back(), 99);
    EXPECT_LE(percents.back(), 100);
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "<Loading Complete : MainScene : 100>"));
}

TEST_F(SplashTest, WithoutAProgressBarTheGameSceneStillLoads) {
    Build(false);
    Frames(4 * 60, kFrame);
    EXPECT_TRUE(GameSceneShown());
    EXPECT_TRUE(Logged(engine::LogLevel::Info, "<Loading Complete : MainScene : 100>"));
}

TEST_F(SplashTest, AnUnknownSceneLeavesTheSplashWithAnError) {
    Build();
    splash->sceneName = "Nowhere";
    Frames(4 * 60, kFrame);
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Untitled");
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Nowhere"));
    EXPECT_FALSE(Logged(engine::LogLevel::Info, "<Loading Complete"));
}

// The caption gains a dot every 0.2 s and starts again after three.
TEST_F(SplashTest, TheCaptionCountsDotsEveryFifthOfASecond) {
    Build();
    Frame(kFrame);  // the splash starts
    const std::vector<std::string> expected{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."};
    std::vector<std::string> seen;
    for (std::size_t step = 0; step < expected.size(); ++step) {
        Frames(step == 0 ? 6 : 12, kFrame);  // halfway between two changes
        seen.push_back(caption->text);
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
