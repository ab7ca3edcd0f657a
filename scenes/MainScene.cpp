#include "scenes/MainScene.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "flow/challenges/ChallengeCatalog.h"
#include "flow/challenges/ChallengeManager.h"
#include "flow/game/GameController.h"
#include "flow/game/SystemManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelProgressionSettings.h"
#include "flow/spinner/SpinnerManager.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/ElapsedTimeManager.h"
#include "flow/wallet/GameManager.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/HeartPopup.h"
#include "flow/wallet/WalletSettings.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/PopupManager.h"
#include "puzzle/content/LevelCatalog.h"
#include "scenes/ChallengeTemplates.h"
#include "scenes/HeartPopupTemplate.h"
#include "scenes/HomeMenuTemplate.h"
#include "scenes/LeaderboardTemplate.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/PuzzleScene.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/SettingsTemplates.h"
#include "scenes/SpinnerTemplates.h"
#include "scenes/StandInAdTemplates.h"
#include "scenes/TopBarTemplate.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "services/ads/RewardedAdRequests.h"
#include "services/ads/VtrAdsManager.h"
#include "services/ads/VtrAdsSettings.h"
#include "services/ads/standin/StandInAdNetworkHandler.h"
#include "services/ads/standin/StandInAdSettings.h"
#include "services/analytics/VtrAnalyticsManager.h"
#include "ui/challenges/ChallengeUnlockPopup.h"
#include "ui/menu/BottomStripClearance.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"
#include "ui/menu/TopBarPresence.h"
#include "ui/popups/CutSceneController.h"
#include "ui/popups/FeedbackPopup.h"
#include "ui/popups/LevelCompletedPopup.h"
#include "ui/popups/LevelFailedPopup.h"
#include "ui/popups/LevelQuitPopup.h"
#include "ui/settings/SettingsPopup.h"
#include "ui/spinner/SpinnerButton.h"
#include "ui/spinner/SpinnerNotEnough.h"
#include "ui/spinner/SpinnerPopup.h"
#include "ui/spinner/SpinnerPrizePopup.h"
#include "view/HudSprites.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;

// Drawing order of the scene's canvases; a level's own canvases sit between 0 and 40.
constexpr int kMenuOrder = 42;
constexpr int kTopBarOrder = 60;
constexpr int kCutSceneOrder = 45;
constexpr int kPopupOrder = 50;

SceneObject* Canvas(const std::string& name, int sortingOrder) {
    SceneObject* object = SceneObject::CreateUI(name);
    object->AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return object;
}

// The screen that covers the change from one level to the next, until the new level's camera is up.
void BuildCutScene(SceneObject& managers) {
    SceneObject* canvas = Canvas("CutSceneCanvas", kCutSceneOrder);
    engine::Transform* root = &canvas->GetTransform();
    UiBuilder::Panel(*UiBuilder::Fill("Sky", root), UiTheme::Sky(), 0);
    UiBuilder::Label(*UiBuilder::Element("Title", root, {0.5f, 0.5f}, {0, 0}, {1000, 160}), "POPLINE",
                     UiTheme::kTitleSize)
        .SetColor(UiTheme::OnAccent());
    auto& cutScene = managers.AddComponent<CutSceneController>();
    cutScene.cutSceneCanvas = canvas->GetComponent<engine::Canvas>();
    canvas->SetActive(false);
}

// The advertisement manager, built inactive so that its settings reach it before it starts; the
// rewarded requests every advertisement button goes through.
VtrAdsManager& BuildAds() {
    SceneObject* adsObject = SceneObject::Create("Ads");
    adsObject->SetActive(false);
    auto& ads = adsObject->AddComponent<VtrAdsManager>();
    VtrAdsSettings::Instance().ApplyTo(ads);
    // The "IronSource" network is our stand-in, which shows its advertisements as cards in the window.
    ads.ironSourceHandlerFactory = [appId = VtrAdsSettings::Instance().ironSourceConfig.AppId(),
                                    cards = StandInAdTemplates::Cards()] {
        return std::make_unique<StandInAdNetworkHandler>(StandInAdSettings::Instance(), appId, cards);
    };
    ads.sendAnalyticsEvent = [](const std::string& name, int32_t level) {
        if (VtrAnalyticsManager::Exists()) VtrAnalyticsManager::Instance()->sendEvent(name, level);
    };
    return ads;
}

// An interstitial waits for a moment between levels: the home menu or a result popup on screen.
std::function<bool()> BetweenLevels(const HomeMenu& menu, Popup& completed, Popup& failed) {
    return [root = engine::Handle<SceneObject>(menu.root), completed = engine::Handle<Popup>(&completed),
            failed = engine::Handle<Popup>(&failed)] {
        const auto shown = [](const engine::Handle<Popup>& popup) {
            return popup && popup->state == Popup::State::Shown && popup->GetSceneObject().ActiveInHierarchy();
        };
        return (root && root->ActiveInHierarchy()) || shown(completed) || shown(failed);
    };
}

}  // namespace

SceneObject* MainScene::Build(const Options& options) {
    return Build(std::make_shared<const LevelCatalog>(LevelCatalog::Load()), options);
}

SceneObject* MainScene::Build(std::shared_ptr<const LevelCatalog> catalog, const Options& options) {
    auto challengeCatalog = std::make_shared<const ChallengeCatalog>(ChallengeCatalog::Load());
    if (!challengeCatalog->Ok()) {
        engine::Log::Error("[MainScene] The challenges have faults:\n" + challengeCatalog->ErrorReport());
    }
    RegisterHudSprites();
    HomeMenuTemplate::RegisterSprites();
    TopBarTemplate::RegisterSprites();
    LeaderboardTemplate::RegisterSprites();
    ChallengeTemplates::RegisterSprites();
    SpinnerTemplates::RegisterSprites();

    // The event bus, the save and sound managers, the colours and the tutorial flags first: the
    // managers below register with them as they are created.
    SceneObject* managers = PuzzleScene::BuildManagers();
    managers->AddComponent<UIAnimationManager>();
    auto& popups = managers->AddComponent<PopupManager>();
    auto& system = managers->AddComponent<SystemManager>();
    system.MenuSystemActive = true;
    system.EveryTimeReturnToHome = false;
    PuzzleScene::BuildInputCanvas();
    VtrAdsManager& ads = BuildAds();
    auto rewardedAds = std::make_shared<RewardedAdRequests>(&ads);
    SceneObject* levelContainer = SceneObject::Create("LevelContainer");

    // The popups, on a canvas above everything but the top bar, which the completed popup's coins
    // fly to.
    SceneObject* popupCanvas = Canvas("PopupCanvas", kPopupOrder);
    engine::Transform& popupRoot = popupCanvas->GetTransform();
    LevelCompletedPopup& completed = ResultPopupTemplates::MakeLevelCompleted(popupRoot);
    LevelFailedPopup& failed = ResultPopupTemplates::MakeLevelFailed(popupRoot);
    LevelQuitPopup& quit = ResultPopupTemplates::MakeLevelQuit(popupRoot);
    popups.Register("level_completed", completed);
    popups.Register("level_failed", failed);
    popups.Register("level_quit", quit);
    popups.Register("feedback", ResultPopupTemplates::MakeFeedback(popupRoot));
    popups.Register("settings", SettingsTemplates::MakeSettingsPopup(popupRoot));
    popups.Register("challenge_unlock", ChallengeTemplates::MakeUnlockPopup(popupRoot));
    popups.Register("heart_get", HeartPopupTemplate::Make(popupRoot, rewardedAds));
    SpinnerPopup& spinnerPopup = SpinnerTemplates::MakeSpinner(popupRoot);
    spinnerPopup.rewardedAds = rewardedAds;
    popups.Register("spinner", spinnerPopup);
    popups.Register("spinnerPrize", SpinnerTemplates::MakeSpinnerPrize(popupRoot));
    popups.Register("spinnerNotEnough", SpinnerTemplates::MakeSpinnerNotEnough(popupRoot));
    completed.rewardedAds = rewardedAds.get();
    failed.rewardedAds = rewardedAds.get();
    completed.challengeRewardCoin = [](int32_t index) {
        return ChallengeManager::Exists() ? ChallengeManager::Instance()->GetRewardCoin(index) : 0;
    };
    BuildCutScene(*managers);

    // The prize wheel's manager sits with the timers it reads; its button is on the Home screen.
    SceneObject* wheel = SceneObject::Create("PrizeWheel");
    wheel->SetActive(false);
    auto& spinner = wheel->AddComponent<SpinnerManager>();
    HomeMenuTemplate::Pages screens;
    screens.challenge = ChallengeTemplates::Page(rewardedAds.get());
    screens.leaderboard = LeaderboardTemplate::Page();
    screens.homeExtras = [&spinner](SceneObject& page, HomeMenu&) {
        spinner.mainMenuButton = &SpinnerTemplates::MakeHomeButton(page);
    };
    HomeMenu menu = HomeMenuTemplate::Build(&Canvas("MenuCanvas", kMenuOrder)->GetTransform(), screens);
    // The bottom bar stands above the banner advertisement while it shows.
    menu.root->AddComponent<BottomStripClearance>();
    SceneObject* topBarCanvas = Canvas("TopBarCanvas", kTopBarOrder);
    const TopBar topBar = TopBarTemplate::Build(&topBarCanvas->GetTransform(), rewardedAds);
    ads.interstitialMomentOpen = BetweenLevels(menu, completed, failed);
    menu.ui->coinContainer = topBar.coinCounter->GetSceneObject().GetUiTransform();
    auto& presence = topBarCanvas->AddComponent<TopBarPresence>();
    presence.bar = topBar.root;
    presence.menu = menu.root;
    presence.popupIds = {"level_completed"};

    // The wallet is built inactive so that the settings reach each manager before it loads, and the
    // game manager finds the coin and heart managers when it hands them the saved balances.
    SceneObject* wallet = SceneObject::Create("Wallet");
    wallet->SetActive(false);
    auto& coins = wallet->AddComponent<CoinManager>();
    auto& hearts = wallet->AddComponent<HeartManager>();
    auto& timers = wallet->AddComponent<ElapsedTimeManager>();
    auto& game = wallet->AddComponent<GameManager>();
    game.developmentBuild = options.developmentBuild;
    WalletSettings::Instance().ApplyTo(&game, &hearts, &timers);
    topBar.WireTo(&coins, &hearts);

    // The progression and the controller that plays its levels; the level manager opens the home
    // menu when the scene starts.
    SceneObject* progress = SceneObject::Create("Progress");
    progress->SetActive(false);
    auto& levels = progress->AddComponent<LevelManager>();
    levels.SetLevels(LevelManager::ModelsFrom(*catalog, LevelProgressionSettings::Instance()));
    levels.levelProgressItemCount = LevelProgressionSettings::Instance().levelProgressItemCount;
    auto& challenges = progress->AddComponent<ChallengeManager>();
    challenges.SetChallenges(ChallengeManager::ModelsFrom(*challengeCatalog));
    auto& controller = progress->AddComponent<GameController>();
    controller.levelContainer = &levelContainer->GetTransform();
    controller.menuSystem = menu.menuSystem;
    controller.levelQuitPopupLevelTxt = quit.textLevel;
    controller.levelScreenTemplates = [catalog](const std::string& layoutName) {
        const LevelLayout* layout = catalog->FindLayout(layoutName);
        return layout ? LevelScreenTemplate::Make(*layout) : engine::Template();
    };
    controller.challengeLevelScreenTemplates = ChallengeTemplates::LevelScreens(challengeCatalog);
    levels.gameController = &controller;
    levels.reports = &managers->AddComponent<VtrAnalyticsManager>();
    game.gameController = &controller;
    // An earned keep-playing continue gives the lost level moves again.
    failed.keepPlaying = [player = engine::Handle<GameController>(&controller)] {
        return player && player->ContinueLevel(GameController::kContinueMoves);
    };

    wallet->SetActive(true);
    wheel->SetActive(true);
    progress->SetActive(true);
    ads.GetSceneObject().SetActive(true);
    return managers;
}

}  // namespace Veltrasko
