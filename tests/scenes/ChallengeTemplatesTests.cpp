// What a player sees of the challenges: the cards on the Challenge screen, the unlock and heart
// popups, and a challenge's level screen playing that challenge's own level.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeCatalog.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/game/GameController.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelProgressionSettings.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/HeartPopup.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "puzzle/LevelScreen.h"
#include "puzzle/content/LevelCatalog.h"
#include "puzzle/hud/LevelCanvas.h"
#include "scenes/ChallengeTemplates.h"
#include "scenes/HeartPopupTemplate.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PopupLayoutChecks.h"
#include "scenes/PuzzleScene.h"
#include "scenes/UiTheme.h"
#include "support/TapTargets.h"
#include "support/UiTestScene.h"
#include "ui/challenges/ChallengeController.h"
#include "ui/challenges/ChallengeItem.h"
#include "ui/challenges/ChallengeUnlockPopup.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"

using namespace Veltrasko;

namespace {

using scenes_test::Inside;
using scenes_test::Overlap;
using scenes_test::ReferenceRect;
using State = ChallengeState;

class AdsOn : public IRewardedAds {
public:
    bool RewardedEnabled() const override { return true; }
    void ShowRewarded(const std::string&, std::function<void(bool)> onClosed) override { onClosed(true); }
};

struct PageCase {
    const char* name;
    int levelIndex;             // zero-based
    std::vector<State> states;  // of the shipped challenges, in order
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

// The home menu with its Challenge screen built over the shipped challenges, turned to that screen.
class ChallengePageTest : public ui_test::UiTest, public testing::WithParamInterface<PageCase> {
protected:
    void Build(const PageCase& c) {
        const ChallengeCatalog catalog = ChallengeCatalog::Load(engine->Resources());
        ASSERT_TRUE(catalog.Ok()) << catalog.ErrorReport();
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->SetActive(false);
        managers->AddComponent<EventManager>();
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<LevelManager>();
        managers->AddComponent<CoinManager>();
        managers->AddComponent<HeartManager>();
        auto& popups = managers->AddComponent<PopupManager>();
        challenges = &managers->AddComponent<ChallengeManager>();
        std::vector<ChallengeModel> models = ChallengeManager::ModelsFrom(catalog);
        for (std::size_t i = 0; i < c.states.size() && i < models.size(); ++i) models[i].state = c.states[i];
        challenges->SetChallenges(models);
        challenges->challenge_unlock_showed = true;
        managers->SetActive(true);
        engine::Canvas& popupCanvas = MakeCanvas("Popups", 50);
        popups.Register("challenge_unlock",
                        ChallengeTemplates::MakeUnlockPopup(popupCanvas.GetSceneObject().GetTransform()));
        menu = HomeMenuTemplate::Build(nullptr, HomeMenuTemplate::Pages{ChallengeTemplates::Page(), {}, {}});
        Frame();
        menu.menuSystem->SetupSystem(c.levelIndex);
        Frames(10);
        menu.scrollSnap->GoToScreen(0);
        Frames(60);
        controller = dynamic_cast<ChallengeController*>(menu.ui->challengeController.Get());
    }
    // The page the list is on.
    engine::Rect Page() const { return ReferenceRect(*controller->GetSceneObject().ParentObject()->GetUiTransform()); }

    HomeMenu menu;
    ChallengeManager* challenges = nullptr;
    ChallengeController* controller = nullptr;
};

TEST_P(ChallengePageTest, EveryCardSitsInThePageBelowTheLastWithItsPiecesApartAndReadable) {
    Build(GetParam());
    ASSERT_NE(controller, nullptr) << "the page hands its list to the menu";
    ASSERT_EQ(controller->challengeItems.size(), challenges->challenges.size());
    const engine::Rect page = Page();
    float above = page.YMax();
    for (const engine::Handle<ChallengeItem>& handle : controller->challengeItems) {
        ChallengeItem& card = *handle.Get();
        SCOPED_TRACE("card " + std::to_string(card.orderNum));
        const engine::Rect rect = ReferenceRect(*card.GetSceneObject().GetUiTransform());
        EXPECT_GE(rect.XMin(), page.XMin());
        EXPECT_LE(rect.XMax(), page.XMax());
        EXPECT_LE(rect.YMax(), above + 0.5f) << "cards go down the list in order, apart";
        above = rect.YMin();
        // What it shows: texts and icons, each inside the card and clear of the others.
        std::vector<std::pair<std::string, engine::Rect>> pieces;
        for (const engine::Text* text : card.GetSceneObject().GetComponentsInChildren<engine::Text>()) {
            if (text->GetSceneObject().ActiveInHierarchy() && !text->text.empty())
                pieces.emplace_back(text->text, ReferenceRect(*text->GetUiTransform()));
        }
        for (const engine::Image* image : card.GetSceneObject().GetComponentsInChildren<engine::Image>()) {
            if (image->GetSceneObject().ActiveInHierarchy() && !image->sprite.empty())
                pieces.emplace_back(image->sprite, ReferenceRect(*image->GetUiTransform()));
        }
        const auto controls = scenes_test::ShownControls(card.GetSceneObject());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(Inside(pieces[i].second, rect)) << pieces[i].first;
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(Overlap(pieces[i].second, pieces[j].second))
                    << pieces[i].first << " on " << pieces[j].first;
            }
        }
        for (const engine::Control* control : controls) {
            EXPECT_TRUE(Inside(ReferenceRect(*control->GetUiTransform()), rect)) << control->GetSceneObject().name;
        }
        EXPECT_EQ(scenes_test::SpillingTexts(card.GetSceneObject()), std::vector<std::string>{});
    }
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
}

TEST_P(ChallengePageTest, LockedAndOnSaleCardsAreGreyBoughtOnesBlueAndOnlyLockedOnesHaveNoButton) {
    Build(GetParam());
    ASSERT_NE(controller, nullptr);
    for (const engine::Handle<ChallengeItem>& handle : controller->challengeItems) {
        const ChallengeItem& card = *handle.Get();
        const ChallengeModel& model = *card.Model();
        SCOPED_TRACE(std::string(ChallengeStateName(model.state)) + " card " + std::to_string(card.orderNum));
        EXPECT_EQ(card.background->GetColor(), model.IsEnabled() ? UiTheme::Sky() : UiTheme::Muted());
        const bool locked = !model.IsEnabled() && !model.ReachableAt(GetParam().levelIndex + 1);
        EXPECT_EQ(card.buttonAction->GetSceneObject().ActiveInHierarchy(), !locked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ChallengePageTest,
    testing::Values(PageCase{"EarlyOneOnSale", 3, {}},
                    PageCase{"LaterEveryLook", 10, {State::Completed, State::Failed, State::New, State::ReachLevel}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The popups ------------------------------------------------------------------------------

struct PopupCase {
    const char* name;
    std::function<Popup&(engine::Transform&, std::shared_ptr<AdsOn>)> build;
    int controls;
};

void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }

class ChallengePopupTest : public ui_test::UiTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(ChallengePopupTest, EveryControlSitsOnTheCardApartAFingerBigAndCaptionsFit) {
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<EventManager>();
    managers->AddComponent<UIAnimationManager>();
    managers->AddComponent<HeartManager>();
    auto& popups = managers->AddComponent<PopupManager>();
    engine::Transform& canvas = MakeCanvas("Popups", 50).GetSceneObject().GetTransform();
    Popup& popup = GetParam().build(canvas, std::make_shared<AdsOn>());
    popups.Register(GetParam().name, popup);
    Frame();
    popups.Show(GetParam().name);
    Frames(30);
    ASSERT_EQ(popup.state, Popup::State::Shown);
    const engine::Rect card = ReferenceRect(*popup.animContainer);
    EXPECT_TRUE(Inside(card, {0, 0, 1080, 1920}));
    const auto controls = scenes_test::ShownControls(popup.GetSceneObject());
    EXPECT_EQ(static_cast<int>(controls.size()), GetParam().controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const engine::Rect rect = ReferenceRect(*controls[i]->GetUiTransform());
        SCOPED_TRACE(controls[i]->GetSceneObject().name);
        EXPECT_TRUE(Inside(rect, card));
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(Overlap(rect, ReferenceRect(*controls[j]->GetUiTransform())));
        }
    }
    EXPECT_EQ(testing_support::SmallTapTargets(*engine, UiTheme::kMinTapTarget), std::vector<std::string>{});
    EXPECT_EQ(scenes_test::SpillingTexts(popup.GetSceneObject()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Templates, ChallengePopupTest,
                         testing::Values(PopupCase{"challenge_unlock",
                                                   [](engine::Transform& canvas, std::shared_ptr<AdsOn>) -> Popup& {
                                                       return ChallengeTemplates::MakeUnlockPopup(canvas);
                                                   },
                                                   2},
                                         PopupCase{"heart_get",
                                                   [](engine::Transform& canvas, std::shared_ptr<AdsOn> ads) -> Popup& {
                                                       return HeartPopupTemplate::Make(canvas, std::move(ads));
                                                   },
                                                   2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A challenge's level ---------------------------------------------------------------------

// The game scene's managers, the level progression over the shipped levels and the controller
// with the shipped challenges' level screens; nothing played yet.
class ChallengeLevelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto levelCatalog = std::make_shared<const LevelCatalog>(LevelCatalog::Load(engine->Resources()));
        auto challengeCatalog = std::make_shared<const ChallengeCatalog>(ChallengeCatalog::Load(engine->Resources()));
        ASSERT_TRUE(levelCatalog->Ok() && challengeCatalog->Ok());
        PuzzleScene::BuildManagers();
        PuzzleScene::BuildInputCanvas();
        engine::SceneObject* container = engine::SceneObject::Create("LevelContainer");
        engine::SceneObject* progress = engine::SceneObject::Create("Progress");
        progress->SetActive(false);
        progress->AddComponent<PopupManager>();
        challenges = &progress->AddComponent<ChallengeManager>();
        challenges->SetChallenges(ChallengeManager::ModelsFrom(*challengeCatalog));
        levels = &progress->AddComponent<LevelManager>();
        levels->SetLevels(LevelManager::ModelsFrom(*levelCatalog, LevelProgressionSettings::Instance()));
        controller = &progress->AddComponent<GameController>();
        controller->levelContainer = &container->GetTransform();
        controller->levelScreenTemplates = [levelCatalog](const std::string& layout) {
            const LevelLayout* found = levelCatalog->FindLayout(layout);
            return found ? LevelScreenTemplate::Make(*found) : engine::Template();
        };
        controller->challengeLevelScreenTemplates = ChallengeTemplates::LevelScreens(challengeCatalog);
        progress->SetActive(true);
        Frame();
    }
    LevelScreen* Play(int32_t challenge) {
        controller->ChallengePlayClicked(challenge);
        Frames(30);
        return controller->currentLevelScreen.Get();
    }
    ChallengeManager* challenges = nullptr;
    LevelManager* levels = nullptr;
    GameController* controller = nullptr;
};

TEST_F(ChallengeLevelTest, AChallengePlayedFirstOfAllBuildsItsOwnLevel) {
    ASSERT_EQ(levels->totalLevelIndex, 0);
    LevelScreen* screen = Play(1);
    ASSERT_NE(screen, nullptr);
    const LevelInfoPtr own = challenges->challenges[1].levelInfo;
    EXPECT_EQ(screen->levelInfo, own) << "played " << (screen->levelInfo ? screen->levelInfo->name : "nothing");
    EXPECT_EQ(screen->textLevel->text, "CHALLENGE 2");
    // Its counters are the challenge's targets, in the challenge's layout.
    const auto& targets = own->levelInfoData.front().stickmanData.targetColors;
    EXPECT_EQ(screen->levelCanvas->items.size(), std::set<StickmanColor>(targets.begin(), targets.end()).size());
    EXPECT_EQ(levels->currLevelType, LevelType::Challenge);
    EXPECT_EQ(levels->currSubLevelIndex, 0);
}

TEST_F(ChallengeLevelTest, ANormalLevelAfterAChallengePlaysTheProgressionsLevel) {
    Play(0);
    controller->ReturnToHome(false, LevelType::Challenge);
    Frame();
    controller->SetupGame(0, LevelType::Normal);
    Frames(30);
    LevelScreen* screen = controller->currentLevelScreen.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelInfo, levels->CurrentLevelInfo());
    EXPECT_NE(screen->levelInfo, challenges->challenges[0].levelInfo);
}

TEST_F(ChallengeLevelTest, NoSuchChallengeMakesNoScreen) {
    EXPECT_EQ(Play(9), nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "There is no challenge 9"));
}

}  // namespace
