#include "scenes/StandInAdTemplates.h"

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
#include "engine/ui/ScreenBottomCover.h"
#include "engine/ui/Text.h"
#include "scenes/SpinnerTemplates.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "services/ads/standin/StandInAdCard.h"

namespace Veltrasko {

namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kEdge = 40.0f;
constexpr float kStageWidth = 920.0f;
constexpr float kPictureWidth = 840.0f;
const char* const kCloseSprite = "spinner_close";

Color Backdrop() { return Color::FromHex(0x1E2638F5); }
Color Glass() { return Color(1.0f, 1.0f, 1.0f, 0.18f); }
Color Night() { return Color::FromHex(0x27355AFF); }

// ---- Pictures ---------------------------------------------------------------------------------

// A can of lemon soda with bubbles rising beside it.
void DrawSoda(engine::DrawList& list, const glm::vec4& rect, const Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    list.Rect(q.Box(0.3f, 0.1f, 0.4f, 0.76f), Color::FromHex(0xB9BEC8FF).Times(tint), depth, q.Side() * 0.06f);
    list.Rect(q.Box(0.31f, 0.13f, 0.38f, 0.7f), Color::FromHex(0xF28C38FF).Times(tint), depth, q.Side() * 0.05f);
    list.Rect(q.Box(0.31f, 0.36f, 0.38f, 0.26f), UiTheme::Paper().Times(tint), depth);
    list.Circle(q.At(0.5f, 0.49f), q.Side() * 0.09f, Color::FromHex(0xF9D648FF).Times(tint), depth);
    list.Circle(q.At(0.5f, 0.49f), q.Side() * 0.06f, Color::FromHex(0xFFF1A8FF).Times(tint), depth);
    list.Line(q.At(0.5f, 0.43f), q.At(0.5f, 0.55f), q.Side() * 0.01f, Color::FromHex(0xF9D648FF).Times(tint), depth);
    list.Line(q.At(0.45f, 0.49f), q.At(0.55f, 0.49f), q.Side() * 0.01f, Color::FromHex(0xF9D648FF).Times(tint), depth);
    list.Rect(q.Box(0.35f, 0.2f, 0.05f, 0.6f), Color(1, 1, 1, 0.28f).Times(tint), depth, q.Side() * 0.025f);
    list.Rect(q.Box(0.42f, 0.865f, 0.16f, 0.04f), Color::FromHex(0x8D93A0FF).Times(tint), depth, q.Side() * 0.02f);
    const Color bubble = Color(1, 1, 1, 0.75f).Times(tint);
    list.Circle(q.At(0.8f, 0.3f), q.Side() * 0.035f, bubble, depth, q.Side() * 0.01f);
    list.Circle(q.At(0.86f, 0.48f), q.Side() * 0.05f, bubble, depth, q.Side() * 0.012f);
    list.Circle(q.At(0.78f, 0.66f), q.Side() * 0.03f, bubble, depth, q.Side() * 0.01f);
    list.Circle(q.At(0.18f, 0.58f), q.Side() * 0.04f, bubble, depth, q.Side() * 0.01f);
    list.Circle(q.At(0.15f, 0.36f), q.Side() * 0.025f, bubble, depth, q.Side() * 0.008f);
}

// A tent under a crescent moon and a few stars, on a strip of grass.
void DrawTent(engine::DrawList& list, const glm::vec4& rect, const Color& tint, float depth) {
    const engine::SpriteSquare q(rect);
    const Color star = Color::FromHex(0xFFF1A8FF).Times(tint);
    for (const glm::vec3& s :
         {glm::vec3(0.14f, 0.82f, 0.018f), glm::vec3(0.3f, 0.92f, 0.012f), glm::vec3(0.5f, 0.8f, 0.015f),
          glm::vec3(0.9f, 0.62f, 0.012f), glm::vec3(0.08f, 0.6f, 0.01f)}) {
        list.Circle(q.At(s.x, s.y), q.Side() * s.z, star, depth);
    }
    list.Circle(q.At(0.76f, 0.82f), q.Side() * 0.1f, UiTheme::Gold().Times(tint), depth);
    list.Circle(q.At(0.72f, 0.85f), q.Side() * 0.085f, Night().Times(tint), depth);
    list.Rect(q.Box(0.0f, 0.06f, 1.0f, 0.16f), UiTheme::AccentDark().Times(tint), depth, q.Side() * 0.04f);
    list.Polygon({q.At(0.14f, 0.2f), q.At(0.5f, 0.68f), q.At(0.86f, 0.2f)}, Color::FromHex(0xF28C38FF).Times(tint),
                 depth);
    list.Polygon({q.At(0.5f, 0.68f), q.At(0.86f, 0.2f), q.At(0.68f, 0.2f)}, Color::FromHex(0xD9702AFF).Times(tint),
                 depth);
    list.Polygon({q.At(0.4f, 0.2f), q.At(0.5f, 0.44f), q.At(0.6f, 0.2f)}, Color::FromHex(0x3A2A20FF).Times(tint),
                 depth);
    list.Line(q.At(0.5f, 0.68f), q.At(0.5f, 0.76f), q.Side() * 0.015f, UiTheme::Muted().Times(tint), depth);
}

// ---- Pieces -----------------------------------------------------------------------------------

engine::Image& Picture(SceneObject& element, const std::string& sprite) {
    auto& image = element.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.preserveAspect = true;
    image.hitTarget = false;
    return image;
}

engine::Text& Caption(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& text, int fontSize, const Color& color,
                      engine::TextAlignment alignment = engine::TextAlignment::Center, bool bold = true) {
    engine::Text& label =
        UiBuilder::Label(*UiBuilder::Element(name, &parent, anchor, position, size), text, fontSize, alignment, bold);
    label.SetColor(color);
    return label;
}

// A full-screen card: a dark backdrop that takes every tap, "Advertisement" in the top left, and
// a small line at the bottom saying what it is.
SceneObject& FullScreen(engine::Transform& layer, const std::string& name) {
    SceneObject* root = UiBuilder::Fill(name, &layer);
    UiBuilder::Panel(*root, Backdrop(), 0).hitTarget = true;
    engine::Transform& at = root->GetTransform();
    SceneObject* tag = UiBuilder::Element("AdTag", &at, UiBuilder::kTopLeft, {kEdge, -60}, {340, 84});
    UiBuilder::Panel(*tag, Glass(), 42);
    UiBuilder::Label(*UiBuilder::Fill("Caption", &tag->GetTransform()), "Advertisement", UiTheme::kCaptionSize)
        .SetColor(UiTheme::OnAccent());
    Caption(at, "Footnote", UiBuilder::kBottom, {0, 60}, {1000, 60}, "A stand-in advertisement: nothing is sold.",
            UiTheme::kCaptionSize, UiTheme::Locked(), engine::TextAlignment::Center, false);
    return *root;
}

// The round button in the top right corner that closes the card.
engine::Button& CloseButton(engine::Transform& at) {
    SceneObject* element = UiBuilder::Element("Close", &at, UiBuilder::kTopRight, {-kEdge, -30},
                                              {UiTheme::kMinTapTarget, UiTheme::kMinTapTarget});
    engine::Button& button = UiBuilder::Button(*element, "", {}, UiTheme::Paper());
    element->GetComponent<engine::Image>()->cornerRadius = UiTheme::kMinTapTarget * 0.5f;
    Picture(*UiBuilder::Fill("Cross", &element->GetTransform(), 34), kCloseSprite).SetColor(UiTheme::Ink());
    return button;
}

// The product on a light stage: its picture on a coloured plate, its name, its line and the
// button that takes the player to it.
struct Stage {
    SceneObject* root = nullptr;
    engine::Button* action = nullptr;
};

Stage ProductStage(engine::Transform& at, glm::vec2 position, float height, float pictureHeight, const Color& plate,
                   const std::string& sprite, const std::string& name, const std::string& line,
                   const std::string& actionCaption, const Color& actionColor) {
    Stage stage;
    stage.root = UiBuilder::Element("Stage", &at, UiBuilder::kCentre, position, {kStageWidth, height});
    UiBuilder::Panel(*stage.root, UiTheme::Paper(), UiTheme::kPanelRadius).hitTarget = true;
    engine::Transform& inside = stage.root->GetTransform();
    SceneObject* picture =
        UiBuilder::Element("Picture", &inside, UiBuilder::kTop, {0, -kEdge}, {kPictureWidth, pictureHeight});
    UiBuilder::Panel(*picture, plate, UiTheme::kButtonRadius);
    Picture(*UiBuilder::Fill("Product", &picture->GetTransform(), 30), sprite);
    const float below = kEdge + pictureHeight;
    Caption(inside, "Name", UiBuilder::kTop, {0, -(below + 30)}, {kPictureWidth, 110}, name, UiTheme::kTitleSize,
            UiTheme::Ink());
    engine::Text& tagline = Caption(inside, "Line", UiBuilder::kTop, {0, -(below + 150)}, {kPictureWidth - 60, 130},
                                    line, UiTheme::kBodySize, UiTheme::Ink(), engine::TextAlignment::Center, false);
    tagline.wrap = true;
    SceneObject* button = UiBuilder::Element("Action", &inside, UiBuilder::kBottom, {0, 60}, {620, 168});
    stage.action = &UiBuilder::Button(*button, actionCaption, {}, actionColor);
    if (engine::Transform* caption = button->GetTransform().Find("Caption")) {
        auto* text = caption->GetSceneObject().GetComponent<engine::Text>();
        text->fontSize = UiTheme::kButtonSize;
        text->SetColor(UiTheme::OnAccent());
    }
    return stage;
}

}  // namespace

StandInAdCard& StandInAdTemplates::MakeInterstitial(engine::Transform& layer) {
    SceneObject& root = FullScreen(layer, "InterstitialCard");
    engine::Transform& at = root.GetTransform();
    const Stage stage = ProductStage(at, {0, 10}, 1400, 760, UiTheme::Sky(), "standin_ad_soda", "FIZZY POP",
                                     "Sparkling lemonade with\na pop in every sip.", "GET IT NOW", UiTheme::Gold());

    // The seconds left, where the close button will be.
    SceneObject* badge = UiBuilder::Element("Countdown", &at, UiBuilder::kTopRight, {-kEdge, -30},
                                            {UiTheme::kMinTapTarget, UiTheme::kMinTapTarget});
    UiBuilder::Panel(*badge, Glass(), UiTheme::kMinTapTarget * 0.5f);
    engine::Text& seconds =
        UiBuilder::Label(*UiBuilder::Fill("Seconds", &badge->GetTransform()), "", UiTheme::kHeadingSize);
    seconds.SetColor(UiTheme::OnAccent());
    engine::Button& close = CloseButton(at);

    auto& card = root.AddComponent<StandInAdCard>();
    card.countdownText = &seconds;
    card.countdownBadge = badge;
    card.closeButton = &close;
    card.actionButton = stage.action;
    close.GetSceneObject().SetActive(false);
    return card;
}

StandInAdCard& StandInAdTemplates::MakeRewarded(engine::Transform& layer) {
    SceneObject& root = FullScreen(layer, "RewardedCard");
    engine::Transform& at = root.GetTransform();
    engine::Button& close = CloseButton(at);

    SceneObject* pill = UiBuilder::Element("Countdown", &at, UiBuilder::kTop, {0, -230}, {640, 120});
    UiBuilder::Panel(*pill, UiTheme::Gold(), 60);
    engine::Text& seconds =
        UiBuilder::Label(*UiBuilder::Fill("Seconds", &pill->GetTransform()), "", UiTheme::kButtonSize);
    seconds.SetColor(UiTheme::OnAccent());
    SceneObject* track = UiBuilder::Element("Progress", &at, UiBuilder::kTop, {0, -385}, {640, 28});
    UiBuilder::Panel(*track, Glass(), 14);
    engine::Image& fill = UiBuilder::Panel(*UiBuilder::Fill("Fill", &track->GetTransform()), UiTheme::Gold(), 14);
    fill.imageType = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);

    const Stage stage =
        ProductStage(at, {0, -120}, 1160, 560, Night(), "standin_ad_tent", "MOON CAMP",
                     "A tent that stands in one\nminute, under any sky.", "LEARN MORE", UiTheme::Accent());

    auto& card = root.AddComponent<StandInAdCard>();
    card.countdownText = &seconds;
    card.countdownBadge = pill;
    card.closeButton = &close;
    card.actionButton = stage.action;
    card.progressFill = &fill;
    return card;
}

StandInAdCard& StandInAdTemplates::MakeBanner(engine::Transform& layer) {
    SceneObject* root = UiBuilder::Element("BannerCard", &layer, UiBuilder::kBottom, {0, 0}, {0, kBannerHeight});
    engine::UiTransform* rect = root->GetUiTransform();
    rect->SetAnchors({0, 0}, {1, 0});  // across the whole width, whatever it is
    UiBuilder::Panel(*root, UiTheme::Paper(), 0).hitTarget = true;
    engine::Transform& at = root->GetTransform();
    UiBuilder::Panel(*UiBuilder::Element("Edge", &at, UiBuilder::kTop, {0, 0}, {0, 6}), Color::FromHex(0x2B2D4226), 0)
        .GetUiTransform()
        ->SetAnchors({0, 1}, {1, 1});

    SceneObject* icon = UiBuilder::Element("Icon", &at, UiBuilder::kLeft, {30, 0}, {136, 136});
    UiBuilder::Panel(*icon, UiTheme::Sky(), 28);
    Picture(*UiBuilder::Fill("Product", &icon->GetTransform(), 8), "standin_ad_soda");
    Caption(at, "Name", UiBuilder::kLeft, {196, 28}, {560, 70}, "FIZZY POP", UiTheme::kBodySize, UiTheme::Ink(),
            engine::TextAlignment::Left);
    Caption(at, "Line", UiBuilder::kLeft, {196, -34}, {560, 56}, "Sparkling lemonade  \xC2\xB7  Ad",
            UiTheme::kCaptionSize, UiTheme::Locked(), engine::TextAlignment::Left, false);
    SceneObject* get = UiBuilder::Element("Action", &at, UiBuilder::kRight, {-30, 0}, {240, UiTheme::kMinTapTarget});
    engine::Button& action = UiBuilder::Button(*get, "GET", {}, UiTheme::Accent());
    if (engine::Transform* caption = get->GetTransform().Find("Caption")) {
        caption->GetSceneObject().GetComponent<engine::Text>()->fontSize = UiTheme::kButtonSize;
    }

    auto& card = root->AddComponent<StandInAdCard>();
    card.actionButton = &action;
    // The menus and the level keep what matters above the strip while it shows.
    root->AddComponent<engine::ScreenBottomCover>();
    return card;
}

StandInAdSdk::CardFactory StandInAdTemplates::Cards() {
    RegisterSprites();
    return [](StandInAdCard::Kind kind, engine::Transform& layer) -> StandInAdCard* {
        switch (kind) {
            case StandInAdCard::Kind::Interstitial: return &MakeInterstitial(layer);
            case StandInAdCard::Kind::Rewarded: return &MakeRewarded(layer);
            case StandInAdCard::Kind::Banner: return &MakeBanner(layer);
        }
        return nullptr;
    };
}

void StandInAdTemplates::RegisterSprites(engine::SpriteRegistry& registry) {
    registry.Register("standin_ad_soda", DrawSoda);
    registry.Register("standin_ad_tent", DrawTent);
    SpinnerTemplates::RegisterSprites(registry);  // the close cross
}

void StandInAdTemplates::RegisterSprites() { RegisterSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
