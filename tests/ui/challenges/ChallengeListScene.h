#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/game/GameEvents.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "support/UiTestScene.h"
#include "ui/challenges/ChallengeController.h"
#include "ui/challenges/ChallengeItem.h"
#include "ui/menu/MenuEvents.h"

namespace challenge_ui_test {

// Challenges each of one sub-level, reachable from level 3 + 2i, priced 100 (i+1) and paying 50
// more than their price.
inline std::vector<Veltrasko::ChallengeModel> Challenges(std::size_t count) {
    std::vector<Veltrasko::ChallengeModel> models;
    for (std::size_t i = 0; i < count; ++i) {
        Veltrasko::ChallengeModel model;
        const auto n = static_cast<int32_t>(i);
        model.levelReach = 3 + 2 * n;
        model.priceCount = 100 * (n + 1);
        model.rewardCount = 100 * (n + 1) + 50;
        model.levelScreen = "layout" + std::to_string(i);
        model.levelInfo = std::make_shared<Veltrasko::LevelInfo>();
        model.levelInfo->levelInfoData.emplace_back();
        models.push_back(model);
    }
    return models;
}

using Journal = std::vector<std::string>;
using Veltrasko::ChallengeState;

// A popup that writes its openings into the journal ("popup heart_get").
class JournalPopup : public Veltrasko::Popup {
public:
    Journal* journal = nullptr;
    std::string id;
    void OnShowing(const Veltrasko::PopupData& inData) override {
        Popup::OnShowing(inData);
        if (journal) journal->push_back("popup " + id);
    }
};

class FakeAds : public Veltrasko::IRewardedAds {
public:
    bool enabled = false;
    bool RewardedEnabled() const override { return enabled; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onClosed) override { onClosed(false); }
};

// The pieces of a card a test looks at, named as the card names them.
inline engine::SceneObject* Container(engine::SceneObject& parent, const std::string& name,
                                      engine::Handle<engine::Text>* text = nullptr) {
    engine::SceneObject* object = engine::SceneObject::CreateUI(name, &parent.GetTransform());
    if (text)
        *text = &engine::SceneObject::CreateUI(name + "Text", &object->GetTransform())->AddComponent<engine::Text>();
    return object;
}

// A card with every widget the item fills, and a button.
inline engine::Template CardTemplate() {
    return engine::Template(
        "Card",
        [](engine::SceneObject& root) {
            root.GetUiTransform()->SetSizeDelta({900, 300});
            auto& item = root.AddComponent<Veltrasko::ChallengeItem>();
            item.background = &root.AddComponent<engine::Image>();
            item.bgGray = engine::Color::FromHex(0x808080FF);
            item.bgBlue = engine::Color::FromHex(0x0000FFFF);
            item.disableContainer = Container(root, "Disable");
            item.reachLevelContainer = Container(*item.disableContainer, "ReachLevel", &item.reachLevelText);
            item.enableContainer = Container(root, "Enable");
            item.infoContainer = Container(*item.enableContainer, "Info", &item.infoText);
            item.rewardContainer = Container(*item.enableContainer, "Reward", &item.rewardText);
            item.bestInfoContainer = Container(*item.enableContainer, "BestInfo", &item.bestInfoText);
            item.newContainer = Container(*item.enableContainer, "New");
            item.iconMain = &engine::SceneObject::CreateUI("Icon", &item.enableContainer->GetTransform())
                                 ->AddComponent<engine::Image>();
            item.orderText =
                &engine::SceneObject::CreateUI("Order", &root.GetTransform())->AddComponent<engine::Text>();
            engine::SceneObject* button = ui_test::UiTest::Place("Button", root, {600, 75}, {250, 150});
            button->AddComponent<engine::Image>();
            item.buttonAction = &button->AddComponent<engine::Button>();
            item.newChallengeContainer = Container(*button, "Price", &item.newChallengeText);
            item.replayContainer = Container(*button, "Replay");
            item.playText =
                &engine::SceneObject::CreateUI("Play", &button->GetTransform())->AddComponent<engine::Text>();
        },
        true);
}

// A challenge list over the managers it uses: the bus, the coins and hearts, the popups with a
// journaling "heart_get" and "challenge_unlock", and a challenge manager of `count` challenges.
// The journal also hears CHALLENGE_PLAY_CLICKED and the badge.
class ChallengeListTest : public ui_test::UiTest {
protected:
    // With `saving`, a save manager first, which the challenge manager registers with.
    void Build(std::size_t count, const std::vector<ChallengeState>& states = {}, bool saving = false) {
        canvas = &MakeCanvas("Canvas");
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        if (saving) managers->AddComponent<Veltrasko::SaveManager>();
        managers->AddComponent<Veltrasko::EventManager>();
        managers->AddComponent<Veltrasko::UIAnimationManager>();
        coins = &managers->AddComponent<Veltrasko::CoinManager>();
        hearts = &managers->AddComponent<Veltrasko::HeartManager>();
        popups = &managers->AddComponent<Veltrasko::PopupManager>();
        challenges = &managers->AddComponent<Veltrasko::ChallengeManager>();
        auto models = Challenges(count);
        for (std::size_t i = 0; i < states.size() && i < models.size(); ++i) models[i].state = states[i];
        challenges->SetChallenges(models);
        for (const char* id : {"heart_get", "challenge_unlock"}) {
            engine::SceneObject* object = engine::SceneObject::CreateUI(id, &canvas->GetSceneObject().GetTransform());
            auto& popup = object->AddComponent<JournalPopup>();
            popup.animDuration = 0.0f;
            popup.journal = &journal;
            popup.id = id;
            popups->Register(id, popup);
        }
        managers->SetActive(true);

        engine::SceneObject* list = engine::SceneObject::CreateUI("List", &canvas->GetSceneObject().GetTransform());
        content = engine::SceneObject::CreateUI("Content", &list->GetTransform());
        controller = &list->AddComponent<Veltrasko::ChallengeController>();
        controller->content = &content->GetTransform();
        controller->challengeItem = CardTemplate();
        controller->rewardedAds = &ads;
        listening.Add(Veltrasko::OnChallengePlayClicked(
            nullptr, [this](int32_t index) { journal.push_back("play " + std::to_string(index)); }));
        listening.Add(Veltrasko::OnBottombarNotificationCount(nullptr, [this](const std::string& screen, int n) {
            journal.push_back("badge " + screen + " " + std::to_string(n));
        }));
        Frame();
    }
    // The cards for the zero-based total level index, after the frame that counts them.
    void Create(int32_t levelIndex) {
        controller->CreateChallenges(levelIndex);
        Frame();
    }
    Veltrasko::ChallengeItem& Card(std::size_t i) { return *controller->challengeItems.at(i).Get(); }
    void Press(std::size_t i) { Card(i).buttonAction->onClick.Invoke(); }
    void SetCoins(int n) {
        coins->AddCoin(n - coins->GetCoinCount());
        coins->SetCoinText(n);
    }
    void SetHearts(int n) { hearts->AddHeart(n - hearts->GetHeartCount()); }
    // The starts and the heart popups, in order.
    std::vector<std::string> Plays() const {
        std::vector<std::string> found;
        for (const std::string& line : journal)
            if (line.rfind("play ", 0) == 0 || line == "popup heart_get") found.push_back(line);
        return found;
    }

    engine::Canvas* canvas = nullptr;
    engine::SceneObject* content = nullptr;
    Veltrasko::CoinManager* coins = nullptr;
    Veltrasko::HeartManager* hearts = nullptr;
    Veltrasko::PopupManager* popups = nullptr;
    Veltrasko::ChallengeManager* challenges = nullptr;
    Veltrasko::ChallengeController* controller = nullptr;
    FakeAds ads;
};

}  // namespace challenge_ui_test
