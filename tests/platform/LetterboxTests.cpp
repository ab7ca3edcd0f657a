#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlInput.h"

using platform::Letterbox;

namespace {

TEST(LetterboxTest, UsesEveryPhoneAndTabletShapeWholeAndBarsTheRest) {
    struct Case {
        const char* what;
        glm::ivec2 pixels, points;
        glm::ivec2 offset, size;
        float pixelsPerPoint;
    };
    const Case cases[] = {
        {"9:16", {540, 960}, {540, 960}, {0, 0}, {540, 960}, 1.0f},
        {"9:19.5, no bars", {540, 1170}, {540, 1170}, {0, 0}, {540, 1170}, 1.0f},
        {"9:21, no bars", {540, 1260}, {540, 1260}, {0, 0}, {540, 1260}, 1.0f},
        {"3:4 tablet, no bars", {768, 1024}, {768, 1024}, {0, 0}, {768, 1024}, 1.0f},
        {"wider than 3:4: bars left and right", {1000, 960}, {1000, 960}, {140, 0}, {720, 960}, 1.0f},
        {"taller than 9:21: bars above and below", {540, 1400}, {540, 1400}, {0, 70}, {540, 1260}, 1.0f},
        {"high-DPI doubles the pixels", {1080, 1920}, {540, 960}, {0, 0}, {1080, 1920}, 2.0f},
        {"landscape", {1920, 1080}, {1920, 1080}, {555, 0}, {810, 1080}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Letterbox box = Letterbox::Fit(c.pixels, c.points);
        EXPECT_EQ(box.offset, c.offset);
        EXPECT_EQ(box.size, c.size);
        EXPECT_FLOAT_EQ(box.pixelsPerPoint, c.pixelsPerPoint);
    }
    // A minimised window has no area; nothing divides by zero.
    EXPECT_EQ(Letterbox::Fit({0, 0}, {0, 0}).size, glm::ivec2(0));
}

TEST(LetterboxTest, WindowPointsBecomeEngineScreenPoints) {
    struct Case {
        const char* what;
        glm::ivec2 pixels, points;
        glm::vec2 window, screen;
    };
    const Case cases[] = {
        {"upper-left corner is the top of the screen", {540, 960}, {540, 960}, {0, 0}, {0, 960}},
        {"lower-left corner is the origin", {540, 960}, {540, 960}, {0, 960}, {0, 0}},
        {"the bottom of a tall phone is the origin", {540, 1170}, {540, 1170}, {0, 1170}, {0, 0}},
        {"side bars are taken off", {1000, 960}, {1000, 960}, {140, 960}, {0, 0}},
        {"a point in the left bar lies left of the screen", {1000, 960}, {1000, 960}, {100, 480}, {-40, 480}},
        {"top bar is taken off", {540, 1400}, {540, 1400}, {270, 70}, {270, 1260}},
        {"high-DPI points count twice", {1080, 1920}, {540, 960}, {270, 480}, {540, 960}},
        {"high-DPI with bars", {2000, 1920}, {1000, 960}, {140, 0}, {0, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Letterbox box = Letterbox::Fit(c.pixels, c.points);
        const glm::vec2 screen = box.WindowToScreen(c.window);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3f);
        const glm::vec2 back = box.ScreenToWindow(screen);
        EXPECT_NEAR(back.x, c.window.x, 1e-3f);
        EXPECT_NEAR(back.y, c.window.y, 1e-3f);
    }
}

TEST(LetterboxTest, TouchesLandWhereTheMouseWould) {
    // Fractions of the window, as touches arrive; odd bars (one pixel more on one side)
    // and high-DPI windows included.
    struct Case {
        const char* what;
        glm::ivec2 pixels, points;
    };
    const Case cases[] = {
        {"exact", {540, 960}, {540, 960}},
        {"odd side bars", {1001, 960}, {1001, 960}},
        {"odd top bars", {540, 1401}, {540, 1401}},
        {"high-DPI with odd bars", {2001, 1920}, {1000, 960}},
    };
    const glm::vec2 fractions[] = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0.25f, 0.8f}};
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.pixels, c.points);
        for (const glm::vec2 fraction : fractions) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << fraction.x << "," << fraction.y);
            const glm::vec2 byTouch = box.WindowFractionToScreen(fraction);
            const glm::vec2 byMouse = box.WindowToScreen(fraction * glm::vec2(c.points));
            EXPECT_NEAR(byTouch.x, byMouse.x, 1e-3f);
            EXPECT_NEAR(byTouch.y, byMouse.y, 1e-3f);
        }
    }
}

TEST(SdlInputTest, KeysMapToTheEngineKeys) {
    using engine::Key;
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_SPACE, Key::Space},
        {SDLK_LEFT, Key::LeftArrow},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_CAPSLOCK, Key::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SdlInput::KeyFor(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
}

}  // namespace
