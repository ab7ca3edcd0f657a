#include "scenes/UiGalleryScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/math/Curve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HighlightMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticleEffect.h"
#include "framework/EventManager.h"
#include "framework/animation/UIAnimationManager.h"
#include "framework/popups/ExplanationPopup.h"
#include "framework/popups/PopupCloseButton.h"
#include "framework/popups/PopupManager.h"
#include "framework/save/SaveManager.h"
#include "framework/sound/SoundManager.h"
#include "scenes/GalleryFillDemo.h"
#include "scenes/UiBuilder.h"
#include "view/StickmanPalette.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;
using engine::TextAlignment;

// Contents are measured from this width, but the cards are not: they stretch over their page less
// its margins. The slider, for instance, takes 920 - 120 = 800.
constexpr float kCardWidth = 920.0f;
const engine::Color kBackdrop = engine::Color::FromHex(0xEFE7DAFF);
const engine::Color kCard = engine::Color::FromHex(0xFFFBF4FF);
const engine::Color kRow = engine::Color::FromHex(0xF3ECE0FF);

engine::Text& Heading(engine::Transform* parent, const std::string& text, float y) {
    engine::Text& label = UiBuilder::Label(
        *UiBuilder::Element("Heading", parent, UiBuilder::kTop, {0, y}, {kCardWidth - 80, 90}), text, 54);
    label.SetColor(UiTheme::Ink());
    return label;
}

// The anchor is the pivot too, so a caption anchored at the right edge needs a negative x to stay
// inside its parent.
engine::Text& Caption(engine::Transform* parent, const std::string& text, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, TextAlignment alignment = TextAlignment::Left) {
    engine::Text& label =
        UiBuilder::Label(*UiBuilder::Element("Caption", parent, anchor, position, size), text, 40, alignment, false);
    label.SetColor(UiTheme::Ink());
    return label;
}

// A hit area at least a finger big, without a look of its own.
engine::Image& HitArea(SceneObject& element) {
    // The image is added directly because UiBuilder::Panel would turn its hit testing off.
    auto& image = element.AddComponent<engine::Image>();
    image.SetColor(engine::Color::Clear());
    return image;
}

// ---- Controls page ---------------------------------------------------------------

// A sliding switch: the track turns green and the knob slides across when it is on.
engine::Toggle& Switch(engine::Transform* parent, const std::string& name, float y, bool on) {
    SceneObject* object = UiBuilder::Element(name, parent, {1.0f, 1.0f}, {-50, y}, {220, 144});
    HitArea(*object);
    SceneObject* track = UiBuilder::Element("Track", &object->GetTransform(), {0.5f, 0.5f}, {0, 0}, {180, 96});
    UiBuilder::Panel(*track, UiTheme::Muted(), 48);
    SceneObject* lit = UiBuilder::Fill("On", &track->GetTransform());
    engine::Image& litImage = UiBuilder::Panel(*lit, UiTheme::Accent(), 48);
    SceneObject* knob = UiBuilder::Element("Knob", &track->GetTransform(), {0.5f, 0.5f}, {0, 0}, {80, 80});
    UiBuilder::Panel(*knob, engine::Color::White(), 40);
    auto& toggle = object->AddComponent<engine::Toggle>();
    toggle.graphic = &litImage;
    engine::UiTransform* knobRect = knob->GetUiTransform();
    auto place = [knobRect](bool isOn, float duration) {
        const float x = isOn ? 42.0f : -42.0f;
        if (duration <= 0.0f)
            knobRect->SetAnchoredPosition({x, 0});
        else
            engine::Tweens::AnchoredPositionX(*knobRect, x, duration)->SetEase(engine::Ease::OutCubic);
    };
    toggle.SetIsOnWithoutNotify(on);
    place(on, 0.0f);
    toggle.onValueChanged.AddPermanentListener([place](bool isOn) { place(isOn, 0.15f); });
    return toggle;
}

engine::Slider& VolumeSlider(engine::Transform* parent, float y) {
    SceneObject* object = UiBuilder::Element("Volume", parent, UiBuilder::kTop, {0, y}, {kCardWidth - 120, 144});
    HitArea(*object);
    engine::Transform* root = &object->GetTransform();
    UiBuilder::Panel(*UiBuilder::Fill("Track", root, 30, 56, 30, 56), UiTheme::Muted(), 16);
    SceneObject* fillArea = UiBuilder::Fill("FillArea", root, 30, 56, 30, 56);
    SceneObject* fill = UiBuilder::Fill("Fill", &fillArea->GetTransform());
    UiBuilder::Panel(*fill, UiTheme::Accent(), 16);
    SceneObject* handleArea = UiBuilder::Fill("HandleArea", root, 30, 0, 30, 0);
    // The slider stretches the handle over the area's height; the negative height keeps it round.
    SceneObject* handle = UiBuilder::Element("Handle", &handleArea->GetTransform(), {0.5f, 0.5f}, {0, 0}, {88, -56});
    UiBuilder::Panel(*handle, UiTheme::AccentDark(), 44);
    UiBuilder::Panel(*UiBuilder::Fill("Dot", &handle->GetTransform(), 14), engine::Color::White(), 30);
    auto& slider = object->AddComponent<engine::Slider>();
    slider.fillRect = fill->GetUiTransform();
    slider.handleRect = handle->GetUiTransform();
    slider.SetValueWithoutNotify(0.65f);
    return slider;
}

void BuildControls(engine::Transform* page) {
    SceneObject* card = UiBuilder::Fill("Card", page, 40, 30, 40, 30);
    UiBuilder::Panel(*card, kCard, 48);
    engine::Transform* at = &card->GetTransform();
    Heading(at, "CONTROLS", -40);

    Caption(at, "Sound effects", {0, 1}, {60, -160}, {500, 144});
    Switch(at, "SoundSwitch", -160, true);
    Caption(at, "Vibration", {0, 1}, {60, -330}, {500, 144});
    Switch(at, "VibrationSwitch", -330, false);

    engine::Text& volume = Caption(at, "Music volume  65", {0, 1}, {60, -500}, {700, 80});
    engine::Slider& slider = VolumeSlider(at, -580);
    engine::Handle<engine::Text> volumeText = &volume;
    slider.onValueChanged.AddPermanentListener([volumeText](float value) {
        if (volumeText) volumeText->text = "Music volume  " + std::to_string(static_cast<int>(value * 100.0f + 0.5f));
    });

    UiBuilder::Button(*UiBuilder::Element("Primary", at, {0, 1}, {60, -790}, {390, 160}), "PLAY", {});
    UiBuilder::Button(*UiBuilder::Element("Secondary", at, {1, 1}, {-60, -790}, {390, 160}), "RETRY", {},
                      UiTheme::AccentDark());

    Caption(at, "Filled images", {0, 1}, {60, -1000}, {700, 80});
    SceneObject* ring = UiBuilder::Element("Ring", at, {0, 1}, {80, -1100}, {220, 220});
    UiBuilder::Panel(*ring, UiTheme::Muted(), 110);
    SceneObject* radial = UiBuilder::Fill("Radial", &ring->GetTransform());
    engine::Image& radialImage = UiBuilder::Panel(*radial, UiTheme::Accent(), 110);
    radialImage.imageType = engine::ImageType::Filled;
    radialImage.fillMethod = engine::FillMethod::Radial360;
    radialImage.fillOrigin = 2;
    UiBuilder::Panel(*UiBuilder::Fill("Hole", &ring->GetTransform(), 34), kCard, 76);
    engine::Text& percent = UiBuilder::Label(*UiBuilder::Fill("Percent", &ring->GetTransform()), "0%", 40);
    percent.SetColor(UiTheme::Ink());

    SceneObject* bar = UiBuilder::Element("Bar", at, {1, 1}, {-60, -1180}, {500, 64});
    UiBuilder::Panel(*bar, UiTheme::Muted(), 32);
    SceneObject* barFill = UiBuilder::Fill("Fill", &bar->GetTransform());
    engine::Image& barImage = UiBuilder::Panel(*barFill, engine::Color::FromHex(0xF2A541FF), 32);
    barImage.imageType = engine::ImageType::Filled;
    barImage.fillMethod = engine::FillMethod::Horizontal;

    auto& demo = card->AddComponent<GalleryFillDemo>();
    demo.images = {&radialImage, &barImage};
    demo.percent = &percent;
}

// ---- Lists page --------------------------------------------------------------------

void BuildLists(engine::Transform* page) {
    SceneObject* card = UiBuilder::Fill("Card", page, 40, 30, 40, 30);
    UiBuilder::Panel(*card, kCard, 48);
    engine::Transform* at = &card->GetTransform();
    Heading(at, "LISTS", -40);

    // A vertical list that scrolls inside its frame, with a scroll bar beside it.
    SceneObject* list = UiBuilder::Element("LevelList", at, {0, 1}, {50, -150}, {kCardWidth - 160, 900});
    engine::Image& frame = UiBuilder::Panel(*list, kRow, 32);
    frame.hitTarget = true;
    SceneObject* viewport = UiBuilder::Fill("Viewport", &list->GetTransform(), 12);
    viewport->AddComponent<engine::RectClip>();
    SceneObject* content = engine::SceneObject::CreateUI("Content", &viewport->GetTransform());
    engine::UiTransform* contentRect = content->GetUiTransform();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 0});
    auto& column = content->AddComponent<engine::ColumnLayout>();
    column.padding = {16, 16, 16, 16};
    column.spacing = 14;
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandHeight = false;
    column.fitContentHeight = true;
    for (int i = 1; i <= 24; ++i) {
        SceneObject* row = engine::SceneObject::CreateUI("Row " + std::to_string(i), &content->GetTransform());
        auto& element = row->AddComponent<engine::LayoutSize>();
        element.minHeight = element.preferredHeight = 150;
        UiBuilder::Panel(*row, kCard, 28);
        const StickmanColor color = static_cast<StickmanColor>((i - 1) % 6);
        SceneObject* chip = UiBuilder::Element("Chip", &row->GetTransform(), {0, 0.5f}, {30, 0}, {90, 90});
        UiBuilder::Panel(*chip, StickmanPalette::ColorOf(color), 45);
        Caption(&row->GetTransform(), "Level " + std::to_string(i), {0, 0.5f}, {150, 0}, {400, 100});
        Caption(&row->GetTransform(),
                i < 6    ? "done"
                : i == 6 ? "next"
                         : "locked",
                {1, 0.5f}, {-30, 0}, {200, 100}, TextAlignment::Right)
            .SetColor(i < 6    ? UiTheme::AccentDark()
                      : i == 6 ? engine::Color::FromHex(0xE07A2EFF)
                               : UiTheme::Muted());
    }

    SceneObject* barObject = UiBuilder::Element("ListScrollbar", at, {1, 1}, {-50, -150}, {36, 900});
    UiBuilder::Panel(*barObject, UiTheme::Muted(), 18).hitTarget = true;
    SceneObject* slideArea = UiBuilder::Fill("SlidingArea", &barObject->GetTransform());
    SceneObject* handle = UiBuilder::Fill("Handle", &slideArea->GetTransform());
    UiBuilder::Panel(*handle, UiTheme::AccentDark(), 18);
    auto& scrollbar = barObject->AddComponent<engine::Scrollbar>();
    scrollbar.handleRect = handle->GetUiTransform();

    auto& scroll = list->AddComponent<engine::ScrollView>();
    scroll.content = contentRect;
    scroll.viewport = viewport->GetUiTransform();
    scroll.horizontal = false;
    scroll.verticalScrollbar = &scrollbar;
    scroll.SetVerticalNormalizedPosition(1.0f);

    // A row of chips laid out by a horizontal group.
    Caption(at, "Colours", {0, 1}, {60, -1090}, {600, 80});
    SceneObject* chips = UiBuilder::Element("Chips", at, UiBuilder::kTop, {0, -1180}, {kCardWidth - 120, 130});
    auto& row = chips->AddComponent<engine::RowLayout>();
    row.spacing = 20;
    row.childAlignment = TextAlignment::Center;
    row.childForceExpandWidth = false;
    row.childControlWidth = false;
    row.childControlHeight = false;
    const StickmanColor colors[] = {StickmanColor::Red,    StickmanColor::Green,  StickmanColor::Blue,
                                    StickmanColor::Yellow, StickmanColor::Purple, StickmanColor::Orange};
    for (const StickmanColor color : colors) {
        SceneObject* chip = UiBuilder::Element("Chip", &chips->GetTransform(), {0.5f, 0.5f}, {0, 0}, {110, 110});
        UiBuilder::Panel(*chip, StickmanPalette::ColorOf(color), 55);
    }
}

// ---- Effects page -------------------------------------------------------------------

void BuildEffects(engine::Transform* page, SceneObject& overlay, engine::HighlightMask& highlight) {
    SceneObject* card = UiBuilder::Fill("Card", page, 40, 30, 40, 30);
    UiBuilder::Panel(*card, kCard, 48);
    engine::Transform* at = &card->GetTransform();
    Heading(at, "EFFECTS", -40);

    UiBuilder::Button(*UiBuilder::Element("ShowPopup", at, UiBuilder::kTop, {0, -170}, {620, 160}), "SHOW POPUP", [] {
        if (PopupManager* popups = PopupManager::Instance()) {
            popups->Show(UiGalleryScene::kExplanationPopup,
                         {std::string("Popups fade and scale in, stack on each other, and close with their "
                                      "button, Escape or the back key.")});
        }
    });

    SceneObject* sparkles = UiBuilder::Element("Sparkles", at, UiBuilder::kTop, {0, -550}, {620, 160});
    auto& particles = UiBuilder::Element("Burst", &sparkles->GetTransform(), {0.5f, 0.5f}, {0, 0}, {10, 10})
                          ->AddComponent<engine::UiParticleEffect>();
    particles.burstCount = 28;
    particles.shape = engine::UiParticleEffect::Shape::Star;
    particles.startSize = 40;
    particles.startColor = engine::Color::FromHex(0xFFC93CFF);
    particles.endColor = engine::Color::FromHex(0xFF7A3CFF).WithAlpha(0.0f);
    engine::Handle<engine::UiParticleEffect> burst = &particles;
    UiBuilder::Button(
        *sparkles, "SPARKLES",
        [burst] {
            if (burst) burst->Play();
        },
        engine::Color::FromHex(0xE07A2EFF));

    engine::Handle<SceneObject> overlayObject = &overlay;
    UiBuilder::Button(
        *UiBuilder::Element("Highlight", at, UiBuilder::kTop, {0, -360}, {620, 160}), "HIGHLIGHT",
        [overlayObject] {
            if (overlayObject) overlayObject->SetActive(true);
        },
        UiTheme::AccentDark());
    highlight.target = sparkles->GetUiTransform();

    Caption(at, "A grid", {0, 1}, {60, -760}, {600, 80});
    SceneObject* grid = UiBuilder::Element("Grid", at, UiBuilder::kTop, {0, -850}, {kCardWidth - 120, 420});
    auto& cells = grid->AddComponent<engine::GridLayout>();
    cells.cellSize = {180, 180};
    cells.spacing = {24, 24};
    cells.constraint = engine::GridLayout::Constraint::FixedColumnCount;
    cells.constraintCount = 4;
    cells.childAlignment = TextAlignment::Top;
    for (int i = 0; i < 8; ++i) {
        SceneObject* cell = engine::SceneObject::CreateUI("Cell", &grid->GetTransform());
        UiBuilder::Panel(*cell, StickmanPalette::ColorOf(static_cast<StickmanColor>(i % 7)).WithAlpha(0.85f), 36);
        UiBuilder::Label(*UiBuilder::Fill("Number", &cell->GetTransform()), std::to_string(i + 1), 56)
            .SetColor(engine::Color::White());
    }
}

// ---- Bottom bar --------------------------------------------------------------------

struct BottomBar {
    // The three lists run in parallel: index i in each belongs to tab i, which is also the page
    // number. Select goes by the length of plates, so a new tab has to be added to all three.
    std::vector<engine::Handle<engine::Image>> plates;
    std::vector<engine::Handle<engine::LayoutSize>> elements;
    std::vector<engine::Handle<engine::Text>> captions;

    // Restyles all the tabs on each call, so it need not know which one was selected before.
    // Select(1) gives tab 1 the accent colour and a width of at least 420, and puts tabs 0 and 2
    // back to 240. A page number with no tab leaves them all unselected.
    void Select(int page) {
        for (size_t i = 0; i < plates.size(); ++i) {
            const bool selected = static_cast<int>(i) == page;
            if (plates[i]) plates[i]->SetColor(selected ? UiTheme::Accent() : kRow);
            // The minimum widths and gaps add up to 420 + 2 * 240 + 2 * 16 = 932, which fits a bar
            // 1080 wide. What is left over goes to the tabs through their equal flexible widths.
            if (elements[i]) elements[i]->minWidth = selected ? 420.0f : 240.0f;
            if (captions[i]) captions[i]->SetColor(selected ? engine::Color::White() : UiTheme::Ink());
        }
    }
};

void BuildBottomBar(engine::Transform* parent, engine::PagedView& snap) {
    SceneObject* bar = UiBuilder::Element("BottomBar", parent, {0.5f, 0}, {0, 0}, {1080, 210});
    bar->GetUiTransform()->SetAnchors({0, 0}, {1, 0});
    bar->GetUiTransform()->SetSizeDelta({0, 210});
    UiBuilder::Panel(*bar, kCard, 0);
    auto& row = bar->AddComponent<engine::RowLayout>();
    row.padding = {24, 24, 25, 25};
    row.spacing = 16;
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    auto state = std::make_shared<BottomBar>();
    const char* names[] = {"CONTROLS", "LISTS", "EFFECTS"};
    engine::Handle<engine::PagedView> pages = &snap;
    for (int i = 0; i < 3; ++i) {
        SceneObject* button = engine::SceneObject::CreateUI(std::string("Tab ") + names[i], &bar->GetTransform());
        auto& element = button->AddComponent<engine::LayoutSize>();
        element.flexibleWidth = 1;
        UiBuilder::Button(*button, "", [pages, i] {
            if (pages) pages->GoToPage(i);
        });
        engine::Text& caption = UiBuilder::Label(*UiBuilder::Fill("Caption", &button->GetTransform()), names[i], 38);
        state->plates.push_back(button->GetComponent<engine::Image>());
        state->elements.push_back(&element);
        state->captions.push_back(&caption);
    }
    state->Select(snap.startingScreen);
    snap.onPageChanged.AddPermanentListener([state](int page) { state->Select(page); });
}

// ---- Popup and overlay -----------------------------------------------------------------

void BuildPopup(PopupManager& popups) {
    SceneObject* canvasObject = engine::SceneObject::CreateUI("PopupCanvas");
    canvasObject->AddComponent<engine::Canvas>().sortingOrder = 50;
    SceneObject* popupObject = UiBuilder::Fill("ExplanationPopup", &canvasObject->GetTransform());
    engine::Image& shade = UiBuilder::Panel(*popupObject, UiTheme::Shade(), 0);
    shade.hitTarget = true;  // the dimmed screen takes the taps meant for what is behind it
    SceneObject* card = UiBuilder::Element("Card", &popupObject->GetTransform(), {0.5f, 0.5f}, {0, 0}, {880, 640});
    UiBuilder::Panel(*card, kCard, 56).hitTarget = true;
    engine::Transform* at = &card->GetTransform();
    Heading(at, "EXPLANATION", -50);
    engine::Text& text = Caption(at, "", UiBuilder::kTop, {0, -170}, {720, 300}, TextAlignment::Top);
    text.wrap = true;
    SceneObject* close = UiBuilder::Element("Close", at, {0.5f, 0}, {0, 60}, {460, 160});
    UiBuilder::Button(*close, "GOT IT", {});
    close->AddComponent<PopupCloseButton>();

    auto& popup = popupObject->AddComponent<ExplanationPopup>();
    popup.animDuration = 0.3f;
    popup.animContainer = card->GetUiTransform();
    // A little overshoot makes the card land instead of just appearing.
    popup.animCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 3.0f}, {0.7f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    popup.explanationText = &text;
    popups.Register(UiGalleryScene::kExplanationPopup, popup);
}

SceneObject& BuildOverlay(engine::HighlightMask*& highlight) {
    SceneObject* canvasObject = engine::SceneObject::CreateUI("OverlayCanvas");
    canvasObject->AddComponent<engine::Canvas>().sortingOrder = 40;
    SceneObject* overlay = UiBuilder::Fill("Highlight", &canvasObject->GetTransform());
    highlight = &overlay->AddComponent<engine::HighlightMask>();
    highlight->softness = 36;
    highlight->padding = 24;
    highlight->cornerRadius = 48;
    engine::Handle<SceneObject> self = overlay;
    overlay->AddComponent<engine::Button>().onClick.AddPermanentListener([self] {
        if (self) self->SetActive(false);
    });
    engine::Text& hint =
        UiBuilder::Label(*UiBuilder::Element("Hint", &overlay->GetTransform(), {0.5f, 0.5f}, {0, -260}, {900, 200}),
                         "Only the lit button can be tapped.\nTap anywhere else to close.", 42);
    hint.SetColor(engine::Color::White());
    overlay->SetActive(false);
    return *overlay;
}

}  // namespace

SceneObject* UiGalleryScene::Build() {
    SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<EventManager>();
    managers->AddComponent<SaveManager>();
    managers->AddComponent<SoundManager>();  // the clicks, and the switches the game keeps
    managers->AddComponent<UIAnimationManager>();
    auto& popups = managers->AddComponent<PopupManager>();

    SceneObject* canvasObject = engine::SceneObject::CreateUI("Gallery");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Transform* root = &canvasObject->GetTransform();
    UiBuilder::Panel(*UiBuilder::Fill("Backdrop", root), kBackdrop, 0);
    UiBuilder::Label(*UiBuilder::Element("Title", root, UiBuilder::kTop, {0, -50}, {1000, 110}), "UI GALLERY", 64)
        .SetColor(UiTheme::Ink());

    engine::HighlightMask* highlight = nullptr;
    SceneObject& overlay = BuildOverlay(highlight);

    // Three pages side by side; a swipe or a tab moves between them.
    SceneObject* pagesObject = UiBuilder::Fill("Pages", root, 0, 210, 0, 170);
    HitArea(*pagesObject);
    pagesObject->AddComponent<engine::RectClip>();
    SceneObject* content = UiBuilder::Fill("Content", &pagesObject->GetTransform());
    BuildControls(&engine::SceneObject::CreateUI("Controls", &content->GetTransform())->GetTransform());
    BuildLists(&engine::SceneObject::CreateUI("Lists", &content->GetTransform())->GetTransform());
    BuildEffects(&engine::SceneObject::CreateUI("Effects", &content->GetTransform())->GetTransform(), overlay,
                 *highlight);
    auto& snap = pagesObject->AddComponent<engine::PagedView>();
    snap.content = content->GetUiTransform();
    snap.viewport = pagesObject->GetUiTransform();
    BuildBottomBar(root, snap);

    BuildPopup(popups);
    return canvasObject;
}

}  // namespace Veltrasko
