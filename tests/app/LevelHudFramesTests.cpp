// The level's HUD and the queue's marks drawn by the software renderer, as a player sees them:
// the target counters side by side, the check mark on the counter that is done only, the moves
// warning, the "+N" of the stickmen hidden beyond the last slot and the mark at the head.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameLevelSource.h"
#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/hud/LevelCanvas.h"
#include "puzzle/hud/MoveCountWarning.h"
#include "puzzle/hud/TargetUIItem.h"
#include "puzzle/queue/LevelController.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/Stickman.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "support/EngineTest.h"
#include "view/HudSprites.h"
#include "view/QueueMarkersView.h"
#include "view/StickmanPalette.h"
#include "view/WorldProjection.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;

constexpr StickmanColor kTargets[] = {StickmanColor::Pink, StickmanColor::Purple, StickmanColor::Blue,
                                      StickmanColor::Orange};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.XMax(), b.XMax()) > std::max(a.XMin(), b.XMin()) + 0.5f &&
           std::min(a.YMax(), b.YMax()) > std::max(a.YMin(), b.YMin()) + 0.5f;
}

bool OnScreen(const glm::vec4& rect) {
    return rect.x >= 0.0f && rect.y >= 0.0f && rect.x + rect.z <= SoftwareFrame::kWidth &&
           rect.y + rect.w <= SoftwareFrame::kHeight;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

engine::Rect RectOf(const engine::Component& widget) { return widget.GetSceneObject().GetUiTransform()->WorldRect(); }

class LevelHudFramesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->SetScreenSize(SoftwareFrame::kWidth, SoftwareFrame::kHeight);
        RegisterHudSprites(sprites);
    }

    // A level of the repository's layout with these targets and queue; the queue walks in and rests.
    void Build(const std::string& layoutName, std::vector<StickmanColor> targets, std::vector<StickmanColor> queue,
               int moves = 10) {
        const LevelCatalog catalog = LevelCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        const LevelLayout* layout = catalog.FindLayout(layoutName);
        ASSERT_NE(layout, nullptr);
        auto info = std::make_shared<LevelInfo>();
        info->name = "hud";
        info->moveCount = moves;
        info->levelInfoData.emplace_back();
        info->levelInfoData[0].stickmanData.targetColors = std::move(targets);
        info->levelInfoData[0].stickmanData.stickmanColors = std::move(queue);
        engine::SceneObject* managers = PuzzleScene::BuildManagers();
        managers->AddComponent<GameLevelSource>().levelInfo = info;
        PuzzleScene::BuildInputCanvas();
        engine::SceneObject* root = engine::Instantiate(LevelScreenTemplate::Make(*layout));
        screen = root->GetComponent<LevelScreen>();
        ASSERT_NE(screen, nullptr);
        Frames(240);
        hud = screen->levelCanvas.Get();
        ASSERT_NE(hud, nullptr);
    }

    // No colour of the queue is a target, so nothing leaves at the start.
    static std::vector<StickmanColor> PlainQueue(size_t length) {
        const StickmanColor colours[] = {StickmanColor::Red, StickmanColor::Green, StickmanColor::Yellow,
                                         StickmanColor::White};
        std::vector<StickmanColor> queue;
        for (size_t i = 0; i < length; ++i) queue.push_back(colours[i % 4]);
        return queue;
    }

    engine::Rect Named(const std::string& name) const {
        for (engine::UiTransform* rect : engine->FindAll<engine::UiTransform>()) {
            if (rect->GetSceneObject().name == name && rect->GetSceneObject().ActiveInHierarchy()) {
                return rect->WorldRect();
            }
        }
        ADD_FAILURE() << "no " << name;
        return {};
    }

    // The badge's paint, beside its white figure: the icon's colour as drawn.
    engine::Color IconPaint(const SoftwareFrame& frame, const TargetUIItem& item) const {
        const engine::Rect icon = RectOf(*item.icon);
        const float r = std::min(icon.width, icon.height) * 0.5f;
        return frame.At(icon.Center() + glm::vec2(r * 0.6f, 0.0f));
    }

    // Whether the colour shows anywhere in the rectangle.
    static bool ColorIn(const SoftwareFrame& frame, const engine::Rect& rect, const engine::Color& color) {
        for (float y = rect.YMin() + 1; y < rect.YMax() - 1; y += 1) {
            for (float x = rect.XMin() + 1; x < rect.XMax() - 1; x += 1) {
                if (app_test::NearColor(frame.At({x, y}), color)) return true;
            }
        }
        return false;
    }
    // Whether the check mark's green shows anywhere in the rectangle.
    static bool CheckGreenIn(const SoftwareFrame& frame, const engine::Rect& rect) {
        return ColorIn(frame, rect, engine::Color::FromHex(0x43A047FF));
    }

    engine::SpriteRegistry sprites;
    LevelScreen* screen = nullptr;
    LevelCanvas* hud = nullptr;
};

// From one to four target colours the counters stand side by side in the panel, none over another
// or over the moves, each drawing its own colour's icon.
TEST_F(LevelHudFramesTest, OneToFourCountersStandSideBySideInsideThePanel) {
    for (size_t count = 1; count <= 4; ++count) {
        SCOPED_TRACE(std::to_string(count) + " target colours");
        engine.reset();
        SetUp();
        Build("default", std::vector<StickmanColor>(kTargets, kTargets + count), PlainQueue(10));
        ASSERT_EQ(hud->items.size(), count);
        SoftwareFrame frame;
        frame.Render(*engine, sprites, "level-hud-" + std::to_string(count) + "-targets.png");

        const engine::Rect panel = Named("TopBar");
        const engine::Rect moves = Named("Moves");
        float centre = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            const TargetUIItem& item = *hud->items[i];
            const engine::Rect rect = RectOf(item);
            centre += rect.Center().x / static_cast<float>(count);
            EXPECT_TRUE(Inside(rect, panel)) << "counter " << i;
            EXPECT_TRUE(Inside(RectOf(*item.icon), panel)) << "icon " << i;
            EXPECT_TRUE(Inside(RectOf(*item.countTxt), panel)) << "count " << i;
            EXPECT_FALSE(Overlap(rect, moves)) << "counter " << i << " over the moves";
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(Overlap(rect, RectOf(*hud->items[j]))) << "counters " << j << " and " << i;
            }
            EXPECT_TRUE(app_test::NearColor(IconPaint(frame, item), StickmanPalette::ColorOf(kTargets[i])))
                << "counter " << i << " shows its own icon";
        }
        // The row is centred in the room right of the moves.
        const float roomCentre = 0.5f * (moves.XMax() + panel.XMax());
        EXPECT_NEAR(centre, roomCentre, panel.width * 0.08f);
    }
}

// A level lost with one colour done and one owed: the check mark shows on the done counter alone;
// the owed one keeps its icon and its count, with no check mark over it.
TEST_F(LevelHudFramesTest, TheCheckMarkShowsOnlyOnTheColourThatIsDone) {
    Build("default", {StickmanColor::Pink, StickmanColor::Purple, StickmanColor::Purple}, PlainQueue(10), 1);
    ASSERT_EQ(hud->items.size(), 2u);
    PublishUpdateTargetUI(StickmanColor::Pink);
    hud->InsertStickmanListener();
    hud->CheckMoveCountListener();
    ASSERT_TRUE(hud->resultPublished) << "the level is lost";
    Frames(2);
    SoftwareFrame frame;
    frame.Render(*engine, sprites, "level-hud-lost-one-owed.png");

    const TargetUIItem& done = *hud->items[0];
    const TargetUIItem& owed = *hud->items[1];
    ASSERT_TRUE(done.GetIsCompleted());
    ASSERT_FALSE(owed.GetIsCompleted());
    EXPECT_TRUE(Inside(RectOf(*done.checkMark), RectOf(done)));
    EXPECT_FALSE(Overlap(RectOf(*done.checkMark), RectOf(owed)));
    EXPECT_TRUE(CheckGreenIn(frame, RectOf(done))) << "the done counter shows its check mark";
    EXPECT_FALSE(CheckGreenIn(frame, RectOf(owed))) << "no check mark over the owed counter";
    EXPECT_TRUE(owed.countTxt->IsActiveAndEnabled());
    EXPECT_EQ(owed.countTxt->text, "2");
    EXPECT_TRUE(app_test::NearColor(IconPaint(frame, owed), StickmanPalette::ColorOf(StickmanColor::Purple)));
}

// Three moves or fewer turn the moves red and pulse them; a continue that gives moves back
// turns them back.
TEST_F(LevelHudFramesTest, FewMovesLeftWarnUntilMovesAreGivenAgain) {
    Build("default", {StickmanColor::Pink}, PlainQueue(10), 5);
    const MoveCountWarning* warning = hud->moveCountTxt->GetComponent<MoveCountWarning>();
    ASSERT_NE(warning, nullptr);
    engine::Text& moves = *hud->moveCountTxt;
    const engine::Color normal = moves.GetColor();
    EXPECT_FALSE(warning->IsWarning());

    for (int drop = 0; drop < 2; ++drop) hud->InsertStickmanListener();
    Frame();
    EXPECT_EQ(moves.text, "3");
    EXPECT_TRUE(warning->IsWarning());
    EXPECT_TRUE(app_test::NearColor(moves.GetColor(), warning->warningColor));
    {
        SoftwareFrame frame;
        frame.Render(*engine, sprites, "level-hud-few-moves.png");
        EXPECT_TRUE(ColorIn(frame, RectOf(moves), warning->warningColor)) << "the count is drawn in the warning colour";
    }
    float largest = 1.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        largest = std::max(largest, moves.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.1f) << "the count pulsed";
    EXPECT_NEAR(moves.GetTransform().LocalScale().x, 1.0f, 0.01f) << "and came back to its size";

    hud->moveCount = 5;  // a continue
    Frames(2);
    EXPECT_FALSE(warning->IsWarning());
    EXPECT_TRUE(app_test::NearColor(moves.GetColor(), normal));
    EXPECT_NEAR(moves.GetTransform().LocalScale().x, 1.0f, 0.01f);
    SoftwareFrame frame;
    frame.Render(*engine, sprites, "level-hud-moves-given-back.png");
    EXPECT_FALSE(ColorIn(frame, RectOf(moves), warning->warningColor));
}

// A level left while its moves pulse takes the pulse with it.
TEST_F(LevelHudFramesTest, LeavingMidPulseEndsThePulseQuietly) {
    Build("default", {StickmanColor::Pink}, PlainQueue(10), 4);
    hud->InsertStickmanListener();
    Frames(3);
    ASSERT_GT(hud->moveCountTxt->GetTransform().LocalScale().x, 1.0f) << "pulsing";
    engine::Destroy(&screen->GetSceneObject());
    Frames(30);
    EXPECT_FALSE(Logged(engine::LogLevel::Error, ""));
}

// A queue longer than its slots says how many wait beyond the last slot, over the tail and on
// screen; the number follows the queue and the bubble goes at 0. The head carries its mark.
TEST_F(LevelHudFramesTest, TheTailSaysHowManyWaitBeyondItAndTheHeadIsMarked) {
    Build("compact", {StickmanColor::Pink}, PlainQueue(18));
    LevelController& queue = *screen->levelController;
    QueueMarkersView* markers = queue.GetComponent<QueueMarkersView>();
    ASSERT_NE(markers, nullptr);
    const int slots = queue.SlotCount();
    ASSERT_GT(slots, 2);
    ASSERT_LT(slots, 18);
    EXPECT_EQ(QueueMarkersView::HiddenCount(queue), 18 - slots);

    engine::DrawList list;
    markers->Draw(list);
    const std::string expected = "+" + std::to_string(18 - slots);
    const auto text = std::find_if(list.Commands().begin(), list.Commands().end(),
                                   [](const auto& command) { return command.kind == engine::DrawCommand::Kind::Text; });
    ASSERT_NE(text, list.Commands().end());
    EXPECT_EQ(text->text, expected);
    ASSERT_TRUE(markers->MoreBubble());
    const glm::vec4 bubble = markers->MoreBubble()->rect;
    EXPECT_EQ(text->rect, bubble);
    EXPECT_TRUE(OnScreen(bubble));
    // Over the last slot: the nearest slot to the bubble, along the screen, is the last one.
    const glm::vec2 bubbleCentre{bubble.x + bubble.z * 0.5f, bubble.y + bubble.w * 0.5f};
    int nearest = -1;
    float nearestDistance = 1e9f;
    for (int i = 0; i < slots; ++i) {
        const auto at = WorldProjection::Project(queue.Slots()[i]->GetTransform().Position());
        ASSERT_TRUE(at);
        const float distance = std::abs(at->screen.x - bubbleCentre.x);
        if (distance < nearestDistance) nearestDistance = distance, nearest = i;
    }
    EXPECT_EQ(nearest, slots - 1) << "the bubble stands over the tail";
    const auto tail = WorldProjection::Project(queue.Slots().back()->GetTransform().Position());
    ASSERT_TRUE(tail);
    EXPECT_LT(markers->MoreBubble()->pointer.y, bubble.y) << "its pointer reaches down towards the tail";
    EXPECT_GT(markers->MoreBubble()->pointer.y, tail->screen.y);

    // The head's ring is centred on slot 0.
    const auto ring = std::find_if(list.Commands().begin(), list.Commands().end(), [&](const auto& command) {
        return command.kind == engine::DrawCommand::Kind::Polyline && command.color == markers->headColor;
    });
    ASSERT_NE(ring, list.Commands().end());
    glm::vec2 ringCentre{0.0f};
    for (const glm::vec2& point : ring->points) ringCentre += point / static_cast<float>(ring->points.size());
    const auto head = WorldProjection::Project(queue.Slots()[0]->GetTransform().Position());
    ASSERT_TRUE(head);
    EXPECT_LT(glm::distance(ringCentre, head->screen), head->pixelsPerUnit * 0.15f);
    // The head never moves on its own: its mark is a static layer, kept as pixels from frame to
    // frame like the path under it, while the bubble, which follows the queue, is not.
    EXPECT_NE(ring->staticLayer, 0u);
    EXPECT_EQ(text->staticLayer, 0u);
    engine::DrawList again;
    markers->Draw(again);
    const auto ringAgain = std::find_if(again.Commands().begin(), again.Commands().end(), [&](const auto& command) {
        return command.kind == engine::DrawCommand::Kind::Polyline && command.color == markers->headColor;
    });
    ASSERT_NE(ringAgain, again.Commands().end());
    EXPECT_EQ(ringAgain->staticLayer, ring->staticLayer) << "the same mark keeps the same key";

    SoftwareFrame frame;
    frame.Render(*engine, sprites, "level-queue-more-marker.png");
    EXPECT_TRUE(app_test::NearColor(frame.At(bubbleCentre + glm::vec2(-bubble.z * 0.42f, 0.0f)), markers->bubbleColor))
        << "the bubble is drawn where it says";

    // Fewer in the queue: the number follows; none beyond the slots: no bubble.
    auto stickmen = queue.Stickmen();
    engine::Destroy(&stickmen.back()->GetSceneObject());
    Frame();
    EXPECT_EQ(QueueMarkersView::HiddenCount(queue), 18 - slots - 1);
    for (size_t i = static_cast<size_t>(slots); i + 1 < stickmen.size(); ++i) {
        engine::Destroy(&stickmen[i]->GetSceneObject());
    }
    Frame();
    EXPECT_EQ(QueueMarkersView::HiddenCount(queue), 0);
    EXPECT_FALSE(markers->MoreBubble());
    engine::DrawList after;
    markers->Draw(after);
    EXPECT_TRUE(std::none_of(after.Commands().begin(), after.Commands().end(),
                             [](const auto& command) { return command.kind == engine::DrawCommand::Kind::Text; }));
}

// A tail at the screen's edge, or past it, still shows its whole bubble on screen.
TEST_F(LevelHudFramesTest, TheTailsBubbleStaysOnScreenAtEveryEdge) {
    Build("compact", {StickmanColor::Pink}, PlainQueue(16));
    LevelController& queue = *screen->levelController;
    QueueMarkersView* markers = queue.GetComponent<QueueMarkersView>();
    engine::Transform& tail = queue.Slots().back()->GetTransform();
    const glm::vec3 home = tail.Position();
    for (const glm::vec3 offset :
         {glm::vec3(30, 0, 0), glm::vec3(-30, 0, 0), glm::vec3(0, 0, 40), glm::vec3(0, 0, -12)}) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{offset.x, offset.y, offset.z}));
        tail.SetPosition(home + offset);
        const auto bubble = markers->MoreBubble();
        if (!bubble) {
            ADD_FAILURE() << "no bubble";
            continue;
        }
        EXPECT_TRUE(OnScreen(bubble->rect));
        EXPECT_GE(bubble->pointer.x, bubble->rect.x);
        EXPECT_LE(bubble->pointer.x, bubble->rect.x + bubble->rect.z);
    }
}

}  // namespace
