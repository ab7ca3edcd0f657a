#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../PuzzleTestScene.h"
#include "engine/core/Objects.h"
#include "support/EngineTest.h"

namespace {

using puzzle_test::PuzzleTestScene;
using puzzle_test::SceneOptions;
using Veltrasko::Stickman;
using Veltrasko::StickmanColor;

// Every bit of where each stickman stands and how it faces, frame after frame, folded into one
// number (FNV-1a over the floats), in the order the stickmen were made.
class TrajectoryDigest {
public:
    void Add(const engine::Transform& transform) {
        const glm::vec3 position = transform.Position();
        const glm::quat rotation = transform.Rotation();
        for (int i = 0; i < 3; ++i) AddFloat(position[i]);
        for (int i = 0; i < 4; ++i) AddFloat(rotation[i]);
    }
    void AddCount(uint32_t count) { AddBytes(&count, sizeof(count)); }
    uint64_t Value() const { return hash; }

private:
    void AddFloat(float value) { AddBytes(&value, sizeof(value)); }
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    uint64_t hash = 14695981039346656037ull;
};

// A long queue on a winding path, longer than its slots, so that the stickmen turn as they walk
// and the last ones wait hidden: a Red dropped at the head pops a run and the queue closes the
// gap along the path; a Yellow dropped ten frames later, while everyone walks, sends every
// stickman to a new slot from where it stands. The digest was taken with the walks as tweens
// (Tweens::MoveAndTurn and PathAndTurn); the queue must walk exactly so, bit for bit.
class QueueWalkTrajectoryTest : public testing_support::EngineTest {
protected:
    static constexpr int kQueue = 260;
    static SceneOptions WindingPath() {
        SceneOptions options;
        options.splinePoints = {{0, 0, 0}, {6, 0, 40}, {-6, 0, 90}, {4, 0, 140}, {0, 0, 200}};
        return options;
    }
    // Pairs of colours, so that one dropped beside a pair pops it without a chain.
    static std::vector<StickmanColor> Pairs() {
        const StickmanColor pattern[] = {StickmanColor::Red, StickmanColor::Blue, StickmanColor::Green};
        std::vector<StickmanColor> colors;
        for (int i = 0; i < kQueue; ++i) colors.push_back(pattern[(i / 2) % 3]);
        return colors;
    }
};

TEST_F(QueueWalkTrajectoryTest, ADropOnALongQueueWalksEveryStickmanExactlyAsBefore) {
    PuzzleTestScene scene(*engine, WindingPath());
    ASSERT_LT(scene.level->SlotCount(), kQueue) << "some wait beyond the slots";
    scene.BuildQueueAtRest(Pairs());

    TrajectoryDigest digest;
    std::vector<engine::Handle<Stickman>> everyone;
    for (Stickman* stickman : engine::FindAll<Stickman>()) everyone.emplace_back(stickman);
    const auto record = [&] {
        for (Stickman* stickman : engine::FindAll<Stickman>()) digest.Add(stickman->GetTransform());
    };
    scene.DropNew(StickmanColor::Red, {0, 1});
    int frames = 0;
    float farthest = 0.0f;
    const glm::vec3 tailBefore = everyone.back()->GetTransform().Position();
    for (; frames < 600; ++frames) {
        if (frames == 10) scene.DropNew(StickmanColor::Yellow, {40, 41});
        Frame();
        record();
        if (frames > 10 && !Veltrasko::LevelSnapshot::Busy(*scene.level)) break;
    }
    ASSERT_LT(frames, 600) << "the queue came to rest";
    digest.AddCount(static_cast<uint32_t>(frames));
    for (const engine::Handle<Stickman>& stickman : everyone) {
        if (stickman) farthest = std::max(farthest, glm::distance(stickman->GetTransform().Position(), tailBefore));
    }
    EXPECT_GT(farthest, 100.0f) << "the queue stands along the path";
    EXPECT_EQ(digest.Value(), 6433016919820913997ull) << "frames: " << frames;
}

}  // namespace
