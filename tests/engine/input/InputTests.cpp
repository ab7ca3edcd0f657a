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
    {{true}, true, true, false},          // pressed
    {{}, true, false, false},             // held: the down flag lasted one frame
    {{true}, true, false, false},         // auto-repeat is no new press
    {{false}, false, false, true},        // released
    {{}, false, false, false},            // the up flag lasted one frame
    {{true, false}, false, true, true},   // tapped within one frame
    {{false}, false, false, false},       // a release of a key not held changes nothing
};

TEST_F(InputTest, KeyFlagsLastOneFrame) {
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        for (bool down : kFrames[i].changes) Input::SetKeyState(KeyCode::Space, down);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), kFrames[i].held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), kFrames[i].wentDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), kFrames[i].wentUp);
        EXPECT_EQ(Input::AnyKeyDown(), kFrames[i].wentDown);
        EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "other keys are untouched";
        Input::EndFrame();
    }
}

TEST_F(InputTest, MouseButtonFlagsLastOneFrame) {
    for (size_t i = 0; i < std::size(kFrames); ++i) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        for (bool down : kFrames[i].changes) Input::SetMouseButtonState(1, down);
        EXPECT_EQ(Input::GetMouseButton(1), kFrames[i].held);
        EXPECT_EQ(Input::GetMouseButtonDown(1), kFrames[i].wentDown);
        EXPECT_EQ(Input::GetMouseButtonUp(1), kFrames[i].wentUp);
        EXPECT_FALSE(Input::GetMouseButton(0));
        Input::EndFrame();
    }
    Input::SetMousePosition({12, 34});
    EXPECT_EQ(Input::MousePosition(), glm::vec2(12, 34));
}

TEST_F(InputTest, ResetForgetsHeldKeysAndUnknownCodesAreRefused) {
    Input::SetKeyState(KeyCode::F5, true);
    Input::SetMouseButtonState(0, true);
    Input::SetMousePosition({5, 5});
    Input::Reset();
    EXPECT_FALSE(Input::GetKey(KeyCode::F5));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));

    Input::SetKeyState(KeyCode::Count, true);
    Input::SetMouseButtonState(7, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_TRUE(Logged(LogLevel::Warning, "key code"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "mouse button 7"));
}

}  // namespace
