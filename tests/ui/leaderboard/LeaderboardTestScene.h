#pragma once

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/services/IResources.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "framework/EventManager.h"
#include "framework/save/SaveManager.h"
#include "support/UiTestScene.h"
#include "ui/leaderboard/LeaderboardController.h"
#include "ui/leaderboard/LeaderboardUser.h"
#include "ui/menu/MenuEvents.h"

namespace leaderboard_test {

constexpr float kRow = 100.0f;

// A row with its texts, flag and top mark, as a template would make it.
inline engine::Template RowTemplate(const std::string& name) {
    return engine::Template(
        name,
        [](engine::SceneObject& root) {
            root.GetUiTransform()->SetSizeDelta({800, kRow});
            auto& size = root.AddComponent<engine::LayoutSize>();
            size.minHeight = size.preferredHeight = kRow;
            root.AddComponent<engine::Image>();
            auto& user = root.AddComponent<Veltrasko::LeaderboardUser>();
            auto text = [&root](const std::string& part) {
                return &engine::SceneObject::CreateUI(part, &root.GetTransform())->AddComponent<engine::Text>();
            };
            user.textOrder = text("Order");
            user.textName = text("Name");
            user.textLevel = text("Level");
            user.imgFlag = &engine::SceneObject::CreateUI("Flag", &root.GetTransform())->AddComponent<engine::Image>();
            engine::SceneObject* mark = engine::SceneObject::CreateUI("Mark", &root.GetTransform());
            user.topMark = &mark->AddComponent<engine::Image>();
            user.topMarkColors = {engine::Color::FromHex(0xFFD700FF), engine::Color::FromHex(0xC0C0C0FF),
                                  engine::Color::FromHex(0xCD7F32FF)};
            mark->SetActive(false);
        },
        true);
}

// A 1080 x 1920 screen with the managers that keep the rank and a board of rows 100 high in a
// viewport 800 high, the best rank at the top, and three fixed top rows.
class BoardTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<Veltrasko::EventManager>();
        managers->AddComponent<Veltrasko::SaveManager>();
        managers->AddComponent<Veltrasko::CoinManager>();
        managers->AddComponent<Veltrasko::HeartManager>();
        game = &managers->AddComponent<Veltrasko::GameManager>();

        engine::SceneObject& canvas = MakeCanvas("Canvas").GetSceneObject();
        card = Place("Card", canvas, {100, 200}, {880, 1000});
        engine::SceneObject* view = Place("View", *card, {40, 40}, {800, 800});
        view->AddComponent<engine::Image>();
        viewport = Place("Viewport", *view, {0, 0}, {800, 800});
        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", &viewport->GetTransform());
        engine::UiTransform* rect = content->GetUiTransform();
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
        auto& column = content->AddComponent<engine::ColumnLayout>();
        column.childForceExpandHeight = false;
        column.fitContentHeight = true;
        column.reverseArrangement = true;
        scroll = &view->AddComponent<engine::ScrollView>();
        scroll->content = rect;
        scroll->viewport = viewport->GetUiTransform();
        scroll->horizontal = false;
        engine::SceneObject* barObject = Place("Bar", *card, {850, 40}, {20, 800});
        engine::SceneObject* handle = Place("Handle", *barObject, {0, 0}, {20, 100});
        handle->AddComponent<engine::Image>();
        bar = &barObject->AddComponent<engine::Scrollbar>();
        bar->handleRect = handle->GetUiTransform();
        scroll->verticalScrollbar = bar;

        board = &view->AddComponent<Veltrasko::LeaderboardController>();
        board->scrollRect = scroll;
        board->scrollbar = bar;
        board->content = &content->GetTransform();
        board->userFake = RowTemplate("Fake");
        board->userMe = RowTemplate("Me");
        board->flags = {"flag_me", "flag_a", "flag_b"};
        engine::SceneObject* tops = Place("Tops", *card, {40, 860}, {800, 120});
        for (int k = 0; k < 3; ++k) {
            engine::SceneObject* top = engine::Instantiate(RowTemplate("Top"), &tops->GetTransform());
            board->usersTop.emplace_back(top->GetComponent<Veltrasko::LeaderboardUser>());
        }
        Frame();
    }

    // The shown rows of the list from the top of the screen down.
    std::vector<const Veltrasko::LeaderboardUser*> ShownTopDown() const {
        std::vector<const Veltrasko::LeaderboardUser*> shown;
        engine::Transform& content = *board->content;
        for (int i = content.ChildCount() - 1; i >= 0; --i) {
            const engine::SceneObject& row = content.GetChild(i)->GetSceneObject();
            if (row.ActiveInHierarchy()) shown.push_back(row.GetComponent<Veltrasko::LeaderboardUser>());
        }
        return shown;
    }

    // Plays the rise to its end.
    void Rise() {
        Veltrasko::PublishLeaderboardAnimation();
        Frames(200);
    }

    Veltrasko::GameManager* game = nullptr;
    Veltrasko::LeaderboardController* board = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::Scrollbar* bar = nullptr;
    engine::SceneObject* card = nullptr;
    engine::SceneObject* viewport = nullptr;
};

}  // namespace leaderboard_test
