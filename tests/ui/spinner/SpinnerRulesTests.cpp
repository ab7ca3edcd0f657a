#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "flow/spinner/SpinnerPrizeModel.h"
#include "support/UiTestScene.h"
#include "ui/spinner/SpinnerPopup.h"
#include "ui/spinner/SpinnerWheel.h"

using Veltrasko::SpinnerPopup;
using Veltrasko::SpinnerPrizeModel;
using Veltrasko::SpinnerWheel;

namespace {

std::vector<SpinnerPrizeModel> WithChances(const std::vector<float>& chances) {
    std::vector<SpinnerPrizeModel> prizes;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        prizes.push_back(
            {SpinnerPrizeModel::PrizeType::money, "spinner_coin", 10, static_cast<int>(i) * 45, chances[i]});
    }
    return prizes;
}

// ---- The weighted choice ----------------------------------------------------------------------

TEST(SpinnerWinner, EachDrawPicksThePrizeWhoseShareHoldsIt) {
    struct Case {
        std::vector<float> chances;
        float draw;
        int winner;
    };
    const Case cases[] = {
        {{1, 1, 2}, 0.0f, 0},
        {{1, 1, 2}, 0.99f, 0},
        {{1, 1, 2}, 1.0f, 1},
        {{1, 1, 2}, 1.99f, 1},
        {{1, 1, 2}, 2.0f, 2},
        {{1, 1, 2}, 3.99f, 2},
        // The draw can be the whole total: the last prize, not the second.
        {{1, 1, 2}, 4.0f, 2},
        // A prize that cannot win is not the last one to win either.
        {{1, 1, 2, 0}, 4.0f, 2},
        // A zero share holds no draw.
        {{3, 0, 1}, 3.0f, 2},
        {{0, 5, 0, 0}, 5.0f, 1},
        {{2, 1, 0, 1}, 2.5f, 1},
        {{2, 1, 0, 1}, 3.0f, 3},
        // Nothing can win.
        {{0, 0}, 0.0f, -1},
        {{}, 0.0f, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinnerPopup::WinnerForDraw(WithChances(c.chances), c.draw), c.winner)
            << "draw " << c.draw << " of " << c.chances.size() << " prizes";
    }
}

// ---- Where the wheel stops ----------------------------------------------------------------------

TEST(SpinnerTarget, AnOffsetAndWholeTurnsOnTopOfThePrizesAngle) {
    struct Case {
        float angle;
        int offset;
        int turns;
        float target;
    };
    const Case cases[] = {
        {0, -1, 10, 359 + 3600},  // a negative offset at angle 0 wraps round once
        {0, -10, 14, 350 + 5040}, {0, 9, 10, 9 + 3600}, {45, -10, 12, 35 + 4320}, {315, 9, 11, 324 + 3960},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SpinnerPopup::TargetAngle(c.angle, c.offset, c.turns), c.target) << c.angle << " " << c.offset;
    }
}

class SpinnerWheelTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Canvas& canvas = MakeCanvas("Canvas");
        engine::SceneObject* element = Place("Wheel", canvas.GetSceneObject(), {190, 600}, {700, 700});
        wheel = &element->AddComponent<SpinnerWheel>();
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject* slot = engine::SceneObject::CreateUI("Slot", &element->GetTransform());
            engine::UiTransform* rect = slot->GetUiTransform();
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetSizeDelta({150, 120});
            wheel->slotWidgets.emplace_back(rect);
        }
        engine::SceneObject* popupObject = engine::SceneObject::CreateUI("Popup", &canvas.GetTransform());
        popup = &popupObject->AddComponent<SpinnerPopup>();
        for (int i = 0; i < 8; ++i) {
            popup->prizeModels.push_back({SpinnerPrizeModel::PrizeType::money, "spinner_coin", 10, i * 45, 1.0f});
            angles.push_back(static_cast<float>(i * 45));
        }
        wheel->SetSlots(angles);
    }

    SpinnerWheel* wheel = nullptr;
    SpinnerPopup* popup = nullptr;
    std::vector<float> angles;
};

TEST_F(SpinnerWheelTest, EveryDrawnTargetStopsInsideTheWinnersSlice) {
    for (int draw = 0; draw < 200; ++draw) {
        const int winner = draw % 8;
        const float target = popup->SetWinAngle(static_cast<float>(popup->prizeModels[winner].angle));
        wheel->ResetTurn();
        wheel->SetAngle(target);
        EXPECT_EQ(wheel->SlotUnderPointer(), winner) << "target " << target;
        const float past = std::fmod(target - popup->prizeModels[winner].angle + 360.0f, 360.0f);
        const float off = past > 180.0f ? past - 360.0f : past;
        EXPECT_GE(off, -10.0f);
        EXPECT_LT(off, 10.0f);
        EXPECT_GE(target, 3600.0f - 10.0f) << "at least ten whole turns";
        EXPECT_LT(target, 14 * 360.0f + 360.0f);
    }
}

TEST_F(SpinnerWheelTest, WithoutAnOffsetTheWheelStopsOnTheSlotsCentreRightUnderThePointer) {
    popup->angleOffset = 0;
    for (int winner = 0; winner < 8; ++winner) {
        wheel->ResetTurn();
        wheel->SetAngle(popup->SetWinAngle(static_cast<float>(popup->prizeModels[winner].angle)));
        // The slot's icon and amount stand straight above the hub.
        const glm::vec2 at = wheel->slotWidgets[winner]->AnchoredPosition();
        EXPECT_NEAR(at.x, 0.0f, 0.01f) << winner;
        EXPECT_GT(at.y, 150.0f) << winner;
        EXPECT_FLOAT_EQ(std::fmod(wheel->Angle(), 360.0f), static_cast<float>(winner * 45));
    }
}

TEST_F(SpinnerWheelTest, TheOffsetNeverReachesANeighbouringSlot) {
    popup->prizeModels = {{SpinnerPrizeModel::PrizeType::money, "a", 1, 0, 1.0f},
                          {SpinnerPrizeModel::PrizeType::money, "a", 1, 20, 1.0f},
                          {SpinnerPrizeModel::PrizeType::money, "a", 1, 180, 1.0f}};
    EXPECT_EQ(popup->EffectiveAngleOffset(), 9);
    popup->angleOffset = 4;
    EXPECT_EQ(popup->EffectiveAngleOffset(), 4);
}

TEST_F(SpinnerWheelTest, ThePointerTicksOncePerBorderThatPassesIt) {
    wheel->SetAngle(22.0f);
    EXPECT_EQ(wheel->Ticks(), 0) << "the first border is half a slot away";
    wheel->SetAngle(23.0f);
    EXPECT_EQ(wheel->Ticks(), 1);
    EXPECT_FLOAT_EQ(wheel->PointerTilt(), SpinnerWheel::kTickTilt);
    Frames(30);
    EXPECT_FLOAT_EQ(wheel->PointerTilt(), 0.0f) << "it falls back between ticks";
    wheel->SetAngle(23.0f + 720.0f);
    EXPECT_EQ(wheel->Ticks(), 1 + 16) << "two whole turns pass every border twice";
}

}  // namespace
