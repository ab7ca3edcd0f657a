#include "scenes/LeaderboardTemplate.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"
#include "ui/leaderboard/LeaderboardController.h"
#include "ui/leaderboard/LeaderboardUser.h"
#include "ui/menu/MenuSystemUIController.h"

namespace Veltrasko {

namespace {

using engine::SceneObject;
using engine::TextAlignment;

constexpr float kCardInset = 40.0f;
constexpr float kListPadding = 18.0f;
constexpr float kScrollbarWidth = 14.0f;
// The columns of a row, from its left edge.
constexpr float kRankWidth = 170.0f;
constexpr float kFlagLeft = 186.0f;
constexpr glm::vec2 kFlagSize{96, 64};
constexpr float kNameLeft = 296.0f;
constexpr float kLevelWidth = 180.0f;
constexpr float kRowInset = 18.0f;

// Gold, silver and bronze for the three best.
std::array<engine::Color, 3> TopColors() {
    return {UiTheme::Gold(), engine::Color::FromHex(0xCFD6DEFF), engine::Color::FromHex(0xE0A46AFF)};
}

// An element stretched over its parent's height, `left` from its left edge and `width` wide.
SceneObject* Column(const std::string& name, engine::Transform* parent, float left, float width) {
    SceneObject* column = SceneObject::CreateUI(name, parent);
    engine::UiTransform* rect = column->GetUiTransform();
    rect->SetAnchors({0, 0}, {0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetAnchoredPosition({left, 0});
    rect->SetSizeDelta({width, 0});
    return column;
}

void BuildRow(SceneObject& root, bool player, float height) {
    root.GetUiTransform()->SetSizeDelta({900, height});
    auto& size = root.AddComponent<engine::LayoutSize>();
    size.minHeight = size.preferredHeight = height;
    auto& user = root.AddComponent<LeaderboardUser>();
    // The player's row stands out in the accent colour; the others are paper on the card.
    UiBuilder::Panel(root, player ? UiTheme::Accent() : UiTheme::Paper(), height * 0.3f);
    const engine::Color ink = player ? UiTheme::OnAccent() : UiTheme::Ink();
    engine::Transform* at = &root.GetTransform();

    SceneObject* rank = Column("Rank", at, kRowInset, kRankWidth - kRowInset);
    SceneObject* mark =
        UiBuilder::Element("TopMark", &rank->GetTransform(), {0.5f, 0.5f}, {0, 0}, {height - 30, height - 30});
    user.topMark = &UiBuilder::Panel(*mark, UiTheme::Gold(), (height - 30) * 0.5f);
    user.topMarkColors = TopColors();
    mark->SetActive(false);
    user.textOrder = &UiBuilder::Label(*UiBuilder::Fill("Number", &rank->GetTransform()), "", UiTheme::kBodySize);
    user.textOrder->SetColor(ink);

    SceneObject* flag = UiBuilder::Element("Flag", at, {0, 0.5f}, {kFlagLeft, 0}, kFlagSize);
    auto& flagImage = flag->AddComponent<engine::Image>();
    flagImage.preserveAspect = true;
    flagImage.hitTarget = false;
    user.imgFlag = &flagImage;

    SceneObject* name = SceneObject::CreateUI("Name", at);
    engine::UiTransform* nameRect = name->GetUiTransform();
    nameRect->SetAnchors({0, 0}, {1, 1});
    nameRect->SetPivot({0, 0.5f});
    nameRect->SetAnchoredPosition({kNameLeft, 0});
    nameRect->SetSizeDelta({-(kNameLeft + kLevelWidth + kRowInset * 2), 0});
    user.textName = &UiBuilder::Label(*name, "", UiTheme::kBodySize, TextAlignment::Left, player);
    user.textName->SetColor(ink);

    SceneObject* level = UiBuilder::Element("Level", at, {1, 0.5f}, {-kRowInset, 0}, {kLevelWidth, height - 40});
    UiBuilder::Panel(*level, player ? UiTheme::AccentDark() : UiTheme::Muted(), (height - 40) * 0.5f);
    user.textLevel = &UiBuilder::Label(*UiBuilder::Fill("Number", &level->GetTransform()), "", UiTheme::kBodySize);
    user.textLevel->SetColor(player ? UiTheme::OnAccent() : UiTheme::Ink());
}

engine::Template TopRowTemplate() {
    return engine::Template(
        "TopUser", [](SceneObject& root) { BuildRow(root, false, LeaderboardTemplate::kTopRowHeight); }, true);
}

// A caption over a column of the list.
void Heading(engine::Transform* parent, const std::string& text, float left, float width, TextAlignment alignment) {
    engine::Text& label = UiBuilder::Label(*Column(text, parent, left, width), text, UiTheme::kCaptionSize, alignment);
    label.SetColor(UiTheme::Ink().WithAlpha(0.7f));
}

// ---- Flags ------------------------------------------------------------------------------------

using Stripes = std::array<uint32_t, 3>;

// Three bands across (or down) the flag, and a disc in the middle when `disc` is not clear.
void DrawFlag(engine::DrawList& list, const glm::vec4& rect, const Stripes& bands, bool down, uint32_t disc,
              float depth) {
    // The flag keeps a 3:2 shape inside its rectangle.
    float w = rect.z, h = rect.w;
    if (w > h * 1.5f)
        w = h * 1.5f;
    else
        h = w / 1.5f;
    const glm::vec2 o{rect.x + (rect.z - w) * 0.5f, rect.y + (rect.w - h) * 0.5f};
    list.Rect({o.x, o.y, w, h}, engine::Color::FromHex(0x00000040), depth, h * 0.12f);
    const float inset = h * 0.06f;
    const float iw = w - inset * 2, ih = h - inset * 2;
    for (int i = 0; i < 3; ++i) {
        const glm::vec4 band = down ? glm::vec4{o.x + inset + iw * i / 3.0f, o.y + inset, iw / 3.0f, ih}
                                    : glm::vec4{o.x + inset, o.y + inset + ih * (2 - i) / 3.0f, iw, ih / 3.0f};
        list.Rect(band, engine::Color::FromHex(bands[static_cast<std::size_t>(i)]), depth);
    }
    if ((disc & 0xFF) != 0)
        list.Circle({o.x + w * 0.5f, o.y + h * 0.5f}, ih * 0.22f, engine::Color::FromHex(disc), depth);
}

struct FlagDesign {
    Stripes bands;
    bool down;
    uint32_t disc;
};

constexpr std::array<FlagDesign, LeaderboardTemplate::kFlagCount> kFlags{{
    {{0x2FA84FFF, 0xFFFFFFFF, 0x2FA84FFF}, false, 0xF4B400FF},  // the player's: green and white, a gold sun
    {{0x1E4FA3FF, 0xF2F2F2FF, 0xD93A3AFF}, true, 0x00000000},
    {{0xF2C230FF, 0x1E9E6AFF, 0x1E4FA3FF}, false, 0x00000000},
    {{0x8E3FB5FF, 0xF2F2F2FF, 0x8E3FB5FF}, true, 0xF26D9BFF},
    {{0xD93A3AFF, 0xF2C230FF, 0xD93A3AFF}, false, 0x00000000},
    {{0x1E9E6AFF, 0xF2F2F2FF, 0xF08A24FF}, true, 0x00000000},
    {{0x14305FFF, 0x49A8E0FF, 0x14305FFF}, false, 0xF2F2F2FF},
    {{0xF08A24FF, 0xF2F2F2FF, 0x1E4FA3FF}, false, 0xD93A3AFF},
}};

}  // namespace

engine::Template LeaderboardTemplate::RowTemplate(bool player) {
    return engine::Template(
        player ? "UserMe" : "UserFake", [player](SceneObject& root) { BuildRow(root, player, kRowHeight); }, true);
}

std::vector<std::string> LeaderboardTemplate::FlagSprites() {
    std::vector<std::string> sprites;
    for (int i = 0; i < kFlagCount; ++i) sprites.push_back("board_flag_" + std::to_string(i));
    return sprites;
}

void LeaderboardTemplate::RegisterSprites(engine::SpriteRegistry& registry) {
    for (int i = 0; i < kFlagCount; ++i) {
        const FlagDesign design = kFlags[static_cast<std::size_t>(i)];
        registry.Register("board_flag_" + std::to_string(i),
                          [design](engine::DrawList& list, const glm::vec4& rect, const engine::Color&, float depth) {
                              DrawFlag(list, rect, design.bands, design.down, design.disc, depth);
                          });
    }
}

void LeaderboardTemplate::RegisterSprites() { RegisterSprites(engine::SpriteRegistry::Shared()); }

HomeMenuTemplate::PageBuilder LeaderboardTemplate::Page() {
    return [](SceneObject& page, HomeMenu& menu) { Build(page, menu); };
}

LeaderboardController& LeaderboardTemplate::Build(SceneObject& page, HomeMenu& menu) {
    engine::Transform* at = &page.GetTransform();
    engine::Text& title = UiBuilder::Label(*UiBuilder::Element("Title", at, UiBuilder::kTop, {0, -24}, {900, 90}),
                                           "Leaderboard", UiTheme::kHeadingSize);
    title.SetColor(UiTheme::Ink());

    // The three best, on a card of their own.
    const float topHeight = kTopRows * kTopRowHeight + (kTopRows - 1) * kRowSpacing + kListPadding * 2;
    SceneObject* topCard =
        UiBuilder::Element("TopCard", at, UiBuilder::kTop, {0, -130}, {1080 - kCardInset * 2, topHeight});
    UiBuilder::Panel(*topCard, UiTheme::Paper().WithAlpha(0.6f), UiTheme::kPanelRadius);
    SceneObject* topRows = UiBuilder::Fill("TopRows", &topCard->GetTransform(), kListPadding);
    auto& topColumn = topRows->AddComponent<engine::ColumnLayout>();
    topColumn.spacing = kRowSpacing;
    topColumn.childForceExpandHeight = false;
    topColumn.childAlignment = TextAlignment::Top;

    // The list under them: column captions, then the rows behind a viewport with a bar beside it.
    const float listTop = 130 + topHeight + 20;
    SceneObject* card = UiBuilder::Fill("ListCard", at, kCardInset, 24, kCardInset, listTop);
    UiBuilder::Panel(*card, UiTheme::Paper().WithAlpha(0.6f), UiTheme::kPanelRadius);
    SceneObject* headings = UiBuilder::Element("Headings", &card->GetTransform(), UiBuilder::kTop, {0, -10}, {0, 56});
    headings->GetUiTransform()->SetAnchors({0, 1}, {1, 1});
    headings->GetUiTransform()->SetSizeDelta({-kListPadding * 2 - kScrollbarWidth - 10, 56});
    Heading(&headings->GetTransform(), "RANK", 0, kRankWidth, TextAlignment::Center);
    Heading(&headings->GetTransform(), "PLAYER", kNameLeft - kRowInset, 300, TextAlignment::Left);
    SceneObject* levelHeading =
        UiBuilder::Element("LEVEL", &headings->GetTransform(), {1, 0.5f}, {-kRowInset, 0}, {kLevelWidth, 56});
    UiBuilder::Label(*levelHeading, "LEVEL", UiTheme::kCaptionSize).SetColor(UiTheme::Ink().WithAlpha(0.7f));

    SceneObject* board = UiBuilder::Fill("Board", &card->GetTransform(), kListPadding, kListPadding,
                                         kListPadding + kScrollbarWidth + 10, 76);
    auto& hit = board->AddComponent<engine::Image>();
    hit.SetColor(engine::Color::Clear());
    SceneObject* viewport = UiBuilder::Fill("Viewport", &board->GetTransform());
    viewport->AddComponent<engine::RectClip>();
    SceneObject* rows = SceneObject::CreateUI("Content", &viewport->GetTransform());
    engine::UiTransform* rowsRect = rows->GetUiTransform();
    // Anchored at the bottom, so that a row put in or taken out moves only the rows above it.
    rowsRect->SetAnchors({0, 0}, {1, 0});
    rowsRect->SetPivot({0.5f, 0});
    rowsRect->SetAnchoredPosition({0, 0});
    rowsRect->SetSizeDelta({0, 0});
    auto& column = rows->AddComponent<engine::ColumnLayout>();
    column.spacing = kRowSpacing;
    column.childAlignment = TextAlignment::Top;
    column.childForceExpandHeight = false;
    column.fitContentHeight = true;
    column.reverseArrangement = true;  // the first row (the worst rank) at the bottom

    SceneObject* barObject =
        UiBuilder::Element("Scrollbar", &card->GetTransform(), {1, 0.5f}, {-kListPadding, -30}, {kScrollbarWidth, 0});
    engine::UiTransform* barRect = barObject->GetUiTransform();
    barRect->SetAnchors({1, 0}, {1, 1});
    barRect->SetPivot({1, 0.5f});
    barRect->SetAnchoredPosition({-kListPadding, -30});
    barRect->SetSizeDelta({kScrollbarWidth, -kListPadding * 2 - 60});
    UiBuilder::Panel(*barObject, UiTheme::Muted().WithAlpha(0.6f), kScrollbarWidth * 0.5f);
    SceneObject* handle = UiBuilder::Fill("Handle", &barObject->GetTransform());
    UiBuilder::Panel(*handle, UiTheme::AccentDark(), kScrollbarWidth * 0.5f);
    auto& bar = barObject->AddComponent<engine::Scrollbar>();
    bar.handleRect = handle->GetUiTransform();
    bar.direction = engine::ScrollbarDirection::BottomToTop;

    auto& scroll = board->AddComponent<engine::ScrollView>();
    scroll.content = rowsRect;
    scroll.viewport = viewport->GetUiTransform();
    scroll.horizontal = false;
    scroll.verticalScrollbar = &bar;

    // The player's row rides over the list, inside the card, while it rises.
    SceneObject* rise = UiBuilder::Fill("RiseLayer", &card->GetTransform());

    auto& controller = board->AddComponent<LeaderboardController>();
    controller.scrollRect = &scroll;
    controller.scrollbar = &bar;
    controller.content = &rows->GetTransform();
    controller.userFake = RowTemplate(false);
    controller.userMe = RowTemplate(true);
    controller.flags = FlagSprites();
    controller.riseLayer = &rise->GetTransform();
    for (int k = 0; k < kTopRows; ++k) {
        SceneObject* top = engine::Instantiate(TopRowTemplate(), &topRows->GetTransform());
        if (top) controller.usersTop.emplace_back(top->GetComponent<LeaderboardUser>());
    }
    if (menu.ui) menu.ui->leaderboardController = &controller;
    return controller;
}

}  // namespace Veltrasko
