#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/LayerRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Layer numbers double as bit positions in a 32-bit mask, so they must stay between 0 and 31.
constexpr int kTiles = 8;
constexpr int kBubbles = 9;

class PhysicsWorldTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base class comes first: the lines after it already use engine.
        EngineTest::SetUp();
        engine->Layers().Define(kTiles, "Tiles");
        engine->Layers().Define(kBubbles, "Bubbles");
    }

    // The object is left unscaled, so radius is also the radius in world units. Callers get a
    // plain pointer and do not delete it; tests that remove an object go through engine::Destroy.
    SceneObject* Ball(const std::string& name, glm::vec3 position, float radius = 1.0f, int layer = 0) {
        SceneObject* object = SceneObject::Create(name);
        object->layer = layer;
        object->GetTransform().SetPosition(position);
        object->AddComponent<SphereCollider>(glm::vec3(0.0f), radius);
        return object;
    }

    // The name of what the ray hits first, or "" for nothing.
    std::string FirstHit(const Ray& ray, float maxDistance = PhysicsWorld::kInfinity,
                         uint32_t mask = Layers::Everything) {
        RayHit hit;
        // A miss and an object with an empty name look the same to the caller, so objects used
        // with this helper need a name.
        if (!engine->Physics().CastRay(ray, hit, maxDistance, mask)) return "";
        return hit.GetSceneObject()->name;
    }

    // Keeps the order of OverlapSphere, which the registration order test depends on.
    std::vector<std::string> Overlapping(glm::vec3 center, float radius, uint32_t mask = Layers::Everything) {
        std::vector<std::string> names;
        for (Collider* collider : engine->Physics().OverlapSphere(center, radius, mask)) {
            names.push_back(collider->GetSceneObject().name);
        }
        return names;
    }

    // Starts at the origin and looks along +Z, the axis on which many tests line up their objects.
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
};

using Names = std::vector<std::string>;

TEST_F(PhysicsWorldTest, LayerMaskChoosesWhichCollidersTheRaySees) {
    Ball("plain", {0, 0, 5});
    Ball("tile", {0, 0, 10}, 1.0f, kTiles);
    Ball("bubble", {0, 0, 15}, 1.0f, kBubbles);
    struct Case {
        const char* name;
        uint32_t mask;
        std::string expected;
    };
    // The balls stand at z = 5, 10 and 15, so the expected name is the nearest one the mask lets
    // through. With both named layers that is the tile, whatever the order of the names. An
    // undefined name adds no bit, which leaves a mask that sees nothing.
    const Case cases[] = {
        {"everything", Layers::Everything, "plain"},
        {"tiles by name", Layers::MaskOf({"Tiles"}), "tile"},
        {"bubbles by bit", Layers::MaskOf(kBubbles), "bubble"},
        {"both named", Layers::MaskOf({"Bubbles", "Tiles"}), "tile"},
        {"all but default", ~Layers::MaskOf(0), "tile"},
        {"unknown name only", Layers::MaskOf({"NoSuchLayer"}), ""},
        {"nothing", 0u, ""},
        {"a layer nobody is on", Layers::MaskOf(31), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstHit(forward, PhysicsWorld::kInfinity, c.mask), c.expected) << c.name;
        std::vector<std::string> all;
        for (const RayHit& hit : engine->Physics().CastRayAll(forward, PhysicsWorld::kInfinity, c.mask)) {
            all.push_back(hit.GetSceneObject()->name);
        }
        // Both queries must filter alike: the first of all hits has to be the single closest hit.
        EXPECT_EQ(all.empty() ? "" : all.front(), c.expected) << c.name;
    }
}

TEST_F(PhysicsWorldTest, LayerIsReadAtQueryTime) {
    SceneObject* ball = Ball("ball", {0, 0, 5});
    EXPECT_EQ(FirstHit(forward, PhysicsWorld::kInfinity, Layers::MaskOf(kTiles)), "");
    // No Frame and no new registration follows: the next query must already see the new layer, and
    // the old layer must stop matching.
    ball->layer = kTiles;
    EXPECT_EQ(FirstHit(forward, PhysicsWorld::kInfinity, Layers::MaskOf(kTiles)), "ball");
    EXPECT_EQ(FirstHit(forward, PhysicsWorld::kInfinity, Layers::MaskOf(0)), "");
    EXPECT_EQ(Overlapping({0, 0, 5}, 0.1f, Layers::MaskOf(kTiles)), Names{"ball"});
}

// Each way of taking a collider out of play, and the way back in.
TEST_F(PhysicsWorldTest, OnlyEnabledCollidersOnActiveObjectsAreFound) {
    struct Case {
        const char* name;
        // Gets both the object and its collider, because some cases act on one and some on the
        // other.
        std::function<void(SceneObject&, Collider&)> hide;
        std::function<void(SceneObject&, Collider&)> show;  // null when there is no way back
    };
    const Case cases[] = {
        {"collider disabled", [](SceneObject&, Collider& c) { c.SetEnabled(false); },
         [](SceneObject&, Collider& c) { c.SetEnabled(true); }},
        {"object inactive", [](SceneObject& o, Collider&) { o.SetActive(false); },
         [](SceneObject& o, Collider&) { o.SetActive(true); }},
        {"parent inactive",
         [](SceneObject& o, Collider&) {
             // The ball's own active flag is left alone, so it is the inactive parent that must
             // hide it.
             SceneObject* parent = SceneObject::Create("parent");
             o.GetTransform().SetParent(&parent->GetTransform());
             parent->SetActive(false);
         },
         [](SceneObject& o, Collider&) { o.ParentObject()->SetActive(true); }},
        {"collider destroyed", [](SceneObject&, Collider& c) { engine::Destroy(&c); }, nullptr},
        {"object destroyed", [](SceneObject& o, Collider&) { engine::Destroy(&o); }, nullptr},
    };
    float z = 5.0f;
    for (const Case& c : cases) {
        // Each case gets its own stretch of Z, because balls that are shown again stay in the
        // scene. The first ball is at z = 15 and its ray starts at 10: the surface is 4 away, and
        // the limit of 6 ends at z = 16, well short of the next place at 25.
        z += 10.0f;
        const Ray ray({0, 0, z - 5.0f}, {0, 0, 1});
        SceneObject* object = Ball(c.name, {0, 0, z});
        Collider& collider = *object->GetComponent<Collider>();
        // Proves that the ball is found to begin with, so that the later misses mean something.
        ASSERT_EQ(FirstHit(ray, 6.0f), c.name);
        c.hide(*object, collider);
        Frame();  // destruction lands at the end of the frame
        EXPECT_EQ(FirstHit(ray, 6.0f), "") << c.name;
        EXPECT_TRUE(engine->Physics().CastRayAll(ray, 6.0f).empty()) << c.name;
        EXPECT_TRUE(Overlapping({0, 0, z}, 2.0f).empty()) << c.name;
        // In the cases without a way back the collider is gone by now and its reference must not
        // be used again. Calling an empty std::function would also throw.
        if (!c.show) continue;
        c.show(*object, collider);
        // There is no Frame in between: coming back takes effect at once.
        EXPECT_EQ(FirstHit(ray, 6.0f), c.name) << c.name << " back again";
    }
}

TEST_F(PhysicsWorldTest, ClosestOfSeveralAndAllInDistanceOrder) {
    // Made out of distance order, so registration order cannot pass for nearest first.
    Ball("far", {0, 0, 9});
    // Half a unit off the ray, so it is met at 3 - sqrt(1 - 0.5 * 0.5), about 2.134, rather than
    // at 2.
    Ball("near", {0, 0.5f, 3}, 1.0f, kTiles);
    Ball("middle", {0, 0, 6}, 1.0f, kBubbles);
    // Five units to the side with a radius of 1, so the ray misses it and three hits remain.
    Ball("aside", {5, 0, 6});
    RayHit hit;
    ASSERT_TRUE(engine->Physics().CastRay(forward, hit));
    EXPECT_EQ(hit.GetSceneObject()->name, "near");
    EXPECT_EQ(hit.GetTransform(), &hit.GetSceneObject()->GetTransform());
    EXPECT_NEAR(hit.distance, 3.0f - std::sqrt(0.75f), 1e-5f);

    const std::vector<RayHit> all = engine->Physics().CastRayAll(forward);
    ASSERT_EQ(all.size(), 3u);
    const char* expected[] = {"near", "middle", "far"};
    const float distances[] = {3.0f - std::sqrt(0.75f), 5.0f, 8.0f};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].GetSceneObject()->name, expected[i]);
        EXPECT_NEAR(all[i].distance, distances[i], 1e-5f);
    }
}

TEST_F(PhysicsWorldTest, MaximumDistanceAndUnlimitedLength) {
    Ball("near", {0, 0, 5});
    Ball("remote", {3, 0, 1.0e6f});
    struct Case {
        Ray ray;
        float maxDistance;
        std::string expected;
    };
    // The near ball's surface is at z = 4, so limits of 4 and 3.99 fall on either side of a hit.
    // Rays at x = 3 pass the near ball and can meet only the remote one. Negative and NaN limits
    // find nothing. The largest float, whose square overflows to infinity, must still act as a
    // very long limit.
    const Case cases[] = {
        {Ray({0, 0, 0}, {0, 0, 1}), PhysicsWorld::kInfinity, "near"},
        {Ray({0, 0, 0}, {0, 0, 1}), 4.0f, "near"},  // reaching the surface exactly is a hit
        {Ray({0, 0, 0}, {0, 0, 1}), 3.99f, ""},
        {Ray({0, 0, 0}, {0, 0, 1}), -1.0f, ""},
        {Ray({0, 0, 0}, {0, 0, 1}), std::numeric_limits<float>::quiet_NaN(), ""},
        {Ray({3, 0, 0}, {0, 0, 1}), PhysicsWorld::kInfinity, "remote"},
        {Ray({3, 0, 0}, {0, 0, 1}), 1.0e5f, ""},
        {Ray({3, 0, 0}, {0, 0, 1}), std::numeric_limits<float>::max(), "remote"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstHit(c.ray, c.maxDistance), c.expected) << c.ray.origin.x << " max " << c.maxDistance;
    }
}

TEST_F(PhysicsWorldTest, RayStartingInsideSkipsThatColliderButSeesTheNext) {
    // The ray starts at the centre of this ball, and leaving it through the far side does not
    // count as a hit. The next surface is at 10 - 1 = 9.
    Ball("around", {0, 0, 0}, 2.0f);
    Ball("ahead", {0, 0, 10});
    RayHit hit;
    ASSERT_TRUE(engine->Physics().CastRay(forward, hit));
    EXPECT_EQ(hit.GetSceneObject()->name, "ahead");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
    EXPECT_EQ(engine->Physics().CastRayAll(forward).size(), 1u);
}

TEST_F(PhysicsWorldTest, ShapesFollowPositionRotationAndScale) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 eulerDegrees;
        glm::vec3 scale;
        glm::vec3 parentScale;
        std::function<void(SceneObject&)> add;
        Ray ray;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    auto box = [](glm::vec3 center, glm::vec3 size) {
        return [=](SceneObject& o) { o.AddComponent<BoxCollider>(center, size); };
    };
    auto sphere = [](glm::vec3 center, float radius) {
        return [=](SceneObject& o) { o.AddComponent<SphereCollider>(center, radius); };
    };
    auto capsule = [](float radius, float height, int axis) {
        return [=](SceneObject& o) { o.AddComponent<CapsuleCollider>(glm::vec3(0.0f), radius, height, axis); };
    };
    const glm::vec3 one(1.0f);
    const Ray down({1.5f, 5, 0}, {0, -1, 0});
    const Case cases[] = {
        // A unit box stretched 4x along X, then turned so X points along world -Z.
        {"stretched box",
         {0, 0, 0},
         {0, 90, 0},
         {4, 1, 1},
         one,
         box({0, 0, 0}, one),
         Ray({0, 0, -10}, {0, 0, 1}),
         true,
         8.0f,
         {0, 0, -1}},
        {"stretched box is thin across",
         {0, 0, 0},
         {0, 90, 0},
         {4, 1, 1},
         one,
         box({0, 0, 0}, one),
         Ray({0.6f, 0, -10}, {0, 0, 1}),
         false,
         0,
         {}},
        {"unturned stretched box is wide",
         {0, 0, 0},
         {0, 0, 0},
         {4, 1, 1},
         one,
         box({0, 0, 0}, one),
         Ray({1.9f, 0, -10}, {0, 0, 1}),
         true,
         9.5f,
         {0, 0, -1}},
        // The box's centre offset is scaled and turned with the object.
        {"offset box",
         {0, 0, 0},
         {0, 90, 0},
         {2, 1, 1},
         one,
         box({1, 0, 0}, one),
         Ray({0, 0, -10}, {0, 0, 1}),
         true,
         7.0f,
         {0, 0, -1}},
        {"box under a scaled parent",
         {0, 0, 0},
         {0, 0, 0},
         one,
         {3, 3, 3},
         box({0, 0, 0}, one),
         Ray({0, 0, -10}, {0, 0, 1}),
         true,
         8.5f,
         {0, 0, -1}},
        {"box tilted 45",
         {0, 0, 0},
         {0, 0, 45},
         one,
         one,
         box({0, 0, 0}, one),
         Ray({0, 5, 0}, {0, -1, 0}),
         true,
         5.0f - std::sqrt(0.5f),
         {}},
        // The sphere grows with the largest absolute axis, even a mirrored one.
        {"sphere mirrored scale",
         {0, 0, 0},
         {0, 0, 0},
         {1, -3, 2},
         one,
         sphere({0, 0, 0}, 0.5f),
         Ray({0, 0, -10}, {0, 0, 1}),
         true,
         8.5f,
         {0, 0, -1}},
        {"sphere offset centre",
         {0, 0, 4},
         {0, 0, 0},
         {2, 2, 2},
         one,
         sphere({0, 0, 1}, 0.5f),
         Ray({0, 0, 0}, {0, 0, 1}),
         true,
         5.0f,
         {0, 0, -1}},
        // A capsule of radius 0.5 and length 4 round the origin, on each axis.
        {"capsule along X", {0, 0, 0}, {0, 0, 0}, one, one, capsule(0.5f, 4, 0), down, true, 4.5f, {0, 1, 0}},
        {"capsule along Y", {1.5f, 0, 0}, {0, 0, 0}, one, one, capsule(0.5f, 4, 1), down, true, 3.0f, {0, 1, 0}},
        {"capsule along Z", {0, 0, 0}, {0, 0, 0}, one, one, capsule(0.5f, 4, 2), down, false, 0, {}},
        {"capsule turned onto X", {0, 0, 0}, {0, 90, 0}, one, one, capsule(0.5f, 4, 2), down, true, 4.5f, {0, 1, 0}},
        // Scaled along its length it gets longer; across, its radius grows.
        {"capsule scaled long",
         {0, 0, 0},
         {0, 0, 0},
         {1.5f, 1, 1},
         one,
         capsule(0.5f, 4, 0),
         Ray({2.8f, 5, 0}, {0, -1, 0}),
         true,
         4.6f,
         {0.6f, 0.8f, 0}},
        {"capsule scaled thick",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 2},
         one,
         capsule(0.5f, 4, 0),
         Ray({1, 5, 0}, {0, -1, 0}),
         true,
         4.0f,
         {0, 1, 0}},
        {"capsule scaled thick, round end",
         {0, 0, 0},
         {0, 0, 0},
         {1, 1, 2},
         one,
         capsule(0.5f, 4, 0),
         down,
         true,
         5.0f - std::sqrt(0.75f),
         {0.5f, std::sqrt(0.75f), 0}},
        {"capsule shorter than round",
         {0, 0, 0},
         {0, 0, 0},
         one,
         one,
         capsule(1.0f, 1, 1),
         Ray({0, 0, -10}, {0, 0, 1}),
         true,
         9.0f,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SceneObject* parent = SceneObject::Create("parent");
        parent->GetTransform().SetLocalScale(c.parentScale);
        SceneObject* object = SceneObject::Create(c.name, &parent->GetTransform());
        object->GetTransform().SetLocalPosition(c.position / c.parentScale);
        object->GetTransform().SetLocalEulerAngles(c.eulerDegrees);
        object->GetTransform().SetLocalScale(c.scale);
        c.add(*object);
        RayHit hit;
        const bool hits = engine->Physics().CastRay(c.ray, hit);
        EXPECT_EQ(hits, c.hits) << c.name;
        if (hits && c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
            if (c.normal != glm::vec3(0.0f)) {
                EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.name;
            }
        }
        engine::Destroy(parent);
        Frame();
    }
}

TEST_F(PhysicsWorldTest, OverlapFindsEveryColliderTouchingInRegistrationOrder) {
    SceneObject* holder = SceneObject::Create("box");
    holder->layer = kTiles;
    holder->GetTransform().SetPosition({3, 0, 0});
    // The size is the full width, so the box spans x = 2 to 4.
    holder->AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f));
    Ball("bubble", {0, 2.5f, 0}, 0.5f, kBubbles);
    Ball("plain", {0, 0, 0}, 0.5f);
    SceneObject* pill = SceneObject::Create("pill");
    pill->layer = 31;
    pill->GetTransform().SetPosition({0, 0, -3.5f});
    // A height of 3 reaches 1.5 to each side of z = -3.5, which puts the near end at z = -2.
    pill->AddComponent<CapsuleCollider>(glm::vec3(0.0f), 0.5f, 3.0f, CapsuleCollider::kAxisZ);
    Ball("beyond", {0, 0, 6}, 0.5f);

    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        uint32_t mask;
        Names expected;
    };
    // Expected names follow the order in which the colliders were added, not distance: the plain
    // ball surrounds the centre and still comes third. A radius of zero asks which colliders
    // contain a point. At radius 6 the ball beyond joins in, as its surface starts at z = 5.5.
    const Case cases[] = {
        // Radius 2 reaches the box face at x = 2, the bubble's surface at y = 2 and the pill's end at z = -2.
        {"every layer, touching counts", {0, 0, 0}, 2.0f, Layers::Everything, {"box", "bubble", "plain", "pill"}},
        {"just short of all but the centre", {0, 0, 0}, 1.99f, Layers::Everything, {"plain"}},
        {"only tiles and bubbles", {0, 0, 0}, 2.0f, Layers::MaskOf({"Tiles", "Bubbles"}), {"box", "bubble"}},
        {"no layers", {0, 0, 0}, 2.0f, 0u, {}},
        {"a point inside the box", {3.5f, 0.5f, 0.5f}, 0.0f, Layers::Everything, {"box"}},
        {"big enough for all", {0, 0, 0}, 6.0f, Layers::Everything, {"box", "bubble", "plain", "pill", "beyond"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Overlapping(c.center, c.radius, c.mask), c.expected) << c.name;

    // Re-enabling puts a collider at the end of the order.
    holder->GetComponent<Collider>()->SetEnabled(false);
    holder->GetComponent<Collider>()->SetEnabled(true);
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(Overlapping({0, 0, 0}, 2.0f), (Names{"bubble", "plain", "pill", "box"}));
}

TEST_F(PhysicsWorldTest, FacadeAsksTheCurrentEngine) {
    Ball("ball", {0, 0, 5});
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(forward, hit));
    EXPECT_EQ(hit.GetSceneObject()->name, "ball");
    EXPECT_EQ(Physics::CastRayAll(forward).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 1u);
    {
        EngineOptions options;
        // The second engine gets a data directory of its own below the fixture's.
        options.dataDir = dataDir / "second";
        options.quietLog = true;
        // Becomes the current engine on construction and gives that place back to the first when
        // the block ends. Until then the static calls and SceneObject::Create reach this one,
        // which starts without colliders.
        Engine second(options);
        EXPECT_FALSE(Physics::CastRay(forward, hit));
        EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.1f).empty());
        SceneObject::Create("other")->AddComponent<SphereCollider>(glm::vec3(0, 0, 20), 1.0f);
        ASSERT_TRUE(Physics::CastRay(forward, hit));
        EXPECT_EQ(hit.GetSceneObject()->name, "other");
        // Asked directly, the first engine still finds its own ball and nothing from the second.
        EXPECT_EQ(engine->Physics().CastRayAll(forward).size(), 1u);
    }
    ASSERT_TRUE(Physics::CastRay(forward, hit));
    EXPECT_EQ(hit.GetSceneObject()->name, "ball");
}

TEST_F(PhysicsWorldTest, BadQueriesAreLoggedAndFindNothing) {
    Ball("ball", {0, 0, 0});
    RayHit hit;
    // A distance no hit can have, so a write during a miss would show.
    hit.distance = -7.0f;
    EXPECT_FALSE(engine->Physics().CastRay(Ray({0, 0, -5}, {0, 0, 0}), hit));
    EXPECT_EQ(hit.distance, -7.0f) << "a miss leaves the hit as it was";
    EXPECT_TRUE(Logged(LogLevel::Warning, "no direction"));
    EXPECT_TRUE(engine->Physics().OverlapSphere({0, 0, 0}, -1.0f).empty());
    EXPECT_TRUE(Logged(LogLevel::Warning, "negative"));

    SceneObject* pill = SceneObject::Create("pill");
    // 7 is none of the three axis values.
    auto& capsule = pill->AddComponent<CapsuleCollider>(glm::vec3(0, 0, 10), 0.5f, 4.0f, 7);
    EXPECT_EQ(FirstHit(Ray({0, 5, 10}, {0, -1, 0})), "pill") << "an unknown axis is read as Y";
    // A second query on the same collider gives a repeated warning the chance to appear in the
    // count below.
    FirstHit(Ray({0, 5, 10}, {0, -1, 0}));
    size_t warnings = 0;
    for (const auto& entry : Log().Entries()) {
        if (entry.message.find("Direction 7") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << "warned once, not on every query";
    // Written straight to the field, with no call to tell the collider; it must still be found
    // afterwards.
    capsule.direction = CapsuleCollider::kAxisX;
    EXPECT_EQ(FirstHit(Ray({0, 5, 10}, {0, -1, 0})), "pill");
}

// A NaN reaching a ray (a pointer position divided by a zero-sized screen, say) must not
// pick whatever collider comes first.
TEST_F(PhysicsWorldTest, RaysWithUndefinedPartsFindNothingAndAreLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One collider of each shape stands at z = 5, so undefined numbers have to be stopped for
    // spheres, capsules and boxes alike. Comparisons with NaN are false, so a test that only skips
    // what is too far away would let them through.
    Ball("ball", {0, 0, 5});
    SceneObject* pill = SceneObject::Create("pill");
    pill->AddComponent<CapsuleCollider>(glm::vec3(3, 0, 5), 0.5f, 2.0f, CapsuleCollider::kAxisY);
    SceneObject* crate = SceneObject::Create("crate");
    crate->AddComponent<BoxCollider>(glm::vec3(-3, 0, 5), glm::vec3(1.0f));
    struct Case {
        const char* name;
        Ray ray;
    };
    // Filled in through the fields, so nothing the constructor does to its arguments applies. A
    // check in the constructor alone would not be enough.
    Ray fieldByField;
    fieldByField.origin = {0, 0, 0};
    fieldByField.direction = {nan, 0, 1};
    const Case cases[] = {
        {"NaN origin", Ray({nan, nan, nan}, {0, 0, 1})},
        {"NaN in one coordinate of the origin", Ray({0, 0, nan}, {0, 0, 1})},
        {"infinite origin", Ray({0, -std::numeric_limits<float>::infinity(), 0}, {0, 0, 1})},
        {"NaN direction", Ray({0, 0, 0}, {nan, 0, 1})},
        {"NaN direction written field by field", fieldByField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hit;
        EXPECT_FALSE(engine->Physics().CastRay(c.ray, hit));
        EXPECT_TRUE(engine->Physics().CastRayAll(c.ray).empty());
        // The static call with a finite limit must refuse the ray too.
        EXPECT_FALSE(Physics::CastRay(c.ray, hit, 100.0f));
    }
    EXPECT_TRUE(Logged(LogLevel::Warning, "[Physics] Ray cast"));
    // The bad rays must leave nothing behind that upsets later queries.
    EXPECT_EQ(FirstHit(forward), "ball") << "a plain ray still hits";
}

TEST_F(PhysicsWorldTest, RayHitHelpersAreNullWithoutACollider) {
    // A hit that was never filled in has no collider to follow, so the helpers give null and
    // callers can test for it.
    const RayHit none;
    EXPECT_EQ(none.GetSceneObject(), nullptr);
    EXPECT_EQ(none.GetTransform(), nullptr);
}

}  // namespace
