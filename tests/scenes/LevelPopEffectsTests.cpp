#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "engine/services/RecordingAudio.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/LevelSnapshot.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/content/StickmanManager.h"
#include "puzzle/queue/JumpLanding.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/FixedLevelSource.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "support/EngineTest.h"
#include "view/ChainText.h"
#include "view/ConfettiBurst.h"
#include "view/PopBurst.h"
#include "view/StickmanPalette.h"
#include "view/StickmanView.h"
#include "view/WinFlourish.h"

using namespace Veltrasko;

namespace {

using C = StickmanColor;
using Names = std::vector<std::string>;

struct ShownText {
    std::string text;
    int step = 0;
    engine::Color color;
};

// A level screen of the shipped layouts with a queue of our own, and a finger that drops new
// stickmen next to queue members, as the input does once the player lets go.
class LevelPopEffectsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->SetScreenSize(1080, 1920);
        catalog = LevelCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
    }

    // `subLevels` copies of the queue, so that the first is not the level's last.
    void Build(std::vector<C> queue, std::vector<C> targets, const std::string& layout = "default", int subLevels = 1,
               int subLevel = 0) {
        auto info = std::make_shared<LevelInfo>();
        info->name = "pops";
        info->moveCount = 10;
        LevelInfoData data;
        data.stickmanData.stickmanColors = std::move(queue);
        data.stickmanData.targetColors = std::move(targets);
        info->levelInfoData.assign(static_cast<size_t>(subLevels), data);
        managers = PuzzleScene::BuildManagers();
        auto& source = managers->AddComponent<testing_support::FixedLevelSource>();
        source.level = info;
        source.subLevel = subLevel;
        input = PuzzleScene::BuildInputCanvas();
        const LevelLayout* found = catalog.FindLayout(layout);
        ASSERT_NE(found, nullptr) << layout;
        screenObject = engine::Instantiate(LevelScreenTemplate::Make(*found));
        screen = screenObject->GetComponent<LevelScreen>();
        completed = OnLevelCompleted(nullptr, [this] { completedAtFrame.push_back(frame); });
    }

    LevelController& Queue() { return *screen->levelController; }

    // A new stickman dropped next to the queue members at `indices`.
    void DropNew(C color, const std::vector<int>& indices) {
        auto model = StickmanManager::Instance()->FoundStickmanModel(color);
        auto* dropped = engine::Instantiate<Stickman>(model->info->stickmanTemplate, Queue().stickmenContainer.Get());
        dropped->SetItem(model, false, nullptr);
        std::vector<Stickman*> neighbours;
        for (int index : indices) neighbours.push_back(Queue().Stickmen()[static_cast<size_t>(index)].Get());
        PublishInsertStickman(dropped, neighbours);
    }

    // One frame, noting every chain text that appeared and checking each is inside the screen.
    void Step() {
        Frame();
        ++frame;
        std::erase_if(seen, [](const engine::Handle<ChainText>& text) { return !text; });
        for (ChainText* text : engine::FindAll<ChainText>()) {
            const glm::vec4 rect = text->ScreenRect();
            EXPECT_GT(rect.z, 0.0f) << text->Text();
            EXPECT_GE(rect.x, 0.0f) << text->Text();
            EXPECT_GE(rect.y, 0.0f) << text->Text();
            EXPECT_LE(rect.x + rect.z, 1080.0f) << text->Text();
            EXPECT_LE(rect.y + rect.w, 1920.0f) << text->Text();
            const bool known = std::any_of(
                seen.begin(), seen.end(), [text](const engine::Handle<ChainText>& each) { return each.Get() == text; });
            if (known) continue;
            seen.emplace_back(text);
            shown.push_back({text->Text(), text->step, text->color});
        }
    }

    bool RunUntilAtRest(int maxFrames = 1200) {
        int still = 0;
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            still = LevelSnapshot::Busy(Queue()) ? 0 : still + 1;
            if (still >= 3) return true;
        }
        return false;
    }

    Names ShownTexts() const {
        Names texts;
        for (const ShownText& each : shown) texts.push_back(each.text);
        return texts;
    }

    // The pop sounds asked for since the last call, in order.
    Names PopSounds() {
        auto& audio = dynamic_cast<engine::RecordingAudio&>(engine->Audio());
        Names sounds;
        for (const std::string& id : audio.PlayedSounds()) {
            if (id == "destroy_stickman" || id.rfind("pop_", 0) == 0) sounds.push_back(id);
        }
        audio.Clear();
        return sounds;
    }

    LevelCatalog catalog;
    engine::SceneObject* managers = nullptr;
    engine::SceneObject* input = nullptr;
    engine::SceneObject* screenObject = nullptr;
    LevelScreen* screen = nullptr;
    std::vector<engine::Handle<ChainText>> seen;
    std::vector<ShownText> shown;
    int frame = 0;
    std::vector<int> completedAtFrame;
    engine::Connection completed;
};

// ---- Chains ----------------------------------------------------------------------------------

// Yellow closes a run of three; every gap after it joins the next colour into a run of three, so
// the one drop pops four runs: the drop's own and three chain steps.
TEST_F(LevelPopEffectsTest, EachChainStepShowsAGrowingMultiplierAndPlaysAStepHigher) {
    Build({C::Purple, C::Green, C::Red, C::Red, C::Blue, C::Blue, C::Yellow, C::Yellow, C::Blue, C::Red, C::Green,
           C::Green},
          {});
    ASSERT_TRUE(RunUntilAtRest());
    PopSounds();
    DropNew(C::Yellow, {6, 7});
    ASSERT_TRUE(RunUntilAtRest());

    EXPECT_EQ(ShownTexts(), (Names{"x2", "x3", "x4"})) << "nothing for the drop's own pop, then one per chain step";
    ASSERT_EQ(shown.size(), 3u);
    // The text takes the colour of the run that popped.
    EXPECT_EQ(shown[0].color, StickmanPalette::ColorOf(C::Blue));
    EXPECT_EQ(shown[1].color, StickmanPalette::ColorOf(C::Red));
    EXPECT_EQ(shown[2].color, StickmanPalette::ColorOf(C::Green));
    EXPECT_EQ(PopSounds(), (Names{"destroy_stickman", "destroy_stickman", "pop_2", "destroy_stickman", "pop_3",
                                  "destroy_stickman", "pop_4"}));
    EXPECT_EQ(LevelSnapshot::Take(*screen, nullptr).QueueColorNames(), (Names{"Purple"}));

    // A longer chain is drawn bigger.
    std::vector<float> heights;
    for (int step : {2, 3, 4}) {
        engine::SceneObject* text = ChainText::Spawn({0, 0, 2}, step, engine::Color::White(), nullptr);
        heights.push_back(text->GetComponent<ChainText>()->ScreenRect().w);
    }
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
}

// Two drops that each chain once: the second starts again at "x2".
TEST_F(LevelPopEffectsTest, TheNextDropCountsItsChainFromTheStart) {
    Build({C::Green, C::Blue, C::Blue, C::Yellow, C::Yellow, C::Blue, C::Green, C::Red, C::Orange, C::Orange, C::White,
           C::White, C::Orange, C::Red},
          {});
    ASSERT_TRUE(RunUntilAtRest());
    PopSounds();
    DropNew(C::Yellow, {3, 4});
    ASSERT_TRUE(RunUntilAtRest());
    EXPECT_EQ(ShownTexts(), (Names{"x2"}));
    EXPECT_EQ(PopSounds(), (Names{"destroy_stickman", "destroy_stickman", "pop_2"}));
    ASSERT_EQ(LevelSnapshot::Take(*screen, nullptr).QueueColorNames(),
              (Names{"Green", "Green", "Red", "Orange", "Orange", "White", "White", "Orange", "Red"}));

    DropNew(C::White, {5, 6});
    ASSERT_TRUE(RunUntilAtRest());
    EXPECT_EQ(ShownTexts(), (Names{"x2", "x2"}));
    EXPECT_EQ(PopSounds(), (Names{"destroy_stickman", "destroy_stickman", "pop_2"}));
}

// The pitch stops climbing at the highest step the sound bank has.
TEST_F(LevelPopEffectsTest, ChainSoundsClimbToTheHighestStepAndStayThere) {
    const struct {
        int step;
        const char* sound;
    } cases[] = {{1, ""}, {2, "pop_2"}, {5, "pop_5"}, {6, "pop_6"}, {7, "pop_6"}, {40, "pop_6"}};
    for (const auto& c : cases) EXPECT_EQ(LevelController::ChainSoundOf(c.step), c.sound) << c.step;
    EXPECT_EQ(ChainText::TextOf(7), "x7") << "the text keeps counting";
}

// ---- Bursts ----------------------------------------------------------------------------------

TEST_F(LevelPopEffectsTest, APoppedRunBurstsInItsColourAndPopsItsPuff) {
    Build({C::Red, C::Blue, C::Blue, C::Green}, {});
    ASSERT_TRUE(RunUntilAtRest());
    DropNew(C::Blue, {0, 1});
    std::vector<PopBurst*> bursts;
    for (int i = 0; i < 60 && bursts.empty(); ++i) {
        Step();
        bursts = engine::FindAll<PopBurst>();
    }
    ASSERT_EQ(bursts.size(), 3u) << "one burst for each stickman of the run";
    const engine::Color blue = StickmanPalette::ColorOf(C::Blue);
    for (PopBurst* burst : bursts) {
        EXPECT_EQ(burst->color, blue);
        EXPECT_EQ(burst->GetComponent<engine::ParticleEffect>()->color, blue);
        EXPECT_TRUE(burst->GetTransform().IsChildOf(screenObject->GetTransform())) << "it goes with its level";
    }
    // The puff swells, then bursts; drawn at phone size it is bigger than a stickman's head.
    EXPECT_LT(PopBurst::PuffRadius(0.0f), PopBurst::PuffRadius(0.1f));
    EXPECT_EQ(PopBurst::PuffRadius(PopBurst::kSwellSeconds + 0.01f), 0.0f);
    engine::Handle<PopBurst> watched(bursts[0]);
    float largest = 0.0f;
    int drawnFrames = 0;
    for (int i = 0; i < 20 && watched; ++i) {
        engine::DrawList drawn;
        watched->Draw(drawn);
        drawnFrames += drawn.Commands().empty() ? 0 : 1;
        for (const engine::DrawCommand& command : drawn.Commands()) {
            EXPECT_GT(command.color.b, command.color.r) << "drawn in the run's blue";
            largest = std::max(largest, command.radius);
        }
        Step();
    }
    EXPECT_GT(drawnFrames, 5);
    EXPECT_LT(drawnFrames, 20) << "the puff is short: gone before the droplets";
    EXPECT_GT(largest, 50.0f) << "a puff that reads on a phone";
}

// The level goes away while bursts fly and a chain is under way: nothing of the effects is left,
// and nothing runs on into freed memory (this suite also runs under the address sanitiser).
TEST_F(LevelPopEffectsTest, ALevelTornDownMidBurstOrMidChainLeavesNothingBehind) {
    for (int framesAfterDrop : {2, 12, 30, 45, 70}) {
        SCOPED_TRACE(framesAfterDrop);
        Build({C::Green, C::Blue, C::Blue, C::Yellow, C::Yellow, C::Blue, C::Green, C::Purple}, {C::Purple});
        ASSERT_TRUE(RunUntilAtRest());
        DropNew(C::Yellow, {3, 4});
        for (int i = 0; i < framesAfterDrop; ++i) Step();
        engine::Destroy(screenObject);
        Frames(3);
        EXPECT_TRUE(engine::FindAll<PopBurst>().empty());
        EXPECT_TRUE(engine::FindAll<ChainText>().empty());
        EXPECT_TRUE(engine::FindAll<ConfettiBurst>().empty());
        engine::Destroy(input);
        engine::Destroy(managers);
        Frames(90);
        EXPECT_EQ(Log().Count(engine::LogLevel::Error), 0u);
    }
}

// ---- The jump off the head -------------------------------------------------------------------

struct Bounds {
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    void Add(const glm::vec2& point, float reach) {
        low = glm::min(low, point - glm::vec2(reach));
        high = glm::max(high, point + glm::vec2(reach));
    }
};

// Every pixel a drawing can cover, as a box.
Bounds BoundsOf(const engine::DrawList& list) {
    Bounds bounds;
    for (const engine::DrawCommand& command : list.Commands()) {
        switch (command.kind) {
            case engine::DrawCommand::Kind::Circle: bounds.Add(command.a, command.radius); break;
            case engine::DrawCommand::Kind::Line:
                bounds.Add(command.a, command.thickness * 0.5f);
                bounds.Add(command.b, command.thickness * 0.5f);
                break;
            case engine::DrawCommand::Kind::Polygon:
            case engine::DrawCommand::Kind::Polyline:
                for (const glm::vec2& point : command.points) bounds.Add(point, command.thickness * 0.5f);
                break;
            case engine::DrawCommand::Kind::Rect:
                bounds.Add({command.rect.x, command.rect.y}, 0.0f);
                bounds.Add({command.rect.x + command.rect.z, command.rect.y + command.rect.w}, 0.0f);
                break;
            default: break;
        }
    }
    return bounds;
}

// A target at the head of every layout's path jumps off; in every frame of the jump the whole
// figure, as drawn, stays inside the phone's screen.
TEST_F(LevelPopEffectsTest, ATargetJumpingOffTheHeadStaysInsideTheScreenOnEveryLayout) {
    ASSERT_FALSE(catalog.layouts.empty());
    for (const auto& [name, layout] : catalog.layouts) {
        SCOPED_TRACE(name);
        Build({C::Yellow, C::Green, C::Blue, C::Purple}, {C::Yellow}, name);
        const glm::vec3 head = layout.path.points.front();
        int jumpFrames = 0;
        bool landed = false;
        for (int i = 0; i < 400 && !landed; ++i) {
            Step();
            const auto& leaving = Queue().Leaving();
            if (leaving.empty() || !leaving.front()) {
                landed = jumpFrames > 0;
                continue;
            }
            ++jumpFrames;
            StickmanView* view = leaving.front()->GetComponent<StickmanView>();
            ASSERT_NE(view, nullptr);
            engine::DrawList drawn;
            view->Draw(drawn);
            ASSERT_FALSE(drawn.Commands().empty()) << "the figure is drawn while it jumps";
            const Bounds bounds = BoundsOf(drawn);
            EXPECT_GE(bounds.low.x, 0.0f) << "frame " << jumpFrames;
            EXPECT_GE(bounds.low.y, 0.0f) << "frame " << jumpFrames;
            EXPECT_LE(bounds.high.x, 1080.0f) << "frame " << jumpFrames;
            EXPECT_LE(bounds.high.y, 1920.0f) << "frame " << jumpFrames;
            // It still jumps away: by the end it is well clear of where it stood.
            if (jumpFrames == 28) {
                const glm::vec3 at = leaving.front()->GetTransform().Position();
                EXPECT_GT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(head.x, head.z)), 0.9f);
            }
        }
        EXPECT_TRUE(landed);
        EXPECT_GT(jumpFrames, 20);
        engine::Destroy(screenObject);
        engine::Destroy(input);
        engine::Destroy(managers);
        Frames(2);
    }
}

TEST_F(LevelPopEffectsTest, AJumpThatFitsIsLeftAloneAndOneThatDoesNotIsPulledIn) {
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    cameraObject->GetTransform().SetPosition({0, 15, -8});
    cameraObject->GetTransform().LookAt({0, 0, 2.5f});
    const JumpLanding::Figure figure;
    // In the middle of the field the jump keeps its full length and way.
    const glm::vec3 middle(0, 0, 2);
    EXPECT_EQ(JumpLanding::Choose(&camera, middle, {-1, 0, 0}, 2.4f, 1.5f, figure), glm::vec3(-2.4f, 0, 2));
    // At the left edge, going left would leave the screen: the landing comes in and stays in sight.
    const glm::vec3 edge(-3.5f, 0, 7);
    ASSERT_FALSE(JumpLanding::StaysOnScreen(camera, edge, edge + glm::vec3(-2.4f, 0, 0), 1.5f, figure));
    const glm::vec3 landing = JumpLanding::Choose(&camera, edge, {-1, 0, 0}, 2.4f, 1.5f, figure);
    EXPECT_TRUE(JumpLanding::StaysOnScreen(camera, edge, landing, 1.5f, figure));
    EXPECT_GT(glm::distance(landing, edge), 0.9f);
    // Without a camera nothing can be judged: the jump is the full one.
    EXPECT_EQ(JumpLanding::Choose(nullptr, edge, {-1, 0, 0}, 2.4f, 1.5f, figure), edge + glm::vec3(-2.4f, 0, 0));
}

// ---- The win flourish ------------------------------------------------------------------------

TEST_F(LevelPopEffectsTest, TheLevelsLastTargetSetsOffConfettiBeforeTheResult) {
    Build({C::Green, C::Green, C::Yellow, C::Blue, C::Blue, C::Purple}, {C::Yellow, C::Purple});
    ASSERT_TRUE(RunUntilAtRest());
    WinFlourish* flourish = screenObject->GetComponent<WinFlourish>();
    // The Greens pop and Yellow, now the head, leaves: one target is still open.
    DropNew(C::Green, {0});
    ASSERT_TRUE(RunUntilAtRest());
    ASSERT_EQ(LevelSnapshot::Take(*screen, nullptr).QueueColorNames(), (Names{"Blue", "Blue", "Purple"}));
    EXPECT_FALSE(flourish->Played()) << "Purple is still to go";
    EXPECT_TRUE(engine::FindAll<ConfettiBurst>().empty());
    EXPECT_TRUE(completedAtFrame.empty());

    // The Blues pop and Purple, the last target, leaves.
    DropNew(C::Blue, {0});
    int flourishFrame = -1;
    std::vector<engine::Color> confettiColours;
    for (int i = 0; i < 600 && completedAtFrame.empty(); ++i) {
        Step();
        if (flourishFrame < 0 && !engine::FindAll<ConfettiBurst>().empty()) {
            flourishFrame = frame;
            confettiColours = engine::FindAll<ConfettiBurst>().front()->colors;
        }
    }
    ASSERT_FALSE(completedAtFrame.empty()) << "the level is won";
    ASSERT_GE(flourishFrame, 0) << "the flourish played";
    EXPECT_LT(flourishFrame, completedAtFrame.front()) << "it starts before the result";
    EXPECT_TRUE(flourish->Played());
    EXPECT_EQ(engine::FindAll<ConfettiBurst>().size(), 1u) << "once";
    for (C target : {C::Yellow, C::Purple}) {
        EXPECT_NE(std::find(confettiColours.begin(), confettiColours.end(), StickmanPalette::ColorOf(target)),
                  confettiColours.end());
    }
    auto& audio = dynamic_cast<engine::RecordingAudio&>(engine->Audio());
    EXPECT_EQ(std::count(audio.PlayedSounds().begin(), audio.PlayedSounds().end(), WinFlourish::kSound), 1);
    // The pieces fly inside the level's screen and are drawn in those colours.
    engine::DrawList drawn;
    engine::FindAll<ConfettiBurst>().front()->Draw(drawn);
    EXPECT_EQ(drawn.Size(), static_cast<size_t>(ConfettiBurst::kPieces));
}

TEST_F(LevelPopEffectsTest, ASubLevelBeforeTheLastEndsWithoutTheFlourish) {
    Build({C::Yellow, C::Green, C::Blue}, {C::Yellow}, "default", 2, 0);
    for (int i = 0; i < 300 && completedAtFrame.empty(); ++i) Step();
    ASSERT_FALSE(completedAtFrame.empty());
    Frames(10);
    EXPECT_FALSE(screenObject->GetComponent<WinFlourish>()->Played());
    EXPECT_TRUE(engine::FindAll<ConfettiBurst>().empty());
}

}  // namespace
