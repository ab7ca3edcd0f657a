#include "scenes/HomeMenuTemplate.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteSquare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/GameConstants.h"
#include "framework/Sounds.h"
#include "framework/popups/ButtonPopup.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/menu/BottombarButton.h"
#include "ui/menu/ContentScreen.h"
#include "ui/menu/MenuContainer.h"
#include "ui/menu/MenuScrollSnap.h"
#include "ui/menu/MenuSystem.h"
#include "ui/menu/MenuSystemUIController.h"
#include "ui/progress/BtnPlay.h"
#include "ui/progress/LevelProgressController.h"
#include "ui/progress/LevelProgressItem.h"
#include "ui/progress/LevelProgressLine.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;
using engine::TextAlignment;

// The strip's room above the first marker and below the last.
constexpr float kStripPadding = 40.0f;
constexpr float kLineWidth = 22.0f;

// A circle of the size, centred in its parent.
engine::Image& Disc(SceneObject& parent, const std::string& name, float size, const engine::Color& color,
                    glm::vec2 offset = {0, 0}) {
    SceneObject* disc = UiBuilder::Element(name, &parent.GetTransform(), UiBuilder::kCentre, offset, {size, size});
    return UiBuilder::Panel(*disc, color, size * 0.5f);
}

// A clear graphic that takes the drags and taps meant for the element.
void HitArea(SceneObject& element) {
    auto& image = element.AddComponent<engine::Image>();
    image.SetColor(engine::Color::Clear());
}

// ---- Sprites ----------------------------------------------------------------------------------

void DrawHome(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    list.Polygon({b.At(0.06f, 0.5f), b.At(0.5f, 0.92f), b.At(0.94f, 0.5f)}, tint, depth);
    list.Rect(b.Box(0.17f, 0.08f, 0.22f, 0.46f), tint, depth, 0.04f * b.Side());
    list.Rect(b.Box(0.61f, 0.08f, 0.22f, 0.46f), tint, depth, 0.04f * b.Side());
    list.Rect(b.Box(0.17f, 0.38f, 0.66f, 0.16f), tint, depth);
    list.Rect(b.Box(0.68f, 0.66f, 0.1f, 0.2f), tint, depth);  // the chimney
}

void DrawTrophy(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    list.Circle(b.At(0.5f, 0.62f), 0.26f * b.Side(), tint, depth);
    list.Rect(b.Box(0.24f, 0.62f, 0.52f, 0.28f), tint, depth, 0.03f * b.Side());
    list.Circle(b.At(0.22f, 0.7f), 0.13f * b.Side(), tint, depth, 0.05f * b.Side());
    list.Circle(b.At(0.78f, 0.7f), 0.13f * b.Side(), tint, depth, 0.05f * b.Side());
    list.Rect(b.Box(0.44f, 0.22f, 0.12f, 0.2f), tint, depth);
    list.Rect(b.Box(0.26f, 0.06f, 0.48f, 0.16f), tint, depth, 0.04f * b.Side());
}

void DrawPodium(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    const float r = 0.04f * b.Side();
    list.Rect(b.Box(0.06f, 0.08f, 0.27f, 0.46f), tint, depth, r);
    list.Rect(b.Box(0.365f, 0.08f, 0.27f, 0.7f), tint, depth, r);
    list.Rect(b.Box(0.67f, 0.08f, 0.27f, 0.32f), tint, depth, r);
    list.Circle(b.At(0.5f, 0.9f), 0.08f * b.Side(), tint, depth);  // the winner's star, as a dot
}

void DrawLock(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    list.Circle(b.At(0.5f, 0.58f), 0.24f * b.Side(), tint, depth, 0.09f * b.Side());
    list.Rect(b.Box(0.16f, 0.06f, 0.68f, 0.5f), tint, depth, 0.1f * b.Side());
    const engine::Color hole = tint.Times({0.45f, 0.45f, 0.45f, 1.0f});
    list.Circle(b.At(0.5f, 0.35f), 0.08f * b.Side(), hole, depth);
    list.Rect(b.Box(0.465f, 0.16f, 0.07f, 0.18f), hole, depth);
}

void DrawGear(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    const glm::vec2 c = b.At(0.5f, 0.5f);
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kTeeth;
        const glm::vec2 along{std::cos(a), std::sin(a)};
        const glm::vec2 across{-along.y, along.x};
        const float inner = 0.28f * b.Side(), outer = 0.47f * b.Side(), half = 0.08f * b.Side();
        list.Polygon({c + along * inner - across * half, c + along * outer - across * half * 0.8f,
                      c + along * outer + across * half * 0.8f, c + along * inner + across * half},
                     tint, depth);
    }
    list.Circle(c, 0.26f * b.Side(), tint, depth, 0.14f * b.Side());
}

void DrawPlay(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    list.Polygon({b.At(0.22f, 0.1f), b.At(0.9f, 0.5f), b.At(0.22f, 0.9f)}, tint, depth);
}

void DrawCheck(engine::DrawList& list, const glm::vec4& rect, const engine::Color& tint, float depth) {
    const engine::SpriteSquare b(rect);
    list.Polyline({b.At(0.14f, 0.52f), b.At(0.4f, 0.26f), b.At(0.86f, 0.74f)}, 0.17f * b.Side(), tint, depth);
}

// ---- Pieces of the pages --------------------------------------------------------------------

Veltrasko::LevelProgressController& BuildStrip(SceneObject& page) {
    // A soft path behind the markers, from below the top bar to above the play button.
    SceneObject* card = UiBuilder::Fill("StripCard", &page.GetTransform(), 240, 330, 240, 24);
    UiBuilder::Panel(*card, UiTheme::Paper().WithAlpha(0.6f), UiTheme::kPanelRadius);
    SceneObject* strip = UiBuilder::Fill("Strip", &card->GetTransform());
    HitArea(*strip);
    SceneObject* viewport = UiBuilder::Fill("Viewport", &strip->GetTransform());
    viewport->AddComponent<engine::RectClip>();
    SceneObject* content = engine::SceneObject::CreateUI("Content", &viewport->GetTransform());
    engine::UiTransform* contentRect = content->GetUiTransform();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 0});
    auto& column = content->AddComponent<engine::ColumnLayout>();
    column.padding = {0, 0, kStripPadding, kStripPadding};
    column.childAlignment = TextAlignment::Top;
    column.childForceExpandHeight = false;
    column.fitContentHeight = true;

    // The lines run from one marker's centre to the next, behind the markers.
    SceneObject* lines = UiBuilder::Fill("Lines", &content->GetTransform());
    lines->AddComponent<engine::LayoutSize>().ignoreLayout = true;
    auto& lineColumn = lines->AddComponent<engine::ColumnLayout>();
    lineColumn.padding = {0, 0, kStripPadding + HomeMenuTemplate::kMarkerPitch * 0.5f, 0};
    lineColumn.childAlignment = TextAlignment::Top;
    lineColumn.childControlWidth = false;
    lineColumn.childForceExpandWidth = false;
    lineColumn.childForceExpandHeight = false;

    auto& scroll = strip->AddComponent<engine::ScrollView>();
    scroll.content = contentRect;
    scroll.viewport = viewport->GetUiTransform();
    scroll.horizontal = false;
    auto& controller = strip->AddComponent<LevelProgressController>();
    controller.scrollRect = &scroll;
    controller.contentItem = &content->GetTransform();
    controller.contentLine = &lines->GetTransform();
    controller.itemTemplate = HomeMenuTemplate::MarkerTemplate();
    controller.lineTemplate = HomeMenuTemplate::LineTemplate();
    // The current marker comes to rest in the middle of the strip.
    controller.yPosOffset = (1500.0f - 330.0f - 24.0f) * 0.5f;
    return controller;
}

BtnPlay& BuildPlayButton(SceneObject& page) {
    SceneObject* root = UiBuilder::Element("PlayButton", &page.GetTransform(), UiBuilder::kBottom, {0, 80}, {680, 200});
    // The darker lip under the face makes it a key to press; the face is what the press squeezes.
    engine::Image& lip = UiBuilder::Panel(*root, UiTheme::AccentDark(), UiTheme::kButtonRadius + 12);
    lip.hitTarget = true;
    SceneObject* face = UiBuilder::Fill("Face", &root->GetTransform(), 0, 14, 0, 0);
    UiBuilder::Panel(*face, UiTheme::Accent(), UiTheme::kButtonRadius + 12);
    UiBuilder::Icon(*face, "PlayIcon", "menu_play", 92, UiTheme::OnAccent(), {0, 0.5f}, {70, 0});
    SceneObject* caption = UiBuilder::Fill("Caption", &face->GetTransform(), 150, 0, 40, 0);
    UiBuilder::Label(*caption, "Level 1", UiTheme::kHeadingSize).SetColor(UiTheme::OnAccent());
    auto& button = root->AddComponent<engine::Button>();
    button.onClick.AddPermanentListener([] { Sounds::Play("click"); });
    return root->AddComponent<BtnPlay>();
}

engine::Button& BuildSettingsButton(SceneObject& page) {
    SceneObject* gear = UiBuilder::Element("Settings", &page.GetTransform(), {1, 1}, {-36, -30}, {144, 144});
    engine::Button& button = UiBuilder::Button(*gear, "", {}, UiTheme::Paper());
    UiBuilder::Icon(*gear, "GearIcon", "menu_gear", 96, UiTheme::Ink());
    gear->AddComponent<ButtonPopup>().popupName = PopupId::settings;
    return button;
}

SceneObject& BuildPage(SceneObject& content, ScreenID screen, const std::string& icon, bool locked) {
    SceneObject* page = engine::SceneObject::CreateUI(std::string(ScreenIDName(screen)), &content.GetTransform());
    auto& info = page->AddComponent<ContentScreen>();
    info.screenID = screen;
    info.screenIcon = icon;
    info.locked = locked;
    return *page;
}

// A screen that is not built yet says so plainly.
void BuildComingSoon(SceneObject& page, const std::string& title, const std::string& icon, const std::string& body) {
    SceneObject* card = UiBuilder::Element("Card", &page.GetTransform(), UiBuilder::kCentre, {0, 40}, {860, 940});
    UiBuilder::Panel(*card, UiTheme::Paper(), UiTheme::kPanelRadius);
    engine::Transform* at = &card->GetTransform();
    SceneObject* badge = UiBuilder::Element("Badge", at, UiBuilder::kTop, {0, -90}, {300, 300});
    UiBuilder::Panel(*badge, UiTheme::Muted(), 150);
    UiBuilder::Icon(*badge, "ScreenIcon", icon, 170, UiTheme::Locked());
    SceneObject* lock = UiBuilder::Element("Lock", &badge->GetTransform(), {1, 0}, {0, 0}, {120, 120});
    UiBuilder::Panel(*lock, UiTheme::Ink(), 60);
    UiBuilder::Icon(*lock, "LockIcon", "menu_lock", 72, UiTheme::Paper());
    UiBuilder::Label(*UiBuilder::Element("Title", at, UiBuilder::kTop, {0, -440}, {780, 90}), title,
                     UiTheme::kHeadingSize)
        .SetColor(UiTheme::Ink());
    engine::Text& text = UiBuilder::Label(*UiBuilder::Element("Body", at, UiBuilder::kTop, {0, -550}, {720, 150}), body,
                                          UiTheme::kBodySize, TextAlignment::Top, false);
    text.wrap = true;
    text.SetColor(UiTheme::Ink().WithAlpha(0.75f));
    SceneObject* pill = UiBuilder::Element("ComingSoon", at, UiBuilder::kBottom, {0, 70}, {420, 96});
    UiBuilder::Panel(*pill, UiTheme::Locked(), 48);
    UiBuilder::Label(*UiBuilder::Fill("Caption", &pill->GetTransform()), "COMING SOON", UiTheme::kCaptionSize)
        .SetColor(UiTheme::OnAccent());
}

void BuildBackdrop(engine::Transform* root) {
    UiBuilder::Panel(*UiBuilder::Fill("Backdrop", root), UiTheme::Sky(), 0);
    // Clouds drifting behind everything.
    const glm::vec3 clouds[] = {{120, 1500, 220}, {260, 1440, 160}, {930, 1180, 240}, {820, 1120, 150},
                                {90, 760, 180},   {980, 560, 200},  {170, 420, 130}};
    int n = 0;
    for (const glm::vec3& cloud : clouds) {
        SceneObject* puff = UiBuilder::Element("Cloud" + std::to_string(n++), root, {0, 0},
                                               {cloud.x - cloud.z * 0.5f, cloud.y}, {cloud.z, cloud.z * 0.62f});
        UiBuilder::Panel(*puff, UiTheme::Paper().WithAlpha(0.4f), cloud.z * 0.31f);
    }
}

}  // namespace

// ---- Templates ------------------------------------------------------------------------------------

engine::Template HomeMenuTemplate::MarkerTemplate() {
    return engine::Template(
        "LevelMarker",
        [](SceneObject& root) {
            root.GetUiTransform()->SetSizeDelta({kMarkerSize, kMarkerPitch});
            auto& size = root.AddComponent<engine::LayoutSize>();
            size.minHeight = size.preferredHeight = kMarkerPitch;
            auto& item = root.AddComponent<LevelProgressItem>();
            // Locked: a grey disc with a small padlock.
            engine::Image& lock = Disc(root, "Locked", kMarkerSize, UiTheme::Locked());
            SceneObject* padlock =
                UiBuilder::Element("Padlock", &lock.GetSceneObject().GetTransform(), {1, 0}, {-4, 4}, {60, 60});
            UiBuilder::Panel(*padlock, UiTheme::Ink(), 30);
            UiBuilder::Icon(*padlock, "Icon", "menu_lock", 38, UiTheme::Paper());
            // Finished: a green disc with a tick.
            engine::Image& done = Disc(root, "Completed", kMarkerSize, UiTheme::Accent());
            SceneObject* tick =
                UiBuilder::Element("Tick", &done.GetSceneObject().GetTransform(), {1, 0}, {-4, 4}, {60, 60});
            UiBuilder::Panel(*tick, UiTheme::Paper(), 30);
            UiBuilder::Icon(*tick, "Icon", "menu_check", 40, UiTheme::AccentDark());
            // Current: a larger gold disc in a glow, which covers the tick of the disc under it.
            engine::Image& current = Disc(root, "Current", kMarkerPitch, engine::Color::FromHex(0xFBE3A8FF));
            Disc(current.GetSceneObject(), "Face", kMarkerSize + 24, UiTheme::Gold());
            engine::Text& number =
                UiBuilder::Label(*UiBuilder::Fill("Number", &root.GetTransform()), "", UiTheme::kHeadingSize);
            number.SetColor(UiTheme::Ink());
            for (engine::Image* image : {&lock, &done, &current}) image->GetSceneObject().SetActive(false);
            item.imageLock = &lock;
            item.imageCompleted = &done;
            item.imageCurr = &current;
            item.textLevelNum = &number;
        },
        true);
}

engine::Template HomeMenuTemplate::LineTemplate() {
    return engine::Template(
        "LevelLine",
        [](SceneObject& root) {
            root.GetUiTransform()->SetSizeDelta({kLineWidth, kMarkerPitch});
            auto& size = root.AddComponent<engine::LayoutSize>();
            size.minHeight = size.preferredHeight = kMarkerPitch;
            UiBuilder::Panel(root, UiTheme::Muted(), kLineWidth * 0.5f);
            SceneObject* fill = UiBuilder::Fill("Fill", &root.GetTransform());
            engine::Image& image = UiBuilder::Panel(*fill, UiTheme::Accent(), 0);
            image.imageType = engine::ImageType::Filled;
            image.fillMethod = engine::FillMethod::Vertical;
            image.fillOrigin = 1;  // from the upper marker down
            image.SetFillAmount(0.0f);
            root.AddComponent<LevelProgressLine>().imageProgress = &image;
        },
        true);
}

engine::Template HomeMenuTemplate::BarButtonTemplate() {
    return engine::Template(
        "BarButton",
        [](SceneObject& root) {
            root.AddComponent<engine::LayoutSize>().flexibleWidth = 1;
            UiBuilder::Button(root, "", {}, UiTheme::Paper());
            auto& button = root.AddComponent<BottombarButton>();
            button.bgColor = root.GetComponent<engine::Image>();
            button.slideYOffset = 26;
            engine::Image& icon = UiBuilder::Icon(root, "Icon", "", 100, UiTheme::Ink());
            button.icon = &icon;
            button.lockedIconColor = UiTheme::Locked();
            SceneObject* lock =
                UiBuilder::Element("Lock", &icon.GetSceneObject().GetTransform(), {1, 0}, {8, -8}, {52, 52});
            UiBuilder::Panel(*lock, UiTheme::Ink(), 26);
            UiBuilder::Icon(*lock, "Icon", "menu_lock", 32, UiTheme::Paper());
            lock->SetActive(false);
            button.lockBadge = lock;
            SceneObject* name =
                UiBuilder::Element("Name", &root.GetTransform(), UiBuilder::kBottom, {0, 10}, {380, 50});
            button.nameTxt = &UiBuilder::Label(*name, "", UiTheme::kCaptionSize);
            button.nameTxt->SetColor(UiTheme::OnAccent());
            name->SetActive(false);
            SceneObject* badge =
                UiBuilder::Element("Badge", &root.GetTransform(), UiBuilder::kCentre, {62, 52}, {60, 60});
            UiBuilder::Panel(*badge, UiTheme::Heart(), 30);
            button.notificationContainer = badge;
            button.textNotificationCount =
                &UiBuilder::Label(*UiBuilder::Fill("Count", &badge->GetTransform()), "", UiTheme::kCaptionSize);
            button.textNotificationCount->SetColor(UiTheme::OnAccent());
            badge->SetActive(false);
        },
        true);
}

// ---- The menu ---------------------------------------------------------------------------------------

HomeMenu HomeMenuTemplate::Build(engine::Transform* parent) { return Build(parent, Pages{}); }

HomeMenu HomeMenuTemplate::Build(engine::Transform* parent, const Pages& builtScreens) {
    HomeMenu menu;
    SceneObject* root = engine::SceneObject::CreateUI("HomeMenu", parent);
    // Built inactive, as a template is, so that every component's OnCreate sees the finished tree.
    root->SetActive(false);
    if (!parent) root->AddComponent<engine::Canvas>();
    if (engine::UiTransform* rect = root->GetUiTransform(); parent && rect) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }
    menu.root = root;
    engine::Transform* at = &root->GetTransform();
    BuildBackdrop(at);

    SceneObject* pages = UiBuilder::Fill("Pages", at, 0, kBarHeight, 0, kTopBarHeight);
    HitArea(*pages);
    pages->AddComponent<engine::RectClip>();
    SceneObject* content = UiBuilder::Fill("Content", &pages->GetTransform());
    SceneObject& challenge = BuildPage(*content, ScreenID::Challenge, "menu_challenge", !builtScreens.challenge);
    if (!builtScreens.challenge) {
        BuildComingSoon(challenge, "Challenges", "menu_challenge",
                        "Special puzzles with their own rewards are on their way.");
    }
    SceneObject& home = BuildPage(*content, ScreenID::Home, "menu_home", false);
    menu.levelProgress = &BuildStrip(home);
    menu.btnPlay = &BuildPlayButton(home);
    menu.settingsButton = &BuildSettingsButton(home);
    SceneObject& leaderboard =
        BuildPage(*content, ScreenID::Leaderboard, "menu_leaderboard", !builtScreens.leaderboard);
    if (!builtScreens.leaderboard) {
        BuildComingSoon(leaderboard, "Leaderboard", "menu_leaderboard",
                        "Soon you can see how you rank against other players.");
    }

    auto& view = pages->AddComponent<engine::PagedView>();
    view.content = content->GetUiTransform();
    view.viewport = pages->GetUiTransform();
    view.startingScreen = 1;

    // The bar's panel runs off the bottom edge, so only its upper corners show round.
    SceneObject* bar = UiBuilder::Element("BottomBar", at, UiBuilder::kBottom, {0, -UiTheme::kPanelRadius},
                                          {0, kBarHeight + UiTheme::kPanelRadius});
    bar->GetUiTransform()->SetAnchors({0, 0}, {1, 0});
    UiBuilder::Panel(*bar, UiTheme::Paper(), UiTheme::kPanelRadius).hitTarget = true;
    auto& row = bar->AddComponent<engine::RowLayout>();
    row.padding = {24, 24, 20, 20 + UiTheme::kPanelRadius};
    row.spacing = 12;
    row.childForceExpandWidth = false;
    auto& snap = pages->AddComponent<MenuScrollSnap>();
    snap.pagedView = &view;
    snap.paginationContainer = &bar->GetTransform();
    snap.buttonTemplate = BarButtonTemplate();
    snap.minWidth = 420;
    snap.selectedColor = UiTheme::Accent();
    menu.scrollSnap = &snap;

    menu.ui = &root->AddComponent<MenuSystemUIController>();
    menu.ui->scrollSnap = &snap;
    menu.ui->btnPlay = menu.btnPlay;
    menu.ui->levelProgressController = menu.levelProgress;
    menu.menuSystem = &root->AddComponent<MenuSystem>();
    menu.menuSystem->menuSystemUIController = menu.ui;
    menu.menuSystem->menuObject = root;
    menu.menuContainer = &root->AddComponent<MenuContainer>();
    // The screens that are built fill their pages now that the menu's controller exists.
    if (builtScreens.challenge) builtScreens.challenge(challenge, menu);
    if (builtScreens.leaderboard) builtScreens.leaderboard(leaderboard, menu);
    if (builtScreens.homeExtras) builtScreens.homeExtras(home, menu);
    root->SetActive(true);
    return menu;
}

void HomeMenuTemplate::RegisterSprites(engine::SpriteRegistry& registry) {
    registry.Register("menu_home", DrawHome);
    registry.Register("menu_challenge", DrawTrophy);
    registry.Register("menu_leaderboard", DrawPodium);
    registry.Register("menu_lock", DrawLock);
    registry.Register("menu_gear", DrawGear);
    registry.Register("menu_play", DrawPlay);
    registry.Register("menu_check", DrawCheck);
}

void HomeMenuTemplate::RegisterSprites() { RegisterSprites(engine::SpriteRegistry::Shared()); }

}  // namespace Veltrasko
