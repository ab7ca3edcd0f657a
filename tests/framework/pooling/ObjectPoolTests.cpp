#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/animation/UIAnimation.h"
#include "framework/pooling/ObjectPool.h"
#include "framework/pooling/PoolObject.h"
#include "support/EngineTest.h"

using engine::LogLevel;
using engine::SceneObject;
using Veltrasko::ObjectPool;
using Veltrasko::PoolObject;
using Behaviour = Veltrasko::ObjectPool::PoolBehaviour;

namespace {

// Marks the template's copies, for the typed getters.
class Coin final : public engine::Component {};

// The local position (3, 4, 0) is there to be checked later: x after a take and y after a return,
// which shows that changing parents keeps the local values.
engine::Template CoinTemplate() {
    return engine::Template(
        "Coin",
        [](SceneObject& root) {
            root.AddComponent<engine::Image>();
            root.AddComponent<Coin>();
            root.GetTransform().SetLocalPosition({3, 4, 0});
        },
        true);
}

class ObjectPoolTest : public testing_support::EngineTest {
protected:
    // Container and board hang under different roots, so comparing a copy's parent with either
    // pointer is enough to tell parked from taken.
    void SetUp() override {
        EngineTest::SetUp();
        container = ObjectPool::CreatePoolContainer(&SceneObject::CreateUI("Screen")->GetTransform(), "Coins");
        board = SceneObject::CreateUI("Board");
    }

    // Dereferences the component without a null check, so pass it only objects that carry a
    // PoolObject. A copy made by a pool does, a plain SceneObject does not.
    static PoolObject& Pooled(SceneObject& object) { return *object.GetComponent<PoolObject>(); }

    engine::Transform* container = nullptr;
    SceneObject* board = nullptr;
};

// The container has to be inactive because an opacity pool leaves its parked copies active
// themselves; under this parent they are still inactive in the hierarchy.
TEST_F(ObjectPoolTest, ContainerIsAnInactiveChildOfItsParent) {
    EXPECT_EQ(container->GetSceneObject().name, "Coins");
    EXPECT_FALSE(container->GetSceneObject().ActiveSelf());
    EXPECT_EQ(container->Parent()->GetSceneObject().name, "Screen");
}

TEST_F(ObjectPoolTest, EmptyPoolMakesACopyOnceThenReusesIt) {
    // A count of 0 makes no copies up front, so the first take has to instantiate one.
    ObjectPool pool(CoinTemplate(), 0, container, Behaviour::Activation);
    EXPECT_TRUE(pool.poolObjects.empty());

    bool instantiated = false;
    SceneObject* first = pool.GetObject(instantiated);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(instantiated);
    // The static overload finds the pool through the copy's own PoolObject, so the caller needs no
    // reference to the pool.
    ObjectPool::ReturnObjectToPool(*first);

    SceneObject* again = pool.GetObject(instantiated);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(pool.poolObjects.size(), 1u);
}

// Three takes with no return in between force three copies. Once b alone is parked, the next take
// must skip a, which is still out, and return b without instantiating.
TEST_F(ObjectPoolTest, GrowsOnDemandAndHandsOutTheFirstParkedCopy) {
    ObjectPool pool(CoinTemplate(), 0, container, Behaviour::Activation);
    bool instantiated = false;
    SceneObject* a = pool.GetObject(instantiated);
    SceneObject* b = pool.GetObject(instantiated);
    SceneObject* c = pool.GetObject(instantiated);
    EXPECT_TRUE(instantiated);
    // The list counts taken copies as well as parked ones: all three are out at this point and the
    // size is still 3.
    ASSERT_EQ(pool.poolObjects.size(), 3u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    pool.ReturnObjectToPool(Pooled(*b));
    EXPECT_EQ(pool.GetObject(instantiated), b);
    EXPECT_FALSE(instantiated);
}

// Takes one copy through park, take and park again for both behaviours. Activation hides by
// switching the object off, while Opacity leaves it on and hides it through a CanvasGroup with
// alpha 0 that also refuses input.
TEST_F(ObjectPoolTest, ParkingAndTakingHideAndShowByBehaviour) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        bool parkedActive;
        float parkedAlpha;  // effective, through the canvas groups on the copy
    };
    const Case cases[] = {
        {"activation", Behaviour::Activation, false, 1.0f},
        {"opacity", Behaviour::Opacity, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a count of 1 the constructor has already made and parked a copy, so the parked
        // state can be checked before the first take.
        ObjectPool pool(CoinTemplate(), 1, container, c.behaviour);
        ASSERT_EQ(pool.poolObjects.size(), 1u);
        SceneObject& copy = pool.poolObjects[0]->GetSceneObject();
        PoolObject& pooled = Pooled(copy);
        EXPECT_TRUE(pooled.isInPool);
        EXPECT_EQ(pooled.pool, &pool);
        EXPECT_EQ(copy.GetTransform().Parent(), container);
        EXPECT_EQ(copy.ActiveSelf(), c.parkedActive);
        // An activation copy gets no CanvasGroup, so the alpha and input checks guarded by the
        // group below apply to the opacity case.
        EXPECT_EQ(copy.GetComponent<engine::CanvasGroup>() != nullptr, c.behaviour == Behaviour::Opacity);
        if (auto* group = pooled.canvasGroup.Get()) {
            EXPECT_FLOAT_EQ(group->alpha, c.parkedAlpha);
            EXPECT_FALSE(group->interactable);
            EXPECT_FALSE(group->blocksPointers);
        }

        EXPECT_EQ(pool.GetObject(&board->GetTransform()), &copy);
        EXPECT_FALSE(pooled.isInPool);
        // ActiveSelf would prove nothing for Opacity, where it is true even while parked. The
        // hierarchy check shows that the copy has left the inactive container.
        EXPECT_TRUE(copy.ActiveInHierarchy());
        EXPECT_EQ(copy.GetTransform().Parent(), &board->GetTransform());
        EXPECT_FLOAT_EQ(copy.GetTransform().LocalPosition().x, 3) << "local values kept under the new parent";
        if (auto* group = pooled.canvasGroup.Get()) {
            EXPECT_FLOAT_EQ(group->alpha, 1.0f);
            EXPECT_TRUE(group->interactable);
            EXPECT_TRUE(group->blocksPointers);
        }

        pool.ReturnObjectToPool(pooled);
        pool.ReturnObjectToPool(pooled);  // twice is harmless
        EXPECT_TRUE(pooled.isInPool);
        EXPECT_EQ(copy.GetTransform().Parent(), container);
        EXPECT_FLOAT_EQ(copy.GetTransform().LocalPosition().y, 4);
        EXPECT_EQ(copy.ActiveSelf(), c.parkedActive);
    }
}

// The typed getter takes a copy and looks for the component on it. If the component is missing the
// caller gets null and has nothing to return later, so the pool must park that copy again itself.
TEST_F(ObjectPoolTest, TypedGetReturnsTheCopysComponentOrParksACopyWithout) {
    ObjectPool coins(CoinTemplate(), 0, container, Behaviour::Activation);
    Coin* coin = coins.GetObject<Coin>(&board->GetTransform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetTransform().Parent(), &board->GetTransform());

    // The builder adds nothing, so the copy has no Coin for the lookup to find.
    ObjectPool plain(engine::Template("Plain", [](SceneObject&) {}), 0, container, Behaviour::Activation);
    bool instantiated = false;
    EXPECT_EQ(plain.GetObject<Coin>(instantiated), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[ObjectPool] GetObject: Plain"));
    ASSERT_EQ(plain.poolObjects.size(), 1u);
    EXPECT_TRUE(plain.poolObjects[0]->isInPool) << "not left taken by nobody";
}

// A stray has no PoolObject and so no pool to go to. It must keep its parent and stay active,
// since hiding it would leave nobody able to bring it back.
TEST_F(ObjectPoolTest, ReturningAnObjectOfNoPoolOnlyWarns) {
    SceneObject* stray = SceneObject::CreateUI("Stray", &board->GetTransform());
    ObjectPool::ReturnObjectToPool(*stray);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[ObjectPool] ReturnToPool: Stray does not belong to any pool."));
    EXPECT_TRUE(stray->ActiveSelf());
    EXPECT_EQ(stray->GetTransform().Parent(), &board->GetTransform());
}

// The fade lasts one second, or 60 frames, and the test runs 10 + 5 + 30 = 45 of them. A fade that
// survived parking would therefore still be writing alpha at the last check.
TEST_F(ObjectPoolTest, ParkingStopsARunningFade) {
    ObjectPool pool(CoinTemplate(), 0, container, Behaviour::Opacity);
    SceneObject* copy = pool.GetObject(&board->GetTransform());
    auto* fade = Veltrasko::UIAnimation::Alpha(*copy, 1, 0, 1.0f);
    fade->Play();
    Frames(10);

    ObjectPool::ReturnObjectToPool(*copy);
    // Read the fade before the next frame runs: five frames later its component is gone from the
    // copy.
    EXPECT_FALSE(fade->IsPlaying());
    Frames(5);
    EXPECT_FLOAT_EQ(Pooled(*copy).canvasGroup->alpha, 0.0f);
    EXPECT_EQ(copy->GetComponent<Veltrasko::UIAnimation>(), nullptr);

    EXPECT_EQ(pool.GetObject(&board->GetTransform()), copy);
    Frames(30);
    EXPECT_FLOAT_EQ(Pooled(*copy).canvasGroup->alpha, 1.0f) << "the old fade no longer writes";
}

// Covers both stages of destruction: the first copy is gone after a frame, the second is only
// marked when the take happens.
TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereAreDropped) {
    ObjectPool pool(CoinTemplate(), 3, container, Behaviour::Activation);
    SceneObject* first = &pool.poolObjects[0]->GetSceneObject();
    SceneObject* second = &pool.poolObjects[1]->GetSceneObject();
    SceneObject* third = &pool.poolObjects[2]->GetSceneObject();
    engine::Destroy(first);
    Frame();
    engine::Destroy(second);  // still pending: must not be handed out either

    // Starts as true so that the false expected below proves the call wrote it.
    bool instantiated = true;
    EXPECT_EQ(pool.GetObject(&board->GetTransform(), instantiated), third);
    EXPECT_FALSE(instantiated);
    // The take dropped both dead copies from the list, bringing it from 3 down to 1.
    EXPECT_EQ(pool.poolObjects.size(), 1u);
    Frame();
    pool.ReturnAllObjectsToPool();
    EXPECT_TRUE(Pooled(*third).isInPool);

    pool.DestroyAllObjects();
    EXPECT_TRUE(pool.poolObjects.empty());
    // The list is emptied at once, but the scene objects leave the container when the frame runs,
    // so the child count is read after it.
    Frame();
    EXPECT_EQ(container->ChildCount(), 0);
}

// Parents change during the call itself, so both child counts can be read without running a frame.
TEST_F(ObjectPoolTest, ReturnAllParksEveryTakenCopy) {
    ObjectPool pool(CoinTemplate(), 0, container, Behaviour::Activation);
    SceneObject* a = pool.GetObject(&board->GetTransform());
    SceneObject* b = pool.GetObject(&board->GetTransform());
    pool.ReturnAllObjectsToPool();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(board->GetTransform().ChildCount(), 0);
    EXPECT_EQ(container->ChildCount(), 2);
}

TEST_F(ObjectPoolTest, CopyOutlivingItsPoolBelongsToNone) {
    // Held by pointer so that the pool can be destroyed while its copy is still on the board.
    auto pool = std::make_unique<ObjectPool>(CoinTemplate(), 0, container, Behaviour::Activation);
    SceneObject* copy = pool->GetObject(&board->GetTransform());
    pool.reset();
    // The pool clears this link when it is destroyed. Otherwise the return below would follow a
    // pointer to a dead pool.
    EXPECT_EQ(Pooled(*copy).pool, nullptr);
    ObjectPool::ReturnObjectToPool(*copy);
    EXPECT_TRUE(Logged(LogLevel::Warning, "[ObjectPool] ReturnToPool: Coin does not belong to any pool."));
    EXPECT_TRUE(copy->ActiveSelf());
}

// A copy handed back through a pool that did not make it goes to its own pool,
// or, with that pool gone, stays where it is: never hidden in a pool that will not hand it out.
TEST_F(ObjectPoolTest, ACopyReturnedThroughAnotherPoolIsNeverLostThere) {
    enum class Maker { Alive, Gone, None };
    struct Case {
        const char* what;
        Maker maker;
    };
    const Case cases[] = {
        {"its own pool still there", Maker::Alive},
        {"its own pool gone", Maker::Gone},
        {"marked by hand, made by no pool", Maker::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the scene by hand for each case, so that a warning logged for the previous case
        // cannot satisfy this one. Container and board are replaced too, so take no pointers from
        // before this point.
        TearDown();
        SetUp();
        engine::Transform* otherContainer =
            ObjectPool::CreatePoolContainer(&SceneObject::CreateUI("Elsewhere")->GetTransform(), "Gems");
        ObjectPool other(CoinTemplate(), 0, otherContainer, Behaviour::Activation);
        auto maker = std::make_unique<ObjectPool>(CoinTemplate(), 0, container, Behaviour::Activation);
        SceneObject* copy = nullptr;
        if (c.maker == Maker::None) {
            // Named like the template so that one expected warning text fits both cases that end
            // without a pool.
            copy = SceneObject::CreateUI("Coin", &board->GetTransform());
            copy->AddComponent<PoolObject>();
        } else {
            copy = maker->GetObject(&board->GetTransform());
        }
        // Must come after the take, so that the copy outlives the pool that made it.
        if (c.maker == Maker::Gone) maker.reset();

        other.ReturnObjectToPool(Pooled(*copy));
        if (c.maker == Maker::Alive) {
            EXPECT_FALSE(copy->ActiveSelf());
            EXPECT_EQ(copy->GetTransform().Parent(), container);
            EXPECT_TRUE(Pooled(*copy).isInPool);
            EXPECT_EQ(maker->GetObject(&board->GetTransform()), copy) << "its own pool hands it out again";
        } else {
            EXPECT_TRUE(Logged(LogLevel::Warning, "[ObjectPool] ReturnToPool: Coin does not belong to any pool."));
            EXPECT_TRUE(copy->ActiveSelf());
            EXPECT_EQ(copy->GetTransform().Parent(), &board->GetTransform());
            EXPECT_FALSE(Pooled(*copy).isInPool);
        }
        EXPECT_EQ(otherContainer->ChildCount(), 0);
        // The other pool has to make a copy of its own here. Its size of 1 shows that the foreign
        // copy was not added to its list.
        EXPECT_NE(other.GetObject(&board->GetTransform()), copy);
        EXPECT_EQ(other.poolObjects.size(), 1u);
    }
}

}  // namespace
