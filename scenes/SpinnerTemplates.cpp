#include "scenes/SpinnerTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteSquare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/CoinSprite.h"
#include "scenes/ResultPopupTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/spinner/SpinnerButton.h"
#include "ui/spinner/SpinnerNotEnough.h"
#include "ui/spinner/SpinnerPopup.h"
#include "ui/spinner/SpinnerPrize.h"
#include "ui/spinner/SpinnerPrizePopup.h"
#include "ui/spinner/SpinnerWheel.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;

// ---- Sprites ----------------------------------------------------------------------------------

void DrawDiamond(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    // A cut gem: a flat crown over a pointed pavilion, lit from the upper left.
    list.Polygon({q.At(0.08f, 0.62f), q.At(0.28f, 0.86f), q.At(0.72f, 0.86f), q.At(0.92f, 0.62f), q.At(0.5f, 0.08f)},
                 engine::Color::FromHex(0x2E9CCAFF).Times(tint), depth);
    list.Polygon({q.At(0.08f, 0.62f), q.At(0.28f, 0.86f), q.At(0.5f, 0.62f)},
                 engine::Color::FromHex(0x9BE3FFFF).Times(tint), depth);
    list.Polygon({q.At(0.5f, 0.62f), q.At(0.72f, 0.86f), q.At(0.92f, 0.62f)},
                 engine::Color::FromHex(0x5CC8F0FF).Times(tint), depth);
    list.Polygon({q.At(0.08f, 0.62f), q.At(0.5f, 0.62f), q.At(0.5f, 0.08f)},
                 engine::Color::FromHex(0x63D1F7FF).Times(tint), depth);
}

void DrawClose(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    list.Line(q.At(0.22f, 0.22f), q.At(0.78f, 0.78f), q.Side() * 0.14f, tint, depth);
    list.Line(q.At(0.22f, 0.78f), q.At(0.78f, 0.22f), q.Side() * 0.14f, tint, depth);
}

void DrawAd(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    list.Rect(q.Box(0.06f, 0.2f, 0.88f, 0.6f), tint, depth, q.Side() * 0.12f);
    list.Polygon({q.At(0.4f, 0.34f), q.At(0.4f, 0.66f), q.At(0.66f, 0.5f)},
                 UiTheme::Gold().Times(engine::Color(1, 1, 1, tint.a)), depth);
}

// ---- Pieces -----------------------------------------------------------------------------------

// A spin button: an icon on the left, the caption beside it.
engine::Button& SpinButton(SceneObject& card, const std::string& name, const std::string& caption, float bottom,
                           const engine::Color& color, const std::string& icon) {
    engine::Button& button = ResultPopupTemplates::CardButton(card, name, caption, bottom, color);
    SceneObject& element = button.GetSceneObject();
    if (!icon.empty()) {
        UiBuilder::Icon(element, "Icon", icon, 96, engine::Color::White(), {0, 0.5f}, {56, 0});
        if (engine::Text* text = ResultPopupTemplates::CaptionOf(button)) {
            engine::UiTransform* rect = text->GetUiTransform();
            rect->SetAnchors({0, 0}, {1, 1});
            // The caption keeps clear of the icon: it is centred in what the icon leaves.
            rect->SetSizeDelta({-176, 0});
            rect->SetAnchoredPosition({76, 0});
        }
    }
    return button;
}

SpinnerWheel& Wheel(SceneObject& element) {
    auto& wheel = element.AddComponent<SpinnerWheel>();
    wheel.slotColors = SpinnerTemplates::SlotColors();
    wheel.rimColor = UiTheme::Ink();
    wheel.hubColor = UiTheme::Paper();
    wheel.pointerColor = UiTheme::Heart();
    return wheel;
}

}  // namespace

std::vector<engine::Color> SpinnerTemplates::SlotColors() {
    // No red: the pointer is red, and stands out against every slice.
    return {UiTheme::Accent(),
            UiTheme::Gold(),
            engine::Color::FromHex(0x4A90D9FF),
            engine::Color::FromHex(0x2EC4B6FF),
            engine::Color::FromHex(0x8E6BD6FF),
            engine::Color::FromHex(0xF28C38FF)};
}

SpinnerPopup& SpinnerTemplates::MakeSpinner(engine::Transform& canvas) {
    ResultPopupTemplates::Frame frame =
        ResultPopupTemplates::MakeFrame(canvas, "SpinnerPopup", kCardHeight, "PRIZE WHEEL", UiTheme::Gold());
    SceneObject& card = *frame.card;
    engine::Transform* at = &card.GetTransform();

    // The player's diamonds, top left under the ribbon.
    SceneObject* diamonds = UiBuilder::Element("Diamonds", at, {0, 1}, {40, -150}, {300, 110});
    UiBuilder::Panel(*diamonds, UiTheme::Muted(), 55);
    UiBuilder::Icon(*diamonds, "DiamondIcon", "spinner_diamond", 86, engine::Color::White(), {0, 0.5f}, {12, 0});
    engine::Text& diamondCount = UiBuilder::Label(*UiBuilder::Fill("Count", &diamonds->GetTransform(), 110, 0, 20, 0),
                                                  "0", UiTheme::kBodySize, engine::TextAlignment::Left);
    diamondCount.SetColor(UiTheme::Ink());

    SceneObject* close =
        UiBuilder::Element("Close", at, {1, 1}, {-24, -130}, {UiTheme::kMinTapTarget, UiTheme::kMinTapTarget});
    engine::Button& hide = UiBuilder::Button(*close, "", {}, UiTheme::Muted());
    UiBuilder::Icon(*close, "CloseIcon", "spinner_close", 84, UiTheme::Ink());

    // The wheel, its centre below the diamonds and the close button far enough for its pointer.
    SceneObject* wheelElement = UiBuilder::Element("Wheel", at, UiBuilder::kBottom, {0, 476}, {kWheelSize, kWheelSize});
    SpinnerWheel& wheel = Wheel(*wheelElement);
    wheel.tickSound = "click";
    std::vector<engine::Handle<SpinnerPrize>> items;
    for (int i = 0; i < kSlotCount; ++i) {
        SceneObject* slot = UiBuilder::Element("Slot" + std::to_string(i), &wheelElement->GetTransform(),
                                               UiBuilder::kCentre, {0, 0}, {kSlotWidth, kSlotHeight});
        auto& prize = slot->AddComponent<SpinnerPrize>();
        engine::Image& icon =
            UiBuilder::Icon(*slot, "Icon", "spinner_coin", 72, engine::Color::White(), UiBuilder::kTop, {0, 0});
        SceneObject* amount =
            UiBuilder::Element("Amount", &slot->GetTransform(), UiBuilder::kBottom, {0, 0}, {kSlotWidth, 56});
        engine::Text& text = UiBuilder::Label(*amount, "", 40);
        text.SetColor(UiTheme::OnAccent());
        prize.iconImage = &icon;
        prize.countText = &text;
        items.emplace_back(&prize);
        wheel.slotWidgets.emplace_back(slot->GetUiTransform());
    }

    engine::Button& ad = SpinButton(card, "SpinAd", "WATCH AD", 250, UiTheme::AccentDark(), "spinner_ad");
    engine::Button& currency = SpinButton(card, "SpinCoins", "20", 60, UiTheme::Accent(), "spinner_coin");
    engine::Button& free = SpinButton(card, "SpinFree", "FREE SPIN", 60, UiTheme::Accent(), "");

    auto& popup = frame.popup->AddComponent<SpinnerPopup>();
    ResultPopupTemplates::PopIn(popup, card);
    popup.buttonHide = &hide;
    popup.spinner = &wheel;
    popup.buttonAd = &ad;
    popup.buttonCurrency = &currency;
    popup.buttonFree = &free;
    popup.textDiamondCount = &diamondCount;
    popup.textSpinCost = ResultPopupTemplates::CaptionOf(currency);
    popup.prizeItems = std::move(items);
    return popup;
}

SpinnerPrizePopup& SpinnerTemplates::MakeSpinnerPrize(engine::Transform& canvas) {
    ResultPopupTemplates::Frame frame =
        ResultPopupTemplates::MakeFrame(canvas, "SpinnerPrizePopup", 1050, "YOU WON!", UiTheme::Gold());
    SceneObject& card = *frame.card;
    engine::Transform* at = &card.GetTransform();

    // A burst of light and gold rays turning behind the prize.
    SceneObject* burstElement = UiBuilder::Element("Burst", at, UiBuilder::kTop, {0, -130}, {500, 500});
    auto& burst = burstElement->AddComponent<SpinnerWheel>();
    burst.drawPointer = false;
    burst.rimWidth = 0.0f;
    burst.hubRadius = 0.0f;
    burst.rimColor = engine::Color::Clear();
    burst.hubColor = engine::Color::Clear();
    burst.slotColors = {engine::Color::FromHex(0xFFE7A8FF), UiTheme::Paper()};
    std::vector<float> rays;
    for (int i = 0; i < 16; ++i) rays.push_back(22.5f * static_cast<float>(i));
    burst.SetSlots(std::move(rays));

    engine::Image& icon = UiBuilder::Icon(*burstElement, "PrizeIcon", "spinner_coin", 220, engine::Color::White(),
                                          UiBuilder::kCentre, {0, 0});
    SceneObject* amount = UiBuilder::Element("Amount", at, UiBuilder::kTop, {0, -650}, {700, 120});
    engine::Text& count = UiBuilder::Label(*amount, "0", UiTheme::kTitleSize);
    count.SetColor(UiTheme::Ink());

    engine::Button& ok = ResultPopupTemplates::CardButton(card, "Claim", "CLAIM", 60, UiTheme::Accent());

    auto& popup = frame.popup->AddComponent<SpinnerPrizePopup>();
    ResultPopupTemplates::PopIn(popup, card);
    popup.prizeBG = &burst;
    popup.imageIcon = &icon;
    popup.textCount = &count;
    popup.buttonOK = &ok;
    popup.revealSound = "level_completed";
    return popup;
}

SpinnerNotEnough& SpinnerTemplates::MakeSpinnerNotEnough(engine::Transform& canvas) {
    ResultPopupTemplates::Frame frame =
        ResultPopupTemplates::MakeFrame(canvas, "SpinnerNotEnough", 760, "NOT ENOUGH COINS", UiTheme::Heart());
    SceneObject& card = *frame.card;
    UiBuilder::Icon(card, "CoinIcon", "spinner_coin", 150, engine::Color::White(), UiBuilder::kTop, {0, -150});
    SceneObject* message = UiBuilder::Element("Message", &card.GetTransform(), UiBuilder::kTop, {0, -320},
                                              {ResultPopupTemplates::kCardWidth - 100, 160});
    engine::Text& text =
        UiBuilder::Label(*message, "A spin costs 20 coins.\nWin levels to earn more!", UiTheme::kBodySize);
    text.SetColor(UiTheme::Ink());
    text.wrap = true;
    engine::Button& ok = ResultPopupTemplates::CardButton(card, "GoToShop", "OK", 60, UiTheme::Accent());

    auto& popup = frame.popup->AddComponent<SpinnerNotEnough>();
    ResultPopupTemplates::PopIn(popup, card);
    popup.buttonGoToShop = &ok;
    return popup;
}

SpinnerButton& SpinnerTemplates::MakeHomeButton(SceneObject& homePage) {
    // Top left of the Home page, mirroring the settings gear; the strip starts 240 in from the edge.
    SceneObject* root = UiBuilder::Element("SpinnerButton", &homePage.GetTransform(), {0, 1}, {36, -30},
                                           {kHomeButtonSize, kHomeButtonSize});
    engine::Button& button = UiBuilder::Button(*root, "", {}, UiTheme::Paper());
    if (engine::Image* plate = root->GetComponent<engine::Image>()) plate->cornerRadius = kHomeButtonSize * 0.5f;
    SceneObject* wheelElement = UiBuilder::Fill("Wheel", &root->GetTransform(), 16);
    SpinnerWheel& wheel = Wheel(*wheelElement);
    wheel.drawPointer = false;
    wheel.rimWidth = 0.1f;
    wheel.hubRadius = 0.22f;
    std::vector<float> slices;
    for (int i = 0; i < kSlotCount; ++i) slices.push_back(45.0f * static_cast<float>(i));
    wheel.SetSlots(std::move(slices));

    // The badge while the free spin is ready, on the button's upper right corner.
    SceneObject* badge = UiBuilder::Element("Badge", &root->GetTransform(), {1, 1}, {4, 4}, {60, 60});
    UiBuilder::Panel(*badge, UiTheme::Heart(), 30);
    UiBuilder::Label(*UiBuilder::Fill("Mark", &badge->GetTransform()), "!", UiTheme::kCaptionSize)
        .SetColor(UiTheme::OnAccent());
    badge->SetActive(false);

    // The state under the button: "SPIN READY!" or the time to the next free spin.
    SceneObject* info = UiBuilder::Element("Info", &homePage.GetTransform(), {0, 1}, {16, -210}, {210, 64});
    UiBuilder::Panel(*info, UiTheme::Ink(), 32);
    engine::Text& infoText = UiBuilder::Label(*UiBuilder::Fill("Text", &info->GetTransform(), 8, 0, 8, 0), "", 28);
    infoText.SetColor(UiTheme::OnAccent());

    auto& spinnerButton = root->AddComponent<SpinnerButton>();
    spinnerButton.spinnerButton = &button;
    spinnerButton.spinImage = &wheel;
    spinnerButton.infoContainer = info;
    spinnerButton.infoText = &infoText;
    spinnerButton.notificationImage = badge;
    return spinnerButton;
}

void SpinnerTemplates::RegisterSprites(engine::SpriteRegistry& registry) {
    registry.Register("spinner_coin", CoinSprite::Draw);
    registry.Register("spinner_diamond", DrawDiamond);
    registry.Register("spinner_close", DrawClose);
    registry.Register("spinner_ad", DrawAd);
}

void SpinnerTemplates::RegisterSprites() { RegisterSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
