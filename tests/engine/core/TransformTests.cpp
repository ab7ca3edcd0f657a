#include <cmath>

#include <gtest/gtest.h>

#include "support/VectorExpectations.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using testing_support::ExpectNear;

using TransformTest = testing_support::EngineTest;

// The returned angles need not equal the input, but they must describe the same rotation and each
// must be normalised into [0, 360). An input of 360 degrees on an axis would therefore have to
// come back as 0.
TEST_F(TransformTest, EulerAnglesRoundTripThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {10, 350, 5}, {80, 200, 300}, {0, 0, 179}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(glm::to_string(degrees));
        const glm::vec3 back = EulerFromQuat(QuatFromEuler(degrees));
        // Different Euler triples can mean one rotation, so compare rotations.
        const glm::quat a = QuatFromEuler(degrees);
        const glm::quat b = QuatFromEuler(back);
        // A quaternion and its negation are the same rotation, so the dot product of two equal
        // rotations may be 1 or -1. Taking the absolute value accepts both.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

// Fixes the sign conventions: forward is +Z and right is +X before any rotation. Positive yaw
// carries +Z to +X and +X to -Z, while negative pitch raises forward to +Y. Code that steers or
// aims by Euler angles depends on these signs.
TEST_F(TransformTest, YawTurnsForwardTowardsRight) {
    SceneObject* object = SceneObject::Create("a");
    object->GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(object->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(object->GetTransform().Right(), {0, 0, -1});
    object->GetTransform().SetEulerAngles({-90, 0, 0});
    ExpectNear(object->GetTransform().Forward(), {0, 1, 0});
}

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& c = child->GetTransform();
    c.SetLocalPosition({1, 0, 0});
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale(glm::vec3(2.0f));
    // Scale applies first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), the 90
    // degree yaw turns it to (0, 0, -2), and the parent's position adds 10 on x.
    ExpectNear(c.Position(), {10, 0, -2});
    ExpectNear(c.LossyScale(), glm::vec3(2.0f));
    // Changing the parent again updates the cached child.
    p.SetPosition({0, 5, 0});
    ExpectNear(c.Position(), {0, 5, -2});
    // Writing a world position converts it back through the parent. The target is the parent's own
    // position, so the local offset becomes zero whatever the parent's rotation and scale.
    c.SetPosition({0, 5, 0});
    ExpectNear(c.LocalPosition(), {0, 0, 0});
}

// The second argument of SetParent picks what survives the move: true keeps the world values and
// recomputes the local ones, false keeps the local values and lets the world ones change.
TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValues) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* moving = SceneObject::Create("moving");
    a->GetTransform().SetPosition({5, 0, 0});
    b->GetTransform().SetPosition({0, 0, 7});
    b->GetTransform().SetEulerAngles({0, 180, 0});
    moving->GetTransform().SetPosition({1, 2, 3});

    moving->GetTransform().SetParent(&a->GetTransform(), true);
    ExpectNear(moving->GetTransform().Position(), {1, 2, 3});
    // The new parent has no rotation or scale, so the local value is a plain difference: 1 - 5 =
    // -4 on x.
    ExpectNear(moving->GetTransform().LocalPosition(), {-4, 2, 3});

    moving->GetTransform().SetParent(&b->GetTransform(), false);
    ExpectNear(moving->GetTransform().LocalPosition(), {-4, 2, 3});
    // The half turn about Y negates x and z, taking (-4, 2, 3) to (4, 2, -3), and the parent's z
    // of 7 brings that to (4, 2, 4).
    ExpectNear(moving->GetTransform().Position(), {4, 2, 4});

    // A null parent makes the transform a root, where local and world values coincide.
    moving->GetTransform().SetParent(nullptr, true);
    ExpectNear(moving->GetTransform().Position(), {4, 2, 4});
}

// Accepting this parent would close a loop, and a walk up through Parent() would then never reach
// null. The call must leave the hierarchy as it was and report an error.
TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->GetTransform());
    root->GetTransform().SetParent(&child->GetTransform());
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "own descendant"));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    SceneObject* parent = SceneObject::Create("parent");
    Transform& p = parent->GetTransform();
    SceneObject* a = SceneObject::Create("a", &p);
    SceneObject* b = SceneObject::Create("b", &p);
    SceneObject* c = SceneObject::Create("c", &p);
    // Joins the children's names in sibling order, reading the live list at each call, so one
    // string shows the whole order after each move.
    auto names = [&] {
        std::string s;
        for (Transform* t : p.Children()) s += t->GetSceneObject().name;
        return s;
    };
    EXPECT_EQ(names(), "abc");
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // The index counts positions after the move: with c taken out, "ab" remains, and inserting at
    // 1 gives "acb".
    c->GetTransform().SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(p.Find("b"), &b->GetTransform());
}

// A slash descends one level per name. A bare name matches direct children only, so "hand" is not
// found from the root although it exists deeper down, and a path that fails at its last step gives
// null rather than the part that matched.
TEST_F(TransformTest, FindFollowsPaths) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* arm = SceneObject::Create("arm", &root->GetTransform());
    SceneObject* hand = SceneObject::Create("hand", &arm->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("arm/hand"), &hand->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("hand"), nullptr);
    EXPECT_EQ(root->GetTransform().Find("arm/leg"), nullptr);
}

// The scale differs per axis and the rotation uses all three angles, so undoing the steps in the
// wrong order would not give the point back.
TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
    SceneObject* object = SceneObject::Create("a");
    Transform& t = object->GetTransform();
    t.SetPosition({3, -2, 8});
    t.SetEulerAngles({20, 70, 10});
    t.SetLocalScale({1, 2, 3});
    const glm::vec3 local(0.5f, -1.5f, 2.0f);
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), local);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    SceneObject* object = SceneObject::Create("a");
    object->GetTransform().SetPosition({1, 1, 1});
    // LookAt takes a world point, not a direction: from (1, 1, 1) the offset to the target is (0,
    // 0, 10), which normalises to +Z.
    object->GetTransform().LookAt({1, 1, 11});
    ExpectNear(object->GetTransform().Forward(), {0, 0, 1});
    object->GetTransform().LookAt({6, 1, 1});
    ExpectNear(object->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(object->GetTransform().Up(), {0, 1, 0});
}

// Only the parent is switched off; the child reads as inactive through its ancestor. Moving it
// under an active object is enough to make it active again, which shows its own flag was never
// cleared.
TEST_F(TransformTest, DeactivatedParentHidesChildrenFromTheHierarchy) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->GetTransform());
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    SceneObject* other = SceneObject::Create("other");
    child->GetTransform().SetParent(&other->GetTransform());
    EXPECT_TRUE(child->ActiveInHierarchy());
}

// ---- UiTransform ----------------------------------------------------------

struct RectCase {
    const char* name;
    // Anchors and pivot are fractions, of the parent's rectangle and of the element's own; the
    // last two are in the parent's units.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;  // with the parent at the origin, 1000 x 2000, pivot at its centre
};

TEST_F(TransformTest, UiTransformPlacesItsRectangleFromAnchorsPivotAndSize) {
    const RectCase cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"stretched to fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-500, -1000, 1000, 2000}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -980, 980, 1960}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {290, 890, 200, 100}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {-500, -970, 1000, 120}},
        {"left anchor, pivot left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {15, 0}, {80, 80}, {-485, -40, 80, 80}},
    };
    SceneObject* parent = SceneObject::CreateUI("parent");
    UiTransform* parentRect = parent->GetUiTransform();
    parentRect->SetSizeDelta({1000, 2000});
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* child = SceneObject::CreateUI(c.name, parentRect);
        UiTransform* rect = child->GetUiTransform();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        rect->SetSizeDelta(c.sizeDelta);
        const Rect world = rect->WorldRect();
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f);
        EXPECT_NEAR(world.width, c.expectedWorld.width, 1e-3f);
        EXPECT_NEAR(world.height, c.expectedWorld.height, 1e-3f);
    }
}

// Between equal anchors and a zero sizeDelta the child has no size of its own, so each resize of
// the parent must reach it without any call on the child. The centred pivot puts the corner at
// minus half the size, which floats hold exactly here, hence the exact comparison.
TEST_F(TransformTest, StretchedChildFollowsItsParentsSize) {
    SceneObject* parent = SceneObject::CreateUI("parent");
    SceneObject* child = SceneObject::CreateUI("child", parent->GetUiTransform());
    child->GetUiTransform()->SetAnchors({0, 0}, {1, 1});
    child->GetUiTransform()->SetSizeDelta({0, 0});
    parent->GetUiTransform()->SetSizeDelta({300, 400});
    EXPECT_EQ(child->GetUiTransform()->WorldRect(), (Rect{-150, -200, 300, 400}));
    parent->GetUiTransform()->SetSizeDelta({100, 100});
    EXPECT_EQ(child->GetUiTransform()->WorldRect(), (Rect{-50, -50, 100, 100}));
}

// Local position is measured from the parent's pivot, anchored position from the anchor, so
// writing one must update the other. With a 200 x 200 parent the top-right anchor lies at (100,
// 100), and (90, 80) becomes (-10, -20). Depth has no anchored counterpart and is kept as given.
TEST_F(TransformTest, SettingLocalPositionMovesTheAnchoredPosition) {
    SceneObject* parent = SceneObject::CreateUI("parent");
    parent->GetUiTransform()->SetSizeDelta({200, 200});
    SceneObject* child = SceneObject::CreateUI("child", parent->GetUiTransform());
    UiTransform* rect = child->GetUiTransform();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetLocalPosition({100, 100, 0});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
    rect->SetLocalPosition({90, 80, 5});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-10, -20));
    EXPECT_EQ(rect->LocalPosition(), glm::vec3(90, 80, 5));
}

}  // namespace

namespace {

// The world values of a chain worked out from the local values alone, without any cache.
struct ChainExpectation {
    glm::mat4 matrix{1.0f};
    // The w component comes first, so this is the identity rotation.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Combines the chain from the root down to the leaf. Scale is multiplied per axis and kept apart
// from the matrix, since a rotated child under an unevenly scaled parent is sheared and no exact
// per-axis scale could be read back from the matrix.
ChainExpectation FromLocals(const Transform& leaf) {
    std::vector<const Transform*> chain;
    // Inserting at the front puts the root first, the order the products below need because matrix
    // and quaternion multiplication do not commute.
    for (const Transform* t = &leaf; t; t = t->Parent()) chain.insert(chain.begin(), t);
    ChainExpectation expected;
    for (const Transform* t : chain) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), t->LocalPosition()) * glm::mat4_cast(t->LocalRotation());
        local = glm::scale(local, t->LocalScale());
        expected.matrix = expected.matrix * local;
        // Renormalising keeps rounding errors from building up along the chain.
        expected.rotation = glm::normalize(expected.rotation * t->LocalRotation());
        expected.scale *= t->LocalScale();
    }
    return expected;
}

void ExpectWorldFollowsLocals(const Transform& t) {
    const ChainExpectation expected = FromLocals(t);
    ExpectNear(t.Position(), glm::vec3(expected.matrix[3]), 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), expected.rotation)), 1.0f, 1e-5f);
    ExpectNear(t.LossyScale(), expected.scale, 1e-4f);
    const glm::vec3 world{3.0f, -1.0f, 2.0f};
    ExpectNear(t.InverseTransformPoint(world), glm::vec3(glm::inverse(expected.matrix) * glm::vec4(world, 1.0f)),
               1e-3f);
    ExpectNear(t.InverseTransformDirection(glm::vec3(0, 0, 1)), glm::inverse(expected.rotation) * glm::vec3(0, 0, 1),
               1e-4f);
    ExpectNear(t.Forward(), expected.rotation * glm::vec3(0, 0, 1), 1e-4f);
}

}  // namespace

// A child's cached world values (matrix, inverse, rotation, scale) are read, then
// something above it changes: the next read must see the change.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeAbove) {
    struct Case {
        const char* name;
        void (*change)(Transform& grandparent, Transform& parent, Transform& other);
    };
    const Case cases[] = {
        {"grandparent moved",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalPosition({4, -2, 9});
         }},
        {"grandparent turned",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalEulerAngles({10, 70, -5});
         }},
        {"grandparent scaled",
         [](Transform& g, Transform&, Transform&) {
             g.SetLocalScale({2, 0.5f, 3});
         }},
        {"grandparent turned through its world rotation",
         [](Transform& g, Transform&, Transform&) {
             g.SetRotation(QuatFromEuler({0, -40, 15}));
         }},
        {"parent moved under another, keeping its local values",
         [](Transform&, Transform& p, Transform& o) { p.SetParent(&o, false); }},
        {"parent moved under another, keeping its world values, then the other turned",
         [](Transform&, Transform& p, Transform& o) {
             p.SetParent(&o, true);
             o.SetLocalEulerAngles({0, 0, 45});
         }},
        {"parent made a root, keeping its local values",
         [](Transform&, Transform& p, Transform&) { p.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& g = SceneObject::Create("grandparent")->GetTransform();
        Transform& p = SceneObject::Create("parent", &g)->GetTransform();
        Transform& child = SceneObject::Create("child", &p)->GetTransform();
        Transform& other = SceneObject::Create("other")->GetTransform();
        g.SetLocalPosition({1, 2, 3});
        g.SetLocalEulerAngles({0, 30, 0});
        p.SetLocalPosition({0, 1, 2});
        p.SetLocalEulerAngles({20, 0, 10});
        p.SetLocalScale({1.5f, 1.5f, 1.5f});
        child.SetLocalPosition({2, 0, 1});
        child.SetLocalEulerAngles({0, 0, 30});
        other.SetLocalPosition({-5, 0, 0});
        other.SetLocalEulerAngles({0, 90, 0});
        ExpectWorldFollowsLocals(child);  // fills every cache of the chain
        const glm::quat wanted = QuatFromEuler({5, -60, 20});
        child.SetRotation(wanted);  // and the parent's inverse rotation
        c.change(g, p, other);
        ExpectWorldFollowsLocals(child);
        ExpectWorldFollowsLocals(p);
        // A world rotation written after the change goes through the parent's rotation as it is now.
        child.SetRotation(wanted);
        EXPECT_GT(std::abs(glm::dot(child.Rotation(), wanted)), 1.0f - 1e-5f);
    }
}

// A child made under a transform whose values were already read starts from them, and its
// own world rotation written through SetRotation lands where asked.
TEST_F(TransformTest, AChildAddedUnderACachedParentStartsFromItsWorldValues) {
    Transform& parent = SceneObject::Create("parent")->GetTransform();
    parent.SetPosition({1, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    // This read comes before the child exists, so the parent's values are already cached when the
    // child is attached.
    ExpectNear(parent.Position(), {1, 0, 0});
    Transform& child = SceneObject::Create("child", &parent)->GetTransform();
    child.SetLocalPosition({0, 0, 2});
    ExpectWorldFollowsLocals(child);
    // The parent's 90 degree yaw turns (0, 0, 2) into (2, 0, 0), and its x of 1 makes 3.
    ExpectNear(child.Position(), {3, 0, 0});
    parent.SetPosition({0, 0, 0});
    const glm::quat wanted = QuatFromEuler({10, 20, 30});
    // The parent is still turned by 90 degrees, so the local rotation has to differ from the
    // requested one. The last check confirms that the stored local value leads back to the same
    // world rotation.
    child.SetRotation(wanted);
    EXPECT_NEAR(std::abs(glm::dot(child.Rotation(), wanted)), 1.0f, 1e-5f);
    ExpectWorldFollowsLocals(child);
}
