#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/time/Time.h"
#include "engine/ui/UiParticleEffect.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class UiParticleEffectTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas("canvas");
        SceneObject* object = Place("burst", canvas.GetSceneObject(), {500, 900}, {0, 0});
        effect = &object->AddComponent<UiParticleEffect>();
        effect->burstCount = 10;
        effect->lifetime = 0.5f;
        effect->duration = 0.5f;
        Frame();
    }

    // Counts into a new list on each call, so a test can change the shape and count the same
    // particles again.
    int Drawn(DrawCommand::Kind kind) {
        DrawList list;
        SceneDrawer::Build(*engine, list);
        int count = 0;
        for (const DrawCommand& command : list.Commands()) count += command.kind == kind ? 1 : 0;
        return count;
    }

    // Seeding must come before Play, which creates the burst at once. The positions are copied out
    // before Stop, because Stop clears the particles. Ten frames stay well inside the half-second
    // lifetime, so the whole burst is still there.
    std::vector<glm::vec2> PositionsAfterPlaying(uint64_t seed) {
        Random::InitState(seed);
        effect->Play();
        Frames(10);
        std::vector<glm::vec2> positions;
        for (const auto& particle : effect->Particles()) positions.push_back(particle.position);
        effect->Stop();
        return positions;
    }

    UiParticleEffect* effect = nullptr;
};

TEST_F(UiParticleEffectTest, BurstFliesOutAndIsGoneAfterItsLifetime) {
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_EQ(effect->AliveCount(), 10);
    Frame();
    EXPECT_EQ(Drawn(DrawCommand::Kind::Circle), 10);
    // The shape is read when drawing, so particles already in flight change from circles to
    // polygons.
    effect->shape = UiParticleEffect::Shape::Star;
    EXPECT_EQ(Drawn(DrawCommand::Kind::Polygon), 10);
    // Out in every direction: some to each side, some up and some down.
    int left = 0, below = 0;
    for (const auto& particle : effect->Particles()) {
        left += particle.position.x < 0.0f ? 1 : 0;
        below += particle.position.y < 0.0f ? 1 : 0;
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 10);
    EXPECT_GT(below, 0);
    EXPECT_LT(below, 10);

    Frames(30);  // just over half a second in all
    EXPECT_EQ(effect->AliveCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(Drawn(DrawCommand::Kind::Polygon), 0);
}

TEST_F(UiParticleEffectTest, SameSeedPlaysTheSameBurst) {
    const std::vector<glm::vec2> first = PositionsAfterPlaying(7);
    const std::vector<glm::vec2> again = PositionsAfterPlaying(7);
    const std::vector<glm::vec2> other = PositionsAfterPlaying(8);
    // Guards the comparisons below: two empty lists would also be equal.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(UiParticleEffectTest, MovesWithGravityShrinksAndFades) {
    effect->burstCount = 1;
    effect->lifetime = 2.0f;
    effect->directionDegrees = 0.0f;
    // No spread and equal speed limits take chance out of the motion, so exact positions can be
    // expected.
    effect->spreadDegrees = 0.0f;
    effect->speedMin = effect->speedMax = 120.0f;
    effect->gravity = {0.0f, -60.0f};
    effect->startSize = 40.0f;
    effect->endSize = 0.0f;
    effect->startColor = Color::Red();
    effect->endColor = Color::Red().WithAlpha(0.0f);
    effect->Play();
    effect->Simulate(1.0f);
    const auto& particle = effect->Particles().front();
    EXPECT_NEAR(particle.position.x, 120.0f, 1e-3f);
    // Speed becomes 0 - 60 * 1 = -60 and then moves the particle by -60. Moving before the speed
    // update would leave y at 0.
    EXPECT_NEAR(particle.position.y, -60.0f, 1e-3f);  // one step of a second: v then x

    DrawList list;
    SceneDrawer::Build(*engine, list);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_NEAR(list.Commands()[0].a.x, 620.0f, 1e-3f);  // from the emitter at (500, 900)
    // Halfway through its two seconds the size is 20, midway from 40 to 0, so the radius is 10.
    // Alpha is likewise midway, 0.5.
    EXPECT_NEAR(list.Commands()[0].radius, 10.0f, 1e-3f);
    EXPECT_NEAR(list.Commands()[0].color.a, 0.5f, 1e-4f);
}

TEST_F(UiParticleEffectTest, RateEmitsOverTheDurationAndLoopsAgain) {
    effect->burstCount = 5;
    effect->rate = 60.0f;
    effect->duration = 0.5f;
    effect->lifetime = 10.0f;
    effect->Play();
    Frames(30);
    // 5 from the burst plus 60 * 0.5 = 30 from the rate. The margin of 1 allows for rounding at
    // the frame edges, and the ten-second lifetime means none have died.
    EXPECT_NEAR(effect->AliveCount(), 35, 1);
    EXPECT_FALSE(effect->IsEmitting());
    Frames(30);
    // Emission ended with the duration, so another half second adds nothing.
    EXPECT_NEAR(effect->AliveCount(), 35, 1);

    effect->loop = true;
    effect->maxParticles = 80;
    effect->Play();
    Frames(60);
    EXPECT_TRUE(effect->IsEmitting());
    // A second at 60 per second alone would take 35 to about 95, so the cap decides the count.
    EXPECT_EQ(effect->AliveCount(), 80);  // 35 kept, then capped
}

TEST_F(UiParticleEffectTest, StopClearsOrLetsTheParticlesLiveOut) {
    effect->loop = true;
    effect->Play();
    Frame();
    effect->Stop();
    EXPECT_EQ(effect->AliveCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());

    effect->Play();
    // With false, emission ends but the living particles stay, so the effect still counts as
    // playing. They last half a second, which 31 frames outlast.
    effect->Stop(false);
    EXPECT_TRUE(effect->IsPlaying());
    Frames(31);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(UiParticleEffectTest, UnscaledTimeKeepsRunningWhilePaused) {
    Time::SetTimeScale(0.0f);
    effect->Play();
    Frames(5);
    const glm::vec2 paused = effect->Particles().front().position;
    // At time scale 0 the particles exist but have not left the emitter.
    EXPECT_EQ(paused, glm::vec2(0.0f));
    // Takes effect on particles already alive, with no new Play.
    effect->useUnscaledTime = true;
    Frames(5);
    EXPECT_NE(effect->Particles().front().position, paused);
}

TEST_F(UiParticleEffectTest, PlayWhenEnabledStartsByItself) {
    SceneObject* object = Place("auto", effect->GetSceneObject(), {0, 0}, {0, 0});
    auto& automatic = object->AddComponent<UiParticleEffect>();
    automatic.playWhenEnabled = true;
    // Setting the flag starts nothing by itself; the next frame does.
    EXPECT_FALSE(automatic.IsPlaying());
    Frame();
    EXPECT_TRUE(automatic.IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(automatic.IsPlaying());
    object->SetActive(true);
    // No frame runs in between: activating the object fires the burst straight away.
    EXPECT_EQ(automatic.AliveCount(), automatic.burstCount);
}

// Particles draw from the effects' own stream: under a fixed seed the game's
// draws (the colours of the next stickmen) are the same whatever burst plays between them.
TEST_F(UiParticleEffectTest, ABurstLeavesTheGamesRandomSequenceAlone) {
    struct Case {
        const char* what;
        int burstCount;
        float rate;  // particles a second after the burst
        int frames;  // frames the effect runs before the next draws
    };
    const Case cases[] = {
        {"one burst", 10, 0.0f, 1},
        {"a burst that keeps emitting", 5, 120.0f, 20},
    };
    // Six draws as the spawn points make them (a colour index of eight), four before and two after.
    auto draws = [this](const Case* between) {
        Random::InitState(99);
        std::vector<int> drawn;
        for (int i = 0; i < 6; ++i) {
            if (i == 4 && between) {
                effect->burstCount = between->burstCount;
                effect->rate = between->rate;
                effect->Play();
                Frames(between->frames);
                // The comparison proves something only if particles were really created, and so
                // random numbers used, between the draws.
                EXPECT_GT(effect->AliveCount(), 0);
                effect->Stop();
            }
            drawn.push_back(Random::Range(0, 8));
        }
        return drawn;
    };
    const std::vector<int> quiet = draws(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(draws(&c), quiet);
    }
}

}  // namespace
