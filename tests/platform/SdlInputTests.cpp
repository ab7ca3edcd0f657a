// The window's input while it waits at a calm rate: the player's first event ends the wait,
// anything else the system says is handled and the wait goes on.
#include <gtest/gtest.h>

#include <functional>

#include <SDL.h>

#include "platform/sdl/SdlInput.h"
#include "support/EngineTest.h"

namespace {

class SdlInputWaitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        box.size = {engine->ScreenWidth(), engine->ScreenHeight()};
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        EngineTest::TearDown();
    }

    static SDL_Event MouseButton(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 10;
        event.button.y = 10;
        return event;
    }

    platform::Letterbox box;
};

TEST_F(SdlInputWaitTest, AWaitEndsAtThePlayersFirstEventAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<SDL_Event()> event;
        bool endsTheWait;
    };
    const Case cases[] = {
        {"a press", [] { return MouseButton(SDL_MOUSEBUTTONDOWN); }, true},
        {"a key",
         [] {
             SDL_Event event{};
             event.type = SDL_KEYDOWN;
             event.key.keysym.sym = SDLK_SPACE;
             return event;
         },
         true},
        {"a finger",
         [] {
             SDL_Event event{};
             event.type = SDL_FINGERDOWN;
             event.tfinger.fingerId = 7;
             event.tfinger.x = 0.5f;
             event.tfinger.y = 0.5f;
             return event;
         },
         true},
        {"the window closing",
         [] {
             SDL_Event event{};
             event.type = SDL_QUIT;
             return event;
         },
         true},
        {"a window exposed again",
         [] {
             SDL_Event event{};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_EXPOSED;
             return event;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SdlInput input(*engine);
        SDL_Event event = c.event();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_EQ(input.WaitForInput(0.05, box), c.endsTheWait);
        EXPECT_EQ(input.TakeActivity(), c.endsTheWait && event.type != SDL_QUIT) << "the loop hears of it too";
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 0) << "the event was handled, not left for later";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

TEST_F(SdlInputWaitTest, NoWaitAtAllHandsBackAtOnce) {
    platform::SdlInput input(*engine);
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN);
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    EXPECT_FALSE(input.WaitForInput(0.0, box));
    // The event is still there for the next poll.
    EXPECT_TRUE(input.Poll(box));
    EXPECT_TRUE(input.TakeActivity());
}

TEST_F(SdlInputWaitTest, APointerIsHeldFromItsPressToItsRelease) {
    platform::SdlInput input(*engine);
    EXPECT_FALSE(input.PointerHeld());
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN), box);
    EXPECT_TRUE(input.PointerHeld());
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP), box);
    EXPECT_FALSE(input.PointerHeld());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    input.Handle(finger, box);
    EXPECT_TRUE(input.PointerHeld());
    finger.type = SDL_FINGERUP;
    input.Handle(finger, box);
    EXPECT_FALSE(input.PointerHeld());
}

}  // namespace
