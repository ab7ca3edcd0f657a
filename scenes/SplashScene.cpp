#include "scenes/SplashScene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "flow/splash/SplashController.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiTheme.h"

namespace Veltrasko {

namespace {

// The stickmen's colours, as a row of heads under the name.
const engine::Color kHeads[] = {engine::Color::FromHex(0xE53935FF), engine::Color::FromHex(0xFDD835FF),
                                engine::Color::FromHex(0x1E88E5FF), engine::Color::FromHex(0x43A047FF),
                                engine::Color::FromHex(0x8E24AAFF)};

}  // namespace

SplashScene::Parts SplashScene::BuildLook() {
    Parts parts;
    parts.canvas = engine::SceneObject::CreateUI("SplashCanvas");
    parts.canvas->AddComponent<engine::Canvas>();
    engine::Transform* root = &parts.canvas->GetTransform();
    UiBuilder::Panel(*UiBuilder::Fill("Sky", root), UiTheme::Sky(), 0);
    UiBuilder::Panel(*UiBuilder::Fill("Ground", root, 0, 0, 0, 1300), UiTheme::Accent(), 0);

    UiBuilder::Label(*UiBuilder::Element("Title", root, UiBuilder::kCentre, {0, 330}, {1000, 200}), "POPLINE", 170)
        .SetColor(UiTheme::OnAccent());
    UiBuilder::Label(*UiBuilder::Element("Tagline", root, UiBuilder::kCentre, {0, 190}, {1000, 80}),
                     "line up, pop three", UiTheme::kBodySize, engine::TextAlignment::Center, false)
        .SetColor(UiTheme::Ink());
    const float spacing = 150.0f;
    const int count = static_cast<int>(std::size(kHeads));
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing;
        engine::SceneObject* head = UiBuilder::Element("Head", root, UiBuilder::kCentre, {x, 0}, {110, 110});
        UiBuilder::Panel(*head, kHeads[i], 55);
    }

    // The bar: a rounded track and a fill the slider stretches; nothing to drag.
    engine::SceneObject* bar = UiBuilder::Element("Progress", root, UiBuilder::kBottom, {0, 420}, {760, 56});
    engine::Transform* barRoot = &bar->GetTransform();
    UiBuilder::Panel(*UiBuilder::Fill("Track", barRoot), UiTheme::AccentDark(), 28);
    engine::SceneObject* fillArea = UiBuilder::Fill("FillArea", barRoot, 8);
    engine::SceneObject* fill = UiBuilder::Fill("Fill", &fillArea->GetTransform());
    UiBuilder::Panel(*fill, UiTheme::Gold(), 20);
    parts.progress = &bar->AddComponent<engine::Slider>();
    parts.progress->interactable = false;
    parts.progress->fillRect = fill->GetUiTransform();
    parts.progress->SetValueWithoutNotify(0.0f);

    parts.loading = &UiBuilder::Label(*UiBuilder::Element("Loading", root, UiBuilder::kBottom, {0, 300}, {760, 90}),
                                      "LOADING", UiTheme::kBodySize, engine::TextAlignment::Left);
    parts.loading->SetColor(UiTheme::OnAccent());
    return parts;
}

engine::SceneObject* SplashScene::Build() {
    const Parts parts = BuildLook();
    auto& controller = parts.canvas->AddComponent<SplashController>();
    controller.textLoading = parts.loading;
    controller.progressSlider = parts.progress;
    return parts.canvas;
}

}  // namespace Veltrasko
