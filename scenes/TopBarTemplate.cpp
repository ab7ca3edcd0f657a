#include "scenes/TopBarTemplate.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteSquare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/wallet/CoinContainer.h"
#include "flow/wallet/CoinManager.h"
#include "flow/wallet/HeartContainer.h"
#include "flow/wallet/HeartManager.h"
#include "flow/wallet/IRewardedAds.h"
#include "framework/GameConstants.h"
#include "framework/popups/ButtonPopup.h"
#include "scenes/CoinSprite.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;
using engine::TextAlignment;

constexpr float kPillHeight = 144.0f;
constexpr float kIconSize = 120.0f;

void DrawHeart(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    const float s = q.Side();
    const engine::Color red = UiTheme::Heart().Times(tint);
    list.Circle(q.At(0.3f, 0.64f), 0.23f * s, red, depth);
    list.Circle(q.At(0.7f, 0.64f), 0.23f * s, red, depth);
    list.Polygon({q.At(0.085f, 0.56f), q.At(0.915f, 0.56f), q.At(0.5f, 0.1f)}, red, depth);
    list.Circle(q.At(0.3f, 0.7f), 0.07f * s, engine::Color(1, 1, 1, 0.55f).Times(tint), depth);
}

void DrawPlus(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    const glm::vec2 c = q.Centre();
    const float r = q.Side() * 0.5f;
    list.Circle(c, r, UiTheme::Accent().Times(tint), depth);
    const engine::Color white = engine::Color::White().Times(tint);
    list.Rect({c.x - r * 0.55f, c.y - r * 0.13f, r * 1.1f, r * 0.26f}, white, depth, r * 0.1f);
    list.Rect({c.x - r * 0.13f, c.y - r * 0.55f, r * 0.26f, r * 1.1f}, white, depth, r * 0.1f);
}

// A rounded counter plate with an icon sitting over its left end.
SceneObject& Pill(engine::Transform* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                  float width) {
    SceneObject* pill = UiBuilder::Element(name, parent, anchor, position, {width, kPillHeight});
    UiBuilder::Panel(*pill, UiTheme::Paper(), kPillHeight * 0.5f);
    return *pill;
}

}  // namespace

void TopBar::WireTo(CoinManager* coins, HeartManager* hearts) const {
    if (coins) {
        coins->coinTemplate = coinTemplate;
        coins->topbarContainer = root ? &root->GetTransform() : nullptr;
        coins->coinContainer = coinCounter;
        coins->coinImg = coinImg;
        coins->coinCountTxt = coinCountTxt;
    }
    if (hearts) {
        hearts->textHeart = textHeart;
        hearts->textTimeRemaining = textTimeRemaining;
        hearts->timeRemainingBar = timeRemainingBar;
    }
}

TopBar TopBarTemplate::Build(engine::Transform* parent, std::shared_ptr<IRewardedAds> rewardedAds) {
    TopBar bar;
    if (!parent) {
        SceneObject* canvas = engine::SceneObject::CreateUI("TopBarCanvas");
        canvas->AddComponent<engine::Canvas>().sortingOrder = 10;
        parent = &canvas->GetTransform();
    }
    SceneObject* root = UiBuilder::Element("TopBar", parent, {0.5f, 1.0f}, {0, 0}, {0, kHeight});
    root->GetUiTransform()->SetAnchors({0, 1}, {1, 1});
    // Built inactive, as a template is, so that every component's OnCreate sees the finished tree.
    root->SetActive(false);
    bar.root = root;
    engine::Transform* at = &root->GetTransform();

    // Coins, on the left.
    SceneObject& coins = Pill(at, "Coins", {0, 1}, {40, -28}, 340);
    engine::Image& coinIcon =
        UiBuilder::Icon(coins, "CoinIcon", "topbar_coin", kIconSize, engine::Color::White(), {0, 0.5f}, {12, 0});
    engine::Text& coinText = UiBuilder::Label(*UiBuilder::Fill("Count", &coins.GetTransform(), 150, 0, 36, 0), "0",
                                              UiTheme::kHeadingSize, TextAlignment::Right);
    coinText.SetColor(UiTheme::Ink());
    auto& coinContainer = coins.AddComponent<CoinContainer>();
    coinContainer.textCoin = &coinText;
    bar.coinContainer = &coinContainer;
    bar.coinCounter = &coins.GetTransform();
    bar.coinImg = &coinIcon.GetSceneObject().GetTransform();
    bar.coinCountTxt = &coinText;
    bar.coinTemplate = engine::Template(
        "FlyingCoin",
        [](SceneObject& coin) {
            coin.GetUiTransform()->SetSizeDelta({90, 90});
            auto& image = coin.AddComponent<engine::Image>();
            image.sprite = "topbar_coin";
            image.hitTarget = false;
        },
        true);

    // Hearts, on the right: the countdown slides out from under the plate while hearts refill.
    SceneObject* hearts = UiBuilder::Element("Hearts", at, {1, 1}, {-40, -28}, {340, kPillHeight});
    SceneObject* timeBar = UiBuilder::Element("TimeRemaining", &hearts->GetTransform(), {0.5f, 0}, {0, 0}, {250, 62});
    UiBuilder::Panel(*timeBar, UiTheme::Ink(), 24);
    engine::Text& timeText = UiBuilder::Label(*UiBuilder::Fill("Time", &timeBar->GetTransform(), 0, 0, 0, 6), "",
                                              UiTheme::kCaptionSize, TextAlignment::Bottom);
    timeText.SetColor(UiTheme::OnAccent());
    bar.timeRemainingBar = timeBar->GetUiTransform();
    bar.textTimeRemaining = &timeText;
    SceneObject* plate = UiBuilder::Fill("Plate", &hearts->GetTransform());
    UiBuilder::Panel(*plate, UiTheme::Paper(), kPillHeight * 0.5f);
    UiBuilder::Icon(*plate, "HeartIcon", "topbar_heart", kIconSize, engine::Color::White(), {0, 0.5f}, {12, 0});
    engine::Text& heartText =
        UiBuilder::Label(*UiBuilder::Fill("Count", &plate->GetTransform(), 150, 0, 110, 0), "5", UiTheme::kHeadingSize);
    heartText.SetColor(UiTheme::Ink());
    bar.textHeart = &heartText;
    engine::Image& plus =
        UiBuilder::Icon(*plate, "Plus", "topbar_plus", 76, engine::Color::White(), {1, 0.5f}, {-24, 0});
    // The whole plate opens the heart popup, when rewarded advertisements can grant one.
    SceneObject* open = UiBuilder::Fill("GetHearts", &plate->GetTransform());
    auto& openImage = open->AddComponent<engine::Image>();
    openImage.SetColor(engine::Color::Clear());
    auto& openButton = open->AddComponent<engine::Button>();
    open->AddComponent<ButtonPopup>().popupName = PopupId::heart_get;
    bar.heartButton = &openButton;
    auto& heartContainer = plate->AddComponent<HeartContainer>();
    heartContainer.btnHeartPopup = &openButton;
    heartContainer.iconPlus = &plus;
    heartContainer.rewardedAds = std::move(rewardedAds);
    bar.heartContainer = &heartContainer;
    root->SetActive(true);
    return bar;
}

void TopBarTemplate::RegisterSprites(engine::SpriteRegistry& registry) {
    registry.Register("topbar_coin", CoinSprite::Draw);
    registry.Register("topbar_heart", DrawHeart);
    registry.Register("topbar_plus", DrawPlus);
}

void TopBarTemplate::RegisterSprites() { RegisterSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
