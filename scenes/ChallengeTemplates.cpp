#include "scenes/ChallengeTemplates.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteSquare.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "flow/challenges/ChallengeCatalog.h"
#include "flow/challenges/ChallengeLevelSource.h"
#include "flow/challenges/ChallengeManager.h"
#include "puzzle/LevelScreen.h"
#include "scenes/LevelScreenTemplate.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/challenges/ChallengeController.h"
#include "ui/challenges/ChallengeItem.h"
#include "ui/challenges/ChallengeUnlockPopup.h"
#include "ui/menu/MenuSystemUIController.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;
using engine::TextAlignment;

constexpr float kHeadingHeight = 120.0f;
// The card's columns, from its left edge: the order disc, the texts, the state icon, the button.
constexpr float kDiscLeft = 30.0f;
constexpr float kDiscSize = 140.0f;
constexpr float kTextLeft = 200.0f;
constexpr float kTextWidth = 380.0f;
constexpr float kIconSize = 80.0f;
constexpr float kButtonRight = 30.0f;

engine::Text& Caption(SceneObject& parent, const std::string& name, const std::string& text, int size, glm::vec2 anchor,
                      glm::vec2 offset, glm::vec2 box, const engine::Color& color,
                      TextAlignment alignment = TextAlignment::Left) {
    SceneObject* element = UiBuilder::Element(name, &parent.GetTransform(), anchor, offset, box);
    engine::Text& label = UiBuilder::Label(*element, text, size, alignment);
    label.SetColor(color);
    return label;
}

// A container laid over the whole card; what it holds is placed in card coordinates.
SceneObject& Layer(SceneObject& card, const std::string& name) { return *UiBuilder::Fill(name, &card.GetTransform()); }

// ---- Sprites ----------------------------------------------------------------------------------

void DrawCross(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    list.Polyline({b.At(0.2f, 0.2f), b.At(0.8f, 0.8f)}, 0.17f * b.Side(), tint, depth);
    list.Polyline({b.At(0.2f, 0.8f), b.At(0.8f, 0.2f)}, 0.17f * b.Side(), tint, depth);
}

void DrawStar(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = 1.5707964f + static_cast<float>(i) * 0.62831855f;
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        points.push_back(b.At(0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)));
    }
    list.Polygon(std::move(points), tint, depth);
}

// ---- The card ---------------------------------------------------------------------------------

void BuildCard(SceneObject& root) {
    root.GetUiTransform()->SetSizeDelta({ChallengeTemplates::kCardWidth, ChallengeTemplates::kCardHeight});
    auto& size = root.AddComponent<engine::LayoutSize>();
    size.minHeight = size.preferredHeight = ChallengeTemplates::kCardHeight;
    engine::Image& background = UiBuilder::Panel(root, UiTheme::Muted(), UiTheme::kPanelRadius);
    auto& item = root.AddComponent<ChallengeItem>();
    item.background = &background;
    item.bgGray = UiTheme::Muted();
    item.bgBlue = UiTheme::Sky();
    item.iconNew = "challenge_new";
    item.iconCompleted = "menu_check";
    item.iconFailed = "challenge_failed";

    // Always there: the number in its disc and the title.
    SceneObject* disc =
        UiBuilder::Element("OrderDisc", &root.GetTransform(), UiBuilder::kLeft, {kDiscLeft, 0}, {kDiscSize, kDiscSize});
    UiBuilder::Panel(*disc, UiTheme::Paper(), kDiscSize * 0.5f);
    item.orderText = &UiBuilder::Label(*UiBuilder::Fill("Order", &disc->GetTransform()), "1", UiTheme::kHeadingSize);
    item.orderText->SetColor(UiTheme::Ink());
    Caption(root, "Title", "CHALLENGE", UiTheme::kBodySize, UiBuilder::kTopLeft, {kTextLeft, -40}, {kTextWidth, 60},
            UiTheme::Ink());

    // Locked or on sale.
    SceneObject& disabled = Layer(root, "DisableContainer");
    item.disableContainer = &disabled;
    SceneObject& reach = Layer(disabled, "ReachLevelContainer");
    item.reachLevelContainer = &reach;
    Caption(reach, "ReachCaption", "REACH LEVEL", UiTheme::kCaptionSize, UiBuilder::kTopLeft, {kTextLeft, -125},
            {250, 50}, UiTheme::Ink());
    item.reachLevelText = &Caption(reach, "ReachLevel", "1", UiTheme::kBodySize, UiBuilder::kTopLeft,
                                   {kTextLeft + 285, -120}, {110, 60}, UiTheme::Ink());
    UiBuilder::Icon(reach, "LockIcon", "menu_lock", 110, UiTheme::Locked(), UiBuilder::kRight,
                    {-kButtonRight - (ChallengeTemplates::kButtonWidth - 110) * 0.5f, 0});

    // Bought.
    SceneObject& enabled = Layer(root, "EnableContainer");
    item.enableContainer = &enabled;
    item.iconMain = &UiBuilder::Icon(enabled, "IconMain", "challenge_new", kIconSize, UiTheme::Ink(), UiBuilder::kRight,
                                     {-kButtonRight - ChallengeTemplates::kButtonWidth - 30, 0});
    SceneObject& info = Layer(enabled, "InfoContainer");
    item.infoContainer = &info;
    item.infoText = &Caption(info, "Info", "", UiTheme::kCaptionSize, UiBuilder::kTopLeft, {kTextLeft, -125}, {150, 50},
                             UiTheme::Heart());
    item.failedInfoColor = UiTheme::Heart();
    item.bestInfoColor = UiTheme::AccentDark();
    SceneObject& reward = Layer(enabled, "RewardContainer");
    item.rewardContainer = &reward;
    UiBuilder::Icon(reward, "Coin", "topbar_coin", 56, UiTheme::Gold(), UiBuilder::kTopLeft, {kTextLeft + 170, -122});
    item.rewardText = &Caption(reward, "Reward", "0", UiTheme::kBodySize, UiBuilder::kTopLeft, {kTextLeft + 236, -120},
                               {100, 60}, UiTheme::Ink());
    SceneObject& best = Layer(enabled, "BestInfoContainer");
    item.bestInfoContainer = &best;
    item.bestInfoText = &Caption(best, "BestInfo", "", UiTheme::kCaptionSize, UiBuilder::kTopLeft, {kTextLeft, -195},
                                 {kTextWidth, 50}, UiTheme::Ink());
    SceneObject& fresh = Layer(enabled, "NewContainer");
    item.newContainer = &fresh;
    SceneObject* tag =
        UiBuilder::Element("NewTag", &fresh.GetTransform(), UiBuilder::kTopRight, {-kButtonRight, -14}, {130, 56});
    UiBuilder::Panel(*tag, UiTheme::Heart(), 28);
    UiBuilder::Label(*UiBuilder::Fill("Caption", &tag->GetTransform()), "NEW", UiTheme::kCaptionSize)
        .SetColor(UiTheme::OnAccent());

    // The one button: buy, play or replay, its caption by state.
    SceneObject* buttonObject =
        UiBuilder::Element("ButtonAction", &root.GetTransform(), UiBuilder::kRight, {-kButtonRight, 0},
                           {ChallengeTemplates::kButtonWidth, ChallengeTemplates::kButtonHeight});
    engine::Button& button = UiBuilder::Button(*buttonObject, "", {}, UiTheme::Accent());
    item.buttonAction = &button;
    // On sale, the button carries the price.
    SceneObject* price = UiBuilder::Fill("NewChallengeContainer", &buttonObject->GetTransform());
    item.newChallengeContainer = price;
    UiBuilder::Icon(*price, "Coin", "topbar_coin", 60, UiTheme::Gold(), UiBuilder::kLeft, {36, 0});
    item.newChallengeText = &Caption(*price, "Price", "0", UiTheme::kButtonSize, UiBuilder::kLeft, {110, 0}, {140, 80},
                                     UiTheme::OnAccent());
    item.playText =
        &UiBuilder::Label(*UiBuilder::Fill("PlayText", &buttonObject->GetTransform()), "PLAY", UiTheme::kButtonSize);
    item.playText->SetColor(UiTheme::OnAccent());
    SceneObject* replay = UiBuilder::Fill("ReplayContainer", &buttonObject->GetTransform());
    item.replayContainer = replay;
    Caption(*replay, "Replay", "REPLAY", UiTheme::kCaptionSize, UiBuilder::kLeft, {24, 0}, {140, 60},
            UiTheme::OnAccent());
    UiBuilder::Icon(*replay, "Heart", "topbar_heart", 50, UiTheme::Heart(), UiBuilder::kLeft, {170, 0});
    Caption(*replay, "Cost", std::to_string(ChallengeItem::kReplayHeartCost), UiTheme::kCaptionSize, UiBuilder::kLeft,
            {226, 0}, {40, 60}, UiTheme::OnAccent());
}

}  // namespace

engine::Template ChallengeTemplates::CardTemplate() { return engine::Template("ChallengeItem", BuildCard, true); }

ChallengeController& ChallengeTemplates::BuildPage(SceneObject& page, IRewardedAds* rewardedAds) {
    engine::Transform* at = &page.GetTransform();
    Caption(page, "Heading", "CHALLENGES", UiTheme::kHeadingSize, UiBuilder::kTop, {0, -20}, {900, kHeadingHeight - 20},
            UiTheme::Ink(), TextAlignment::Center);

    // The cards scroll in a column under the heading, on a light sheet that sets the blue of a
    // bought card apart from the sky, with a thin bar at the right edge.
    SceneObject* list = UiBuilder::Fill("ChallengeList", at, 40, 20, 40, kHeadingHeight + 10);
    engine::Image& sheet = UiBuilder::Panel(*list, UiTheme::Paper().WithAlpha(0.7f), UiTheme::kPanelRadius);
    sheet.hitTarget = true;
    SceneObject* viewport = UiBuilder::Fill("Viewport", &list->GetTransform(), 0, 0, 0, 0);
    viewport->AddComponent<engine::RectClip>();
    SceneObject* content = SceneObject::CreateUI("Content", &viewport->GetTransform());
    engine::UiTransform* contentRect = content->GetUiTransform();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 0});
    auto& column = content->AddComponent<engine::ColumnLayout>();
    column.padding = {0, 0, 20, 20};
    column.spacing = kCardSpacing;
    column.childAlignment = TextAlignment::Top;
    column.childControlWidth = false;
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    column.fitContentHeight = true;

    // The bar runs the list's height at the page's right edge.
    SceneObject* barObject = SceneObject::CreateUI("Scrollbar", at);
    engine::UiTransform* barRect = barObject->GetUiTransform();
    barRect->SetAnchors({1, 0}, {1, 1});
    barRect->SetPivot({1, 0.5f});
    barRect->SetSizeDelta({16, -(kHeadingHeight + 10 + 20)});
    barRect->SetAnchoredPosition({-8, (20 - (kHeadingHeight + 10)) * 0.5f});
    UiBuilder::Panel(*barObject, UiTheme::Muted().WithAlpha(0.5f), 8).hitTarget = true;
    SceneObject* slideArea = UiBuilder::Fill("SlidingArea", &barObject->GetTransform());
    SceneObject* handle = UiBuilder::Fill("Handle", &slideArea->GetTransform());
    UiBuilder::Panel(*handle, UiTheme::Locked(), 8);
    auto& scrollbar = barObject->AddComponent<engine::Scrollbar>();
    scrollbar.handleRect = handle->GetUiTransform();

    auto& scroll = list->AddComponent<engine::ScrollView>();
    scroll.content = contentRect;
    scroll.viewport = viewport->GetUiTransform();
    scroll.horizontal = false;
    scroll.verticalScrollbar = &scrollbar;

    auto& controller = list->AddComponent<ChallengeController>();
    controller.scrollbar = &scrollbar;
    controller.content = &content->GetTransform();
    controller.challengeItem = CardTemplate();
    controller.rewardedAds = rewardedAds;
    return controller;
}

HomeMenuTemplate::PageBuilder ChallengeTemplates::Page(IRewardedAds* rewardedAds) {
    return [rewardedAds](SceneObject& page, HomeMenu& menu) {
        ChallengeController& controller = BuildPage(page, rewardedAds);
        if (menu.ui) menu.ui->challengeController = &controller;
    };
}

ChallengeUnlockPopup& ChallengeTemplates::MakeUnlockPopup(engine::Transform& canvas) {
    ResultPopupTemplates::Frame frame =
        ResultPopupTemplates::MakeFrame(canvas, "ChallengeUnlockPopup", 960, "NEW CHALLENGE!", UiTheme::Gold());
    SceneObject& card = *frame.card;
    SceneObject* badge = UiBuilder::Element("Badge", &card.GetTransform(), UiBuilder::kTop, {0, -150}, {220, 220});
    UiBuilder::Panel(*badge, UiTheme::Sky(), 110);
    UiBuilder::Icon(*badge, "Trophy", "menu_challenge", 140, UiTheme::Ink());
    SceneObject* message = UiBuilder::Element("Message", &card.GetTransform(), UiBuilder::kTop, {0, -390},
                                              {ResultPopupTemplates::kCardWidth - 100, 160});
    engine::Text& text =
        UiBuilder::Label(*message, "A challenge is open.\nBeat it for a big reward!", UiTheme::kBodySize);
    text.SetColor(UiTheme::Ink());
    text.wrap = true;
    engine::Button& action = ResultPopupTemplates::CardButton(card, "ButtonAction", "SHOW ME", 230, UiTheme::Accent());
    engine::Button& noThanks =
        ResultPopupTemplates::CardButton(card, "ButtonNoThanks", "NO THANKS", 50, UiTheme::Locked());

    auto& popup = frame.popup->AddComponent<ChallengeUnlockPopup>();
    ResultPopupTemplates::PopIn(popup, card);
    popup.buttonAction = &action;
    popup.buttonNoThanks = &noThanks;
    return popup;
}

std::function<engine::Template(int32_t)> ChallengeTemplates::LevelScreens(
    std::shared_ptr<const ChallengeCatalog> catalog) {
    return [catalog](int32_t index) -> engine::Template {
        const ChallengeManager* manager = ChallengeManager::Exists() ? ChallengeManager::Instance() : nullptr;
        if (!manager || !manager->GetChallenge(index)) {
            engine::Log::Error("There is no challenge " + std::to_string(index) + " to build a level screen for");
            return {};
        }
        const std::string layoutName = manager->GetLevelScreen(index);
        const LevelLayout* layout = catalog ? catalog->FindLayout(layoutName) : nullptr;
        if (!layout) {
            engine::Log::Error("Challenge " + std::to_string(index) + " names the layout \"" + layoutName +
                               "\", which was not loaded");
            return {};
        }
        engine::Template screen = LevelScreenTemplate::Make(*layout);
        return engine::Template("ChallengeScreen " + std::to_string(index), [screen, index](SceneObject& root) {
            // First on the root, so it starts before the LevelScreen and is the one it reads.
            auto& source = root.AddComponent<ChallengeLevelSource>();
            source.challengeIndex = index;
            screen.Build(root);
            if (auto* levelScreen = root.GetComponent<LevelScreen>()) levelScreen->levelSource = &source;
        });
    };
}

void ChallengeTemplates::RegisterSprites(engine::SpriteRegistry& registry) {
    registry.Register("challenge_failed", DrawCross);
    registry.Register("challenge_new", DrawStar);
}

void ChallengeTemplates::RegisterSprites() { RegisterSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
