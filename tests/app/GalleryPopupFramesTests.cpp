// The gallery's popup drawn by the software renderer while it scales in: its text stays on its card.
#include <gtest/gtest.h>

#include "SoftwareFrame.h"

#include <SDL.h>

#include <set>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupManager.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/UiGalleryScene.h"
#include "support/UiTestScene.h"

using namespace Veltrasko;

namespace {

using app_test::SoftwareFrame;
constexpr int kWidth = SoftwareFrame::kWidth;
constexpr int kHeight = SoftwareFrame::kHeight;

class GalleryPopupFramesTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine->SetScreenSize(kWidth, kHeight);
        gallery = UiGalleryScene::Build();
        Frames(2);
    }
    // The path starts below the gallery's root and must exist there, as the result of Find is used
    // at once.
    void TapOn(const std::string& path) {
        const engine::Rect rect = gallery->GetTransform().Find(path)->GetSceneObject().GetUiTransform()->WorldRect();
        Tap(0, rect.Center());
    }
    static void Render(platform::SdlRenderer& drawer, const engine::DrawList& list) {
        drawer.BeginFrame({0, 0, kWidth, kHeight}, engine::Color::White());
        drawer.Execute(list);
        drawer.Present();
    }

    engine::SceneObject* gallery = nullptr;
};

TEST_F(GalleryPopupFramesTest, NoTextPixelLiesOutsideTheCardWhileThePopupScalesIn) {
    SoftwareFrame withText, withoutText;
    ASSERT_NE(withText.renderer, nullptr) << SDL_GetError();
    ASSERT_NE(withoutText.renderer, nullptr) << SDL_GetError();
    platform::SdlRenderer textDrawer(withText.renderer);
    platform::SdlRenderer plainDrawer(withoutText.renderer);
    if (!textDrawer.WaitForFonts() || !plainDrawer.WaitForFonts()) GTEST_SKIP() << "no fonts on this machine";

    TapOn("BottomBar/Tab EFFECTS");
    Frames(40);
    TapOn("Pages/Content/Effects/Card/ShowPopup");
    Popup& popup = *PopupManager::Instance()->popupInfos.front().popup;
    engine::Transform& card = *popup.GetSceneObject().GetTransform().Find("Card");
    std::set<std::string> popupTexts;  // the heading, the explanation and the button's caption
    for (const engine::Text* text : popup.GetSceneObject().GetComponentsInChildren<engine::Text>()) {
        popupTexts.insert(text->text);
    }
    ASSERT_EQ(popupTexts.size(), 3u);
    engine::SpriteRegistry sprites;
    int framesSeen = 0;
    // Every frame of the way in, until the card first reaches its full size.
    for (int step = 0; step < 40 && card.LocalScale().x < 0.99f; ++step, Frames(1)) {
        const float scale = card.LocalScale().x;
        if (scale < 0.2f) continue;  // too small to carry a readable letter
        SCOPED_TRACE(testing::Message() << "card scale " << scale);
        ++framesSeen;
        engine::DrawList list, plain;
        engine::SceneDrawer::Build(*engine, list, sprites);
        for (const engine::DrawCommand& command : list.Commands()) {
            if (command.kind != engine::DrawCommand::Kind::Text || !popupTexts.contains(command.text))
                plain.Add(command);
        }
        Render(textDrawer, list);
        Render(plainDrawer, plain);

        // The text's pixels are those the popup's text commands changed; the card is in y-up pixels.
        const engine::Rect rect = card.GetSceneObject().GetUiTransform()->WorldRect();
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (withText.Pixel(x, y) == withoutText.Pixel(x, y)) continue;
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(kHeight - y) - 0.5f;
                const bool onCard = px >= rect.XMin() - 1.0f && px <= rect.XMax() + 1.0f && py >= rect.YMin() - 1.0f &&
                                    py <= rect.YMax() + 1.0f;
                ++(onCard ? inside : outside);
            }
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 200) << "the heading, the body and the button's caption are drawn";
    }
    EXPECT_GE(framesSeen, 5) << "the popup scaled in over several frames";
}

}  // namespace
