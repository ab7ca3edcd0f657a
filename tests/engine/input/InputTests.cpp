#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/services/ILog.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class InputTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
};

// What the platform reports in one frame and what game code then reads.
struct FrameCase {
    std::vector<bool> changes;  // successive states reported for the key or button
    bool held, wentDown, wentUp;
};

const FrameCase kFrames[] = {
    {{true}, true, true, false},         // pressed
    {{}, true, false, false},            // held: the down flag lasted one frame
    {{true}, true, false, false},        // auto-repeat is no new press
    {{false}, false, false, true},       // released
    {{}, false, false, false},           // the up flag lasted one frame
    {{true, false}, false, true, true},  // tapped within one frame
    {{false}, false, false, false},      // a release of a key not held changes nothing
};

TEST_F(InputTest, KeyFlagsLastOneFrame) {
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        for (bool down : kFrames[i].changes) Input::SetKeyState(Key::Space, down);
        EXPECT_EQ(Input::IsHeld(Key::Space), kFrames[i].held);
        EXPECT_EQ(Input::WasPressed(Key::Space), kFrames[i].wentDown);
        EXPECT_EQ(Input::WasReleased(Key::Space), kFrames[i].wentUp);
        EXPECT_EQ(Input::AnyKeyPressed(), kFrames[i].wentDown);
        EXPECT_FALSE(Input::IsHeld(Key::Return)) << "other keys are untouched";
        Input::EndFrame();
    }
}

TEST_F(InputTest, MouseButtonFlagsLastOneFrame) {
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        for (bool down : kFrames[i].changes) Input::SetMouseButtonState(1, down);
        EXPECT_EQ(Input::IsHeld(1), kFrames[i].held);
        EXPECT_EQ(Input::WasPressed(1), kFrames[i].wentDown);
        EXPECT_EQ(Input::WasReleased(1), kFrames[i].wentUp);
        EXPECT_FALSE(Input::IsHeld(0));
        Input::EndFrame();
    }
    Input::SetMousePosition({12, 34});
    EXPECT_EQ(Input::MousePosition(), glm::vec2(12, 34));
}

TEST_F(InputTest, ResetForgetsHeldKeysAndUnknownCodesAreRefused) {
    Input::SetKeyState(Key::F5, true);
    Input::SetMouseButtonState(0, true);
    Input::SetMousePosition({5, 5});
    Input::Reset();
    EXPECT_FALSE(Input::IsHeld(Key::F5));
    EXPECT_FALSE(Input::WasPressed(Key::F5));
    EXPECT_FALSE(Input::IsHeld(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));

    Input::SetKeyState(Key::Count, true);
    Input::SetMouseButtonState(7, true);
    EXPECT_FALSE(Input::IsHeld(Key::Count));
    EXPECT_FALSE(Input::IsHeld(7));
    EXPECT_TRUE(Logged(LogLevel::Warning, "key code"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "mouse button 7"));
}

// A developer key reads as released only while the developer keys are on; a new world starts
// with them off, whatever the last one had.
TEST_F(InputTest, DeveloperKeysActOnlyWhileSwitchedOnAndANewWorldStartsWithout) {
    Input::SetKeyState(Key::T, true);
    Input::SetKeyState(Key::T, false);
    EXPECT_TRUE(Input::WasReleased(Key::T));
    EXPECT_FALSE(Input::DeveloperKeyReleased(Key::T)) << "off by default";

    Input::SetDeveloperKeys(true);
    EXPECT_TRUE(Input::DeveloperKeys());
    EXPECT_TRUE(Input::DeveloperKeyReleased(Key::T));
    EXPECT_FALSE(Input::DeveloperKeyReleased(Key::L)) << "only the key that went up";
    Input::EndFrame();
    EXPECT_FALSE(Input::DeveloperKeyReleased(Key::T)) << "the release lasted one frame";

    engine.reset();
    EngineTest::SetUp();
    EXPECT_FALSE(Input::DeveloperKeys()) << "a new engine forgets the last run's switch";
}

}  // namespace
