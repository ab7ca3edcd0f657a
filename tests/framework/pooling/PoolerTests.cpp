#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "framework/pooling/Pooler.h"
#include "support/EngineTest.h"
#include "support/VectorExpectations.h"

using engine::LogLevel;
using engine::SceneObject;
using testing_support::ExpectNear;
using Veltrasko::Pooler;

namespace {

engine::Template Named(const char* name) {
    return engine::Template(name, [](SceneObject&) {});
}

class PoolerTest : public testing_support::EngineTest {
protected:
    // The object stays inactive until its items are filled in, so the component cannot start with
    // an empty list.
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* object = SceneObject::Create("Pooler");
        object->SetActive(false);
        pooler = &object->AddComponent<Pooler>();
        // The spark entry with 0 copies gives a known type whose queue is empty, a different case
        // from an unknown type.
        pooler->items = {{"shard", Named("Shard"), 3}, {"spark", Named("Spark"), 0}};
        object->SetActive(true);
        Frame();  // OnStart makes the copies
    }

    // Each call moves the rotation on for the rest of the test, so later expectations depend on
    // how many were taken before.
    std::vector<SceneObject*> Take(int count) {
        std::vector<SceneObject*> taken;
        for (int i = 0; i < count; ++i) taken.push_back(pooler->GetItemFromPool("shard"));
        return taken;
    }

    Pooler* pooler = nullptr;
};

// An unknown type reports size 0 just like an empty one, so the size alone cannot tell them apart.
TEST_F(PoolerTest, StartQueuesInactiveCopiesUnderThePooler) {
    EXPECT_EQ(Pooler::Instance(), pooler);
    EXPECT_EQ(pooler->GetItemSizeFromPool("shard"), 3);
    EXPECT_EQ(pooler->GetItemSizeFromPool("spark"), 0);
    EXPECT_EQ(pooler->GetItemSizeFromPool("unknown"), 0);
    ASSERT_EQ(pooler->GetTransform().ChildCount(), 3);
    for (engine::Transform* child : pooler->GetTransform().Children()) {
        EXPECT_FALSE(child->GetSceneObject().ActiveSelf());
    }
}

// With three copies, four takes give the first, second, third and first again. The size stays 3
// because taken copies remain in the queue.
TEST_F(PoolerTest, HandsOutInTurnAndWrapsEvenWhileInUse) {
    const std::vector<SceneObject*> taken = Take(4);
    ASSERT_NE(taken[0], nullptr);
    EXPECT_NE(taken[0], taken[1]);
    EXPECT_NE(taken[1], taken[2]);
    EXPECT_EQ(taken[3], taken[0]) << "the oldest again, although still active";
    for (SceneObject* object : taken) EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(pooler->poolItem.Get(), taken[3]);
    EXPECT_EQ(pooler->GetItemSizeFromPool("shard"), 3);
}

TEST_F(PoolerTest, UnknownTypeWarnsAndAnEmptyQueueHandsOutNone) {
    EXPECT_EQ(pooler->GetItemFromPool("unknown"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[Pooler] GetItemFromPool: no pool of type unknown."));
    EXPECT_EQ(pooler->GetItemFromPool("spark"), nullptr);
}

// After one take the queue is second, third, first, and the first is then destroyed. Three more
// takes give second, third and second again, passing over the dead copy before a frame has removed
// it.
TEST_F(PoolerTest, DestroyedCopiesAreSkipped) {
    const std::vector<SceneObject*> first = Take(1);
    engine::Destroy(first[0]);
    const std::vector<SceneObject*> next = Take(3);
    EXPECT_NE(next[0], first[0]);
    EXPECT_EQ(next[2], next[0]);
    EXPECT_EQ(pooler->GetItemSizeFromPool("shard"), 2);
    Frame();
    pooler->ReAttach();
    EXPECT_EQ(pooler->GetTransform().ChildCount(), 2);
}

// Parent, position, scale, rotation and active flag are all moved off their defaults first, so a
// reset that misses one of them shows up.
TEST_F(PoolerTest, ReAttachResetsEveryCopy) {
    SceneObject* elsewhere = SceneObject::Create("Board");
    SceneObject* moved = Take(1)[0];
    engine::Transform& transform = moved->GetTransform();
    transform.SetParent(&elsewhere->GetTransform(), false);
    transform.SetLocalPosition({5, 6, 7});
    transform.SetLocalScale({2, 2, 2});
    transform.SetLocalEulerAngles({0, 0, 45});

    pooler->ReAttach();

    EXPECT_FALSE(moved->ActiveSelf());
    EXPECT_EQ(transform.Parent(), &pooler->GetTransform());
    ExpectNear(transform.LocalPosition(), glm::vec3(0.0f));
    ExpectNear(transform.LocalScale(), glm::vec3(1.0f));
    ExpectNear(transform.LocalEulerAngles(), glm::vec3(0.0f));
    // The single take had put this copy at the back, and ReAttach does not reorder, so it comes
    // out third.
    EXPECT_EQ(Take(3)[2], moved) << "the queue keeps its order: it was handed out last";
}

}  // namespace
