/*
 * Puts the animation controller and the particle effect through a counted number of frames, each a
 * sixtieth of a second, and compares triggers, flags and playback time with what that much time
 * should give.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/render/ParticleEffect.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using AnimationControllerTest = testing_support::EngineTest;

TEST_F(AnimationControllerTest, TriggersNameTheStateAndAreConsumedOnce) {
    auto& animator = SceneObject::Create("figure")->AddComponent<AnimationController>();
    EXPECT_EQ(animator.CurrentState(), "");
    animator.SetTrigger("walking");
    Frames(6);
    animator.SetTrigger("idle");
    EXPECT_EQ(animator.CurrentState(), "idle");
    EXPECT_TRUE(animator.ConsumeTrigger("walking"));
    EXPECT_FALSE(animator.ConsumeTrigger("walking"));
    // Consuming takes the pending trigger away but leaves the tally of how often it was set.
    EXPECT_EQ(animator.TriggerCount("walking"), 1);
    Frames(30);
    // Time counts from the idle trigger: 30 frames of 1/60 s make 0.5, without the 6 frames spent
    // walking.
    EXPECT_NEAR(animator.TimeInState(), 0.5, 1e-6);
}

TEST_F(AnimationControllerTest, FlagsReadFalseUntilSet) {
    auto& animator = SceneObject::Create("figure")->AddComponent<AnimationController>();
    EXPECT_FALSE(animator.GetBool("jumping"));
    animator.SetBool("jumping", true);
    EXPECT_TRUE(animator.GetBool("jumping"));
    animator.SetBool("jumping", false);
    EXPECT_FALSE(animator.GetBool("jumping"));
}

TEST_F(AnimationControllerTest, ParticleBurstPlaysForItsDuration) {
    auto& splash = SceneObject::Create("splash")->AddComponent<ParticleEffect>();
    splash.duration = 0.5f;
    EXPECT_FALSE(splash.IsPlaying());
    splash.Play();
    Frames(15);
    EXPECT_TRUE(splash.IsPlaying());
    // 15 frames are 0.25 s, half of the 0.5 s duration.
    EXPECT_NEAR(splash.Progress(), 0.5f, 1e-4f);
    Frames(15);
    EXPECT_FALSE(splash.IsPlaying());
    EXPECT_EQ(splash.PlayCount(), 1);
}

}  // namespace
