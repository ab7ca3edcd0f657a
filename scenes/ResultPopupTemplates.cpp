#include "scenes/ResultPopupTemplates.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/math/Curve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupCloseButton.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/popups/FeedbackPopup.h"
#include "ui/popups/LevelCompletedPopup.h"
#include "ui/popups/LevelFailedPopup.h"
#include "ui/popups/LevelQuitPopup.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;

constexpr float kRibbonHeight = 150.0f;

engine::Text& CardText(SceneObject& card, const std::string& name, const std::string& text, int size, float top,
                       float height, const engine::Color& color) {
    SceneObject* element = UiBuilder::Element(name, &card.GetTransform(), UiBuilder::kTop, {0, -top},
                                              {ResultPopupTemplates::kCardWidth - 100, height});
    engine::Text& label = UiBuilder::Label(*element, text, size);
    label.SetColor(color);
    label.wrap = true;
    return label;
}

// A round coin: a gold disc with a lighter face and a darker rim.
void Coin(engine::Transform& parent, glm::vec2 anchor, glm::vec2 position, float size) {
    SceneObject* coin = UiBuilder::Element("Coin", &parent, anchor, position, {size, size});
    UiBuilder::Panel(*coin, engine::Color::FromHex(0xD99A1EFF), size * 0.5f);
    SceneObject* face = UiBuilder::Fill("Face", &coin->GetTransform(), size * 0.1f);
    UiBuilder::Panel(*face, UiTheme::Gold(), size * 0.4f);
    SceneObject* shine = UiBuilder::Fill("Shine", &face->GetTransform(), size * 0.18f);
    UiBuilder::Panel(*shine, engine::Color::FromHex(0xFFD66BFF), size * 0.22f);
}

}  // namespace

ResultPopupTemplates::Frame ResultPopupTemplates::MakeFrame(engine::Transform& canvas, const std::string& name,
                                                            float cardHeight, const std::string& title,
                                                            const engine::Color& ribbon) {
    Frame frame;
    frame.popup = UiBuilder::Fill(name, &canvas);
    UiBuilder::Panel(*frame.popup, UiTheme::Shade(), 0).hitTarget = true;
    frame.card =
        UiBuilder::Element("Card", &frame.popup->GetTransform(), UiBuilder::kCentre, {0, 0}, {kCardWidth, cardHeight});
    UiBuilder::Panel(*frame.card, UiTheme::Paper(), UiTheme::kPanelRadius).hitTarget = true;
    // The ribbon sits over the card's top edge, so the card reads as a badge, not a sheet.
    SceneObject* band = UiBuilder::Element("Ribbon", &frame.card->GetTransform(), UiBuilder::kTop,
                                           {0, kRibbonHeight * 0.35f}, {kCardWidth - 80, kRibbonHeight});
    UiBuilder::Panel(*band, ribbon, UiTheme::kButtonRadius);
    frame.title =
        &UiBuilder::Label(*UiBuilder::Fill("Title", &band->GetTransform(), 20, 0, 20, 0), title, UiTheme::kHeadingSize);
    frame.title->SetColor(UiTheme::OnAccent());
    return frame;
}

void ResultPopupTemplates::PopIn(Popup& popup, SceneObject& card) {
    popup.animDuration = kAnimDuration;
    popup.animContainer = card.GetUiTransform();
    popup.animCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

engine::Text* ResultPopupTemplates::CaptionOf(engine::Button& button) {
    engine::Transform* caption = button.GetTransform().Find("Caption");
    return caption ? caption->GetSceneObject().GetComponent<engine::Text>() : nullptr;
}

engine::Button& ResultPopupTemplates::CardButton(SceneObject& card, const std::string& name, const std::string& caption,
                                                 float bottom, const engine::Color& color,
                                                 std::function<void()> onClick, glm::vec2 size) {
    SceneObject* element = UiBuilder::Element(name, &card.GetTransform(), UiBuilder::kBottom, {0, bottom}, size);
    engine::Button& button = UiBuilder::Button(*element, caption, std::move(onClick), color);
    if (engine::Text* text = CaptionOf(button)) {
        text->fontSize = UiTheme::kButtonSize;
        text->SetColor(UiTheme::OnAccent());
    }
    return button;
}

LevelCompletedPopup& ResultPopupTemplates::MakeLevelCompleted(engine::Transform& canvas) {
    Frame frame = MakeFrame(canvas, "LevelCompletedPopup", 1000, LevelCompletedPopup::kLevelTitle, UiTheme::Accent());
    SceneObject& card = *frame.card;
    CardText(card, "RewardCaption", "REWARD", UiTheme::kCaptionSize, 170, 60, UiTheme::Locked());
    // The coin and the amount side by side, centred together.
    SceneObject* reward = UiBuilder::Element("Reward", &card.GetTransform(), UiBuilder::kTop, {0, -250}, {480, 170});
    Coin(reward->GetTransform(), {0, 0.5f}, {0, 0}, 150);
    SceneObject* amount = UiBuilder::Element("Amount", &reward->GetTransform(), {1, 0.5f}, {0, 0}, {310, 150});
    engine::Text& amountText = UiBuilder::Label(*amount, "0", UiTheme::kTitleSize, engine::TextAlignment::Left);
    amountText.SetColor(UiTheme::Ink());

    engine::Button& claimDouble = CardButton(card, "ClaimDouble", "CLAIM x2", 260, UiTheme::Gold());
    engine::Button& claim = CardButton(card, "Claim", "CLAIM", 60, UiTheme::Accent());

    auto& popup = frame.popup->AddComponent<LevelCompletedPopup>();
    PopIn(popup, card);
    popup.textTitle = frame.title;
    popup.textCoinReward = &amountText;
    popup.buttonClaim = &claim;
    popup.buttonClaimDouble = &claimDouble;
    return popup;
}

LevelFailedPopup& ResultPopupTemplates::MakeLevelFailed(engine::Transform& canvas) {
    Frame frame = MakeFrame(canvas, "LevelFailedPopup", 1000, "OUT OF MOVES", UiTheme::Heart());
    SceneObject& card = *frame.card;
    CardText(card, "Message", "So close! Clear every target\nbefore the moves run out.", UiTheme::kBodySize, 200, 200,
             UiTheme::Ink());
    engine::Button& keepPlaying = CardButton(card, "KeepPlaying", "KEEP PLAYING", 260, UiTheme::Gold());
    engine::Button& tryAgain = CardButton(card, "TryAgain", LevelFailedPopup::kTryAgain, 60, UiTheme::Accent());

    auto& popup = frame.popup->AddComponent<LevelFailedPopup>();
    PopIn(popup, card);
    popup.buttonKeepPlaying = &keepPlaying;
    popup.buttonTryAgain = &tryAgain;
    popup.textTryAgain = CaptionOf(tryAgain);
    return popup;
}

LevelQuitPopup& ResultPopupTemplates::MakeLevelQuit(engine::Transform& canvas) {
    Frame frame = MakeFrame(canvas, "LevelQuitPopup", 900, "LEAVE LEVEL?", UiTheme::AccentDark());
    SceneObject& card = *frame.card;
    engine::Text& level = CardText(card, "LevelName", "", UiTheme::kHeadingSize, 170, 90, UiTheme::Ink());
    CardText(card, "Message", "Leave now and this level's\nmoves are lost.", UiTheme::kBodySize, 270, 160,
             UiTheme::Ink());
    engine::Button& leave = CardButton(card, "Leave", "LEAVE", 260, UiTheme::Heart());
    engine::Button& stay = CardButton(card, "Stay", "KEEP PLAYING", 60, UiTheme::Accent());
    stay.GetSceneObject().AddComponent<PopupCloseButton>();

    auto& popup = frame.popup->AddComponent<LevelQuitPopup>();
    PopIn(popup, card);
    popup.returnToHomeBtn = &leave;
    popup.textLevel = &level;
    return popup;
}

FeedbackPopup& ResultPopupTemplates::MakeFeedback(engine::Transform& canvas) {
    // A banner across the screen; what is behind it stays in play.
    SceneObject* popupObject = UiBuilder::Fill("FeedbackPopup", &canvas);
    SceneObject* container = UiBuilder::Fill("Banners", &popupObject->GetTransform());
    auto banner = [container](const std::string& name, const engine::Color& color, engine::Text*& text) {
        SceneObject* plate =
            UiBuilder::Element(name, &container->GetTransform(), UiBuilder::kCentre, {0, 0}, {kCardWidth + 80, 280});
        UiBuilder::Panel(*plate, color, UiTheme::kPanelRadius);
        SceneObject* edge = UiBuilder::Fill("Edge", &plate->GetTransform(), 14);
        UiBuilder::Panel(*edge, engine::Color::White().WithAlpha(0.18f), UiTheme::kPanelRadius - 14);
        text = &UiBuilder::Label(*UiBuilder::Fill("Text", &plate->GetTransform(), 40, 20, 40, 20), "",
                                 UiTheme::kTitleSize);
        text->SetColor(UiTheme::OnAccent());
        plate->SetActive(false);
        return plate->GetUiTransform();
    };
    engine::Text* winText = nullptr;
    engine::Text* failText = nullptr;
    engine::UiTransform* win = banner("WinFeedback", UiTheme::Accent(), winText);
    engine::UiTransform* fail = banner("FailFeedback", UiTheme::Heart(), failText);

    auto& popup = popupObject->AddComponent<FeedbackPopup>();
    popup.animDuration = 0.2f;
    popup.animContainer = container->GetUiTransform();
    popup.winFeedback = win;
    popup.failFeedback = fail;
    popup.winInfoTxt = winText;
    popup.failInfoTxt = failText;
    return popup;
}

}  // namespace Veltrasko
