#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "flow/tutorial/SlideFeedback.h"
#include "flow/tutorial/TutorialEvents.h"
#include "framework/EventManager.h"
#include "support/EngineTest.h"

namespace {

using Veltrasko::SlideFeedback;

class SlideFeedbackTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        listening.Add(Veltrasko::OnTutorialCompleted(
            nullptr, [this](const std::string& step) { completed.push_back(step.empty() ? "<empty>" : step); }));
    }
    SlideFeedback& Make(float waitDelay) {
        engine::SceneObject* object = engine::SceneObject::Create("Slide");
        object->SetActive(false);
        animation = &object->AddComponent<engine::AnimationController>();
        auto& feedback = object->AddComponent<SlideFeedback>();
        feedback.feedbackEventString = "SLIDE_DONE";
        feedback.waitDelay = waitDelay;
        feedback.exitAnimationLength = 0.25f;
        object->SetActive(true);
        return feedback;
    }

    engine::AnimationController* animation = nullptr;
    std::vector<std::string> completed;
    engine::Connections listening;
};

struct DelayCase {
    const char* name;
    float waitDelay;
    int framesBefore;  // frames of 1/60 s after which it has not reported yet
};

void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class SlideFeedbackDelayTest : public SlideFeedbackTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SlideFeedbackDelayTest, PlaysTheExitAndReportsAfterItsWait) {
    const DelayCase& c = GetParam();
    Make(c.waitDelay);
    Veltrasko::EventManager::TriggerEvent("OTHER_EVENT");
    Veltrasko::EventManager::TriggerEvent("SLIDE_DONE");
    EXPECT_TRUE(animation->IsTriggerSet("exit"));
    Frames(c.framesBefore);
    EXPECT_TRUE(completed.empty());
    Frames(3);
    EXPECT_EQ(completed, (std::vector<std::string>{"<empty>"}));
}

INSTANTIATE_TEST_SUITE_P(Delays, SlideFeedbackDelayTest,
                         ::testing::Values(DelayCase{"HalfASecond", 0.5f, 28},
                                           DelayCase{"TheAnimationsLength", -1.0f, 13}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST_F(SlideFeedbackTest, ListensOnlyWhileEnabled) {
    SlideFeedback& feedback = Make(0.0f);
    feedback.SetEnabled(false);
    Veltrasko::EventManager::TriggerEvent("SLIDE_DONE");
    Frames(3);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(animation->IsTriggerSet("exit"));
}

}  // namespace
