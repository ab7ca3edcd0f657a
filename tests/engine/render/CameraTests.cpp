#include "engine/render/Camera.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "support/VectorExpectations.h"

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 parentScale;  // the camera ignores scale, its own or inherited
};

// The last pose puts an uneven scale on the parent, so a camera that took its axes or position
// offsets from a scaled matrix would give wrong pixels.
const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"moved and turned", {3, -2, 7}, {20, -35, 10}, {1, 1, 1}},
    {"looking back under a scaled parent", {-4, 1, 2}, {-10, 180, 0}, {2, 0.5f, 3}},
};

class CameraTest : public testing_support::EngineTest {
protected:
    // The parent is scaled before the child is placed, so the pose is set with that scale already
    // in effect. The returned reference is good only until Clear() destroys the object.
    Camera& MakeCamera(const Pose& pose, float fieldOfView = 60.0f) {
        SceneObject* parent = SceneObject::Create(std::string(pose.name) + " rig");
        parent->GetTransform().SetLocalScale(pose.parentScale);
        SceneObject* object = SceneObject::Create(pose.name, &parent->GetTransform());
        object->GetTransform().SetPosition(pose.position);
        object->GetTransform().SetEulerAngles(pose.eulerDegrees);
        Camera& camera = object->AddComponent<Camera>();
        camera.fieldOfView = fieldOfView;
        return camera;
    }

    // Only objects without a parent are passed to Destroy; their children have to go with them.
    // The loop walks the engine's own list, so it relies on Destroy leaving that list intact until
    // Frame() runs. engine::Destroy still finds the namespace despite the fixture's engine member,
    // because lookup before :: ignores variables.
    void Clear() {
        for (const auto& object : engine->Objects()) {
            if (object->ParentObject() == nullptr) engine::Destroy(object.get());
        }
        Frame();
    }
};

using testing_support::ExpectNear;

TEST_F(CameraTest, ScreenToRayToWorldToScreenComesBackToTheSamePixel) {
    struct Screen {
        int width, height;
    };
    // Portrait, landscape and square, giving aspects of 0.5625, about 1.78 and 1, so swapping
    // width and height would show up.
    const Screen screens[] = {{1080, 1920}, {1920, 1080}, {640, 640}};
    for (const Screen& screen : screens) {
        engine->SetScreenSize(screen.width, screen.height);
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        // The corners use w and h themselves, which are the outer edges of the view rather than
        // the last pixel.
        const glm::vec2 pixels[] = {{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, h / 2}, {137, 0.8f * h}, {w - 1, 1}};
        for (const Pose& pose : kPoses) {
            for (float fov : {60.0f, 35.0f, 100.0f}) {
                Camera& camera = MakeCamera(pose, fov);
                const Transform& t = camera.GetTransform();
                for (const glm::vec2& pixel : pixels) {
                    const std::string what = std::string(pose.name) + " fov " + std::to_string(fov) + " " +
                                             std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                             " pixel " + std::to_string(pixel.x) + "," + std::to_string(pixel.y);
                    // The third component is a depth that a ray has no use for; 123 must not shift
                    // the origin away from the camera's position.
                    const Ray ray = camera.RayThroughScreen({pixel, 123.0f});
                    ExpectNear(ray.origin, t.Position(), 1e-5f, what);
                    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << what;
                    for (float distance : {0.3f, 5.0f, 250.0f}) {
                        const glm::vec3 world = ray.GetPoint(distance);
                        const glm::vec3 back = camera.WorldToScreen(world);
                        EXPECT_NEAR(back.x, pixel.x, 0.02f) << what << " at " << distance;
                        EXPECT_NEAR(back.y, pixel.y, 0.02f) << what << " at " << distance;
                        // Screen z is depth along the camera's forward axis, not distance along
                        // the ray. At 60 degrees on the square screen a corner ray runs along
                        // (0.577, 0.577, 1), of length 1.291, so 5 units along it is a depth of
                        // about 3.87.
                        EXPECT_NEAR(back.z, distance * glm::dot(ray.direction, t.Forward()), 1e-4f * distance) << what;
                        // Float error grows with distance, so the tolerance does too: about 0.025
                        // at 250 units. The added 1e-5 keeps it from becoming too tight at 0.3.
                        ExpectNear(camera.ScreenToWorld(back), world, 1e-4f * distance + 1e-5f, what);
                    }
                }
            }
            Clear();
        }
    }
}

// With a 90 degree field the view at depth z spans z up and down and
// z * aspect left and right, so screen positions can be worked out exactly.
TEST_F(CameraTest, WorldPointsLandWhereTheFieldOfViewPutsThem) {
    engine->SetScreenSize(1000, 2000);
    // 1000 / 2000. At depth 10 the view reaches 10 * 0.5 = 5 to each side, so a point 1 to the
    // right lands a fifth of the way from the centre to the edge: 500 + 100 = 600. Vertically it
    // reaches 10, so 3 up lands at 1000 + 300 = 1300. Pixel y grows upwards.
    const float aspect = 0.5f;
    struct Case {
        const char* name;
        glm::vec3 local;  // right, up, forward of the camera
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, 10}, {500, 1000}},
        {"far ahead is the centre", {0, 0, 900}, {500, 1000}},
        {"to the right", {1, 0, 10}, {500 + 500 * 1 / (10 * aspect), 1000}},
        {"to the left", {-2, 0, 10}, {500 - 500 * 2 / (10 * aspect), 1000}},
        {"above", {0, 3, 10}, {500, 1000 + 1000 * 0.3f}},
        {"right edge", {10 * aspect, 0, 10}, {1000, 1000}},
        {"top edge", {0, 10, 10}, {500, 2000}},
        {"bottom-left corner", {-4 * aspect, -4, 4}, {0, 0}},
    };
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose, 90.0f);
        const Transform& t = camera.GetTransform();
        for (const Case& c : cases) {
            // Built from the camera's direction axes, so the offsets are in world units and the
            // parent's scale does not enter.
            const glm::vec3 world = t.Position() + t.Right() * c.local.x + t.Up() * c.local.y + t.Forward() * c.local.z;
            const glm::vec3 screen = camera.WorldToScreen(world);
            const std::string what = std::string(pose.name) + ": " + c.name;
            EXPECT_NEAR(screen.x, c.expected.x, 1e-2f) << what;
            EXPECT_NEAR(screen.y, c.expected.y, 1e-2f) << what;
            EXPECT_NEAR(screen.z, c.local.z, 1e-3f) << what;
        }
        const glm::vec3 behind = camera.WorldToScreen(t.Position() - t.Forward() * 5.0f);
        EXPECT_NEAR(behind.z, -5.0f, 1e-4f) << pose.name << ": behind the camera has a negative depth";
        // This point has depth zero, where a plain perspective divide would give infinity or NaN.
        // Only finite results are required, not a particular position.
        const glm::vec3 level = camera.WorldToScreen(t.Position() + t.Right());
        EXPECT_TRUE(std::isfinite(level.x) && std::isfinite(level.y)) << pose.name << ": in the camera's plane";
        Clear();
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheScreenMaths) {
    engine->SetScreenSize(1080, 1920);
    for (const Pose& pose : kPoses) {
        Camera& camera = MakeCamera(pose, 50.0f);
        camera.nearClipPlane = 0.5f;
        camera.farClipPlane = 200.0f;
        const Transform& t = camera.GetTransform();
        EXPECT_FLOAT_EQ(camera.Aspect(), 1080.0f / 1920.0f);

        const glm::mat4 view = camera.ViewMatrix();
        // The view matrix takes the camera's right, up and forward to +x, +y and +z. Forward is
        // positive z, unlike the usual OpenGL view space, so code using this matrix must not flip
        // the sign.
        ExpectNear(glm::vec3(view * glm::vec4(t.Position() + t.Right(), 1)), {1, 0, 0}, 1e-5f, pose.name);
        ExpectNear(glm::vec3(view * glm::vec4(t.Position() + t.Up(), 1)), {0, 1, 0}, 1e-5f, pose.name);
        ExpectNear(glm::vec3(view * glm::vec4(t.Position() + t.Forward() * 3.0f, 1)), {0, 0, 3}, 1e-5f, pose.name);

        const glm::mat4 viewProjection = camera.ViewProjection();
        const glm::mat4 product = camera.ProjectionMatrix() * view;
        // glm indexes a matrix by column first and then by row.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_FLOAT_EQ(viewProjection[col][row], product[col][row]);

        const glm::vec3 points[] = {t.Position() + t.Forward() * 10.0f + t.Right() * 2.0f - t.Up(),
                                    t.Position() + t.Forward() * 150.0f + t.Up() * 30.0f, glm::vec3(1, 2, 3)};
        for (const glm::vec3& world : points) {
            const glm::vec3 screen = camera.WorldToScreen(world);
            // The fixed point (1, 2, 3) may lie behind the camera in some poses, where the pixel
            // comparison is not made.
            if (screen.z <= 0.0f) continue;
            const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
            // clip.w carries the view depth, the same number WorldToScreen returns as z, and it is
            // what the divide below uses.
            EXPECT_NEAR(clip.w, screen.z, 1e-3f) << pose.name;
            // Maps -1..1 after the divide onto 0..size: x = 0 becomes 540 and y = 0.5 becomes 0.75
            // * 1920 = 1440.
            const glm::vec2 pixel = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(1080, 1920);
            EXPECT_NEAR(pixel.x, screen.x, 0.05f) << pose.name;
            EXPECT_NEAR(pixel.y, screen.y, 0.05f) << pose.name;
        }
        struct Depth {
            float distance;
            float ndc;
        };
        // The near plane must map to -1 and the far plane to 1, the OpenGL depth range; a 0..1
        // projection would fail at the near plane.
        for (const Depth& d : {Depth{0.5f, -1.0f}, Depth{200.0f, 1.0f}}) {
            const glm::vec4 clip = viewProjection * glm::vec4(t.Position() + t.Forward() * d.distance, 1.0f);
            EXPECT_NEAR(clip.z / clip.w, d.ndc, 1e-4f) << pose.name << " at " << d.distance;
        }
        Clear();
    }
}

TEST_F(CameraTest, MainIsTheFirstMarkedCameraElseTheFirstCamera) {
    struct Spec {
        bool isMain;
        bool enabled;
        bool active;
    };
    struct Case {
        const char* name;
        std::vector<Spec> cameras;
        int expected;  // index into cameras, -1 for none
        // The size expected from AllCameras(), which leaves out disabled cameras and also enabled
        // ones on inactive objects. Marked or not makes no difference to it.
        size_t enabledCount;
    };
    const Case cases[] = {
        {"no cameras", {}, -1, 0},
        {"one unmarked", {{false, true, true}}, 0, 1},
        {"two marked", {{true, true, true}, {true, true, true}}, 0, 2},
        {"marked after unmarked", {{false, true, true}, {true, true, true}}, 1, 2},
        {"marked but disabled", {{true, false, true}, {false, true, true}}, 1, 1},
        {"marked on an inactive object", {{true, true, false}, {true, true, true}}, 1, 1},
        {"only unmarked", {{false, true, true}, {false, true, true}}, 0, 2},
        {"none usable", {{true, false, true}, {true, true, false}}, -1, 0},
    };
    for (const Case& c : cases) {
        // Kept in creation order, so that expected can index it directly and ties between equally
        // marked cameras go to the lowest index.
        std::vector<Camera*> made;
        for (const Spec& spec : c.cameras) {
            SceneObject* object = SceneObject::Create("camera");
            Camera& camera = object->AddComponent<Camera>();
            camera.isMainCamera = spec.isMain;
            camera.SetEnabled(spec.enabled);
            object->SetActive(spec.active);
            made.push_back(&camera);
        }
        EXPECT_EQ(Camera::Main(), c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)]) << c.name;
        EXPECT_EQ(Camera::AllCameras().size(), c.enabledCount) << c.name;
        Clear();
    }
}

// Both cameras keep the default mark. That matters when the first one's mark is removed: Main()
// moves to the second only because it is marked, as with no marks at all the first would still
// win.
TEST_F(CameraTest, MainFollowsChangesInCreationOrder) {
    Camera& first = SceneObject::Create("first")->AddComponent<Camera>();
    Camera& second = SceneObject::Create("second")->AddComponent<Camera>();
    ASSERT_EQ(Camera::Main(), &first);
    // Switching the first off and on again does not send it behind the second.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&first, &second}));
    // The mark is read when asked.
    first.isMainCamera = false;
    EXPECT_EQ(Camera::Main(), &second);
    first.isMainCamera = true;
    // The first camera goes with its whole object, the second below as a component alone. Either
    // way Frame() has to run before Main() is asked again.
    engine::Destroy(&first.GetSceneObject());
    Frame();
    EXPECT_EQ(Camera::Main(), &second);
    engine::Destroy(&second);
    Frame();
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, EachEngineSeesOnlyItsOwnCameras) {
    Camera& outer = SceneObject::Create("outer")->AddComponent<Camera>();
    engine::EngineOptions options;
    options.quietLog = true;
    {
        options.dataDir = dataDir / "nested";
        // While it lives, the nested engine is the one that SceneObject::Create and the static
        // Camera calls work on. Leaving the block destroys it and must bring the outer engine back
        // with its camera list unchanged.
        Engine nested(options);
        EXPECT_EQ(Camera::Main(), nullptr);
        Camera& inner = SceneObject::Create("inner")->AddComponent<Camera>();
        EXPECT_EQ(Camera::Main(), &inner);
        EXPECT_EQ(Camera::AllCameras().size(), 1u);
    }
    EXPECT_EQ(Camera::Main(), &outer);
    EXPECT_EQ(Camera::AllCameras().size(), 1u);

    // A new engine after the old one is gone, possibly at the same address.
    for (int i = 0; i < 3; ++i) {
        // The old engine is destroyed before the next is built, which lets the allocator reuse its
        // address. Camera lists remembered by engine address alone would then show cameras that
        // are gone. The outer reference must not be used from here on.
        engine.reset();
        options.dataDir = dataDir / ("next" + std::to_string(i));
        engine = std::make_unique<Engine>(options);
        EXPECT_EQ(Camera::Main(), nullptr) << i;
        EXPECT_TRUE(Camera::AllCameras().empty()) << i;
        // Removing the mark makes Main() fall back to the first usable camera, so the fallback is
        // tried on a new engine too.
        SceneObject::Create("fresh")->AddComponent<Camera>().isMainCamera = false;
        ASSERT_NE(Camera::Main(), nullptr) << i;
        EXPECT_EQ(Camera::Main()->GetSceneObject().name, "fresh") << i;
    }
}

// The camera keeps its projection between calls; whatever it depends on changes between
// two projections, and the second must match a camera made afresh in the new state.
TEST_F(CameraTest, ProjectionFollowsChangesBetweenCalls) {
    struct Setup {
        glm::vec3 rigPosition{0, 0, -2};
        glm::vec3 rigEuler{0, 20, 0};
        glm::vec3 armEuler{30, 0, 0};
        float fieldOfView = 60.0f;
        int width = 540;
        int height = 960;
    };
    struct Rig {
        Transform* rig;
        Transform* arm;
        Camera* camera;
    };
    const auto make = [](const Setup& setup) {
        Transform& rig = SceneObject::Create("rig")->GetTransform();
        rig.SetLocalPosition(setup.rigPosition);
        rig.SetLocalEulerAngles(setup.rigEuler);
        Transform& arm = SceneObject::Create("arm", &rig)->GetTransform();
        arm.SetLocalPosition({0, 6, -4});
        arm.SetLocalEulerAngles(setup.armEuler);
        SceneObject* object = SceneObject::Create("camera", &arm);
        Camera& camera = object->AddComponent<Camera>();
        camera.fieldOfView = setup.fieldOfView;
        return Rig{&rig, &arm, &camera};
    };
    struct Case {
        const char* name;
        void (*change)(Setup& setup, Rig& rig);
    };
    const Case cases[] = {
        {"field of view", [](Setup& s, Rig& r) { r.camera->fieldOfView = s.fieldOfView = 35.0f; }},
        {"screen width", [](Setup& s, Rig&) { s.width = 1080; }},
        {"screen height", [](Setup& s, Rig&) { s.height = 1500; }},
        {"grandparent turned",
         [](Setup& s, Rig& r) {
             r.rig->SetLocalEulerAngles(s.rigEuler = {0, -50, 10});
         }},
        {"grandparent moved",
         [](Setup& s, Rig& r) {
             r.rig->SetLocalPosition(s.rigPosition = {3, 1, 4});
         }},
        {"parent turned",
         [](Setup& s, Rig& r) {
             r.arm->SetLocalEulerAngles(s.armEuler = {45, 5, 0});
         }},
    };
    const glm::vec3 points[] = {{0, 0, 5}, {2, -1, 8}, {-3, 0.5f, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup setup;
        engine->SetScreenSize(setup.width, setup.height);
        Rig used = make(setup);
        for (const glm::vec3& point : points) used.camera->WorldToScreen(point);
        c.change(setup, used);
        engine->SetScreenSize(setup.width, setup.height);
        const Rig fresh = make(setup);
        for (const glm::vec3& point : points) {
            ExpectNear(used.camera->WorldToScreen(point), fresh.camera->WorldToScreen(point), 1e-3f);
        }
        const glm::vec3 screenPoint{100, 700, 9};
        ExpectNear(used.camera->ScreenToWorld(screenPoint), fresh.camera->ScreenToWorld(screenPoint), 1e-3f);
        ExpectNear(used.camera->RayThroughScreen(screenPoint).direction,
                   fresh.camera->RayThroughScreen(screenPoint).direction, 1e-5f);
        const glm::mat4 a = used.camera->ViewProjection();
        const glm::mat4 b = fresh.camera->ViewProjection();
        for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(a[col]), glm::vec3(b[col]), 1e-4f);
        Clear();
    }
}

}  // namespace

// A sphere the camera says it cannot see has no point that lands on the screen (widened by the
// margin); one well inside the view, or well past an edge, is told apart.
TEST_F(CameraTest, ASphereOutOfSightHasNoPointOnTheScreen) {
    engine->SetScreenSize(540, 960);
    for (const Pose& pose : kPoses) {
        const Camera& camera = MakeCamera(pose, 50.0f);
        const Camera::ScreenProjector view = camera.Projector();
        const Transform& eye = camera.GetTransform();
        const float margin = 6.0f;
        int seen = 0, unseen = 0;
        // Spheres on a grid of screen points and depths, from well inside to well past every
        // edge, and some behind the camera.
        for (float sx = -400.0f; sx <= 940.0f; sx += 67.0f) {
            for (float sy = -500.0f; sy <= 1460.0f; sy += 97.0f) {
                for (float depth : {-3.0f, 0.5f, 4.0f, 20.0f}) {
                    const float radius = 0.2f + 0.05f * std::abs(depth);
                    const glm::vec3 center =
                        depth > 0.0f ? camera.ScreenToWorld({sx, sy, depth}) : eye.Position() + eye.Forward() * depth;
                    const bool canSee = view.CanSee(center, radius, margin);
                    (canSee ? seen : unseen)++;
                    if (canSee) continue;
                    // Sample the sphere: inside and on its surface.
                    for (int i = 0; i < 200; ++i) {
                        const float u = static_cast<float>(i) * 2.3999632f;  // golden angle
                        const float h = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 200.0f;
                        const float ring = std::sqrt(1.0f - h * h);
                        for (float scale : {1.0f, 0.5f}) {
                            const glm::vec3 point =
                                center + radius * scale * glm::vec3(ring * std::cos(u), h, ring * std::sin(u));
                            const glm::vec3 screen = camera.WorldToScreen(point);
                            const bool onScreen = screen.z > 0.0f && screen.x > -margin && screen.x < 540.0f + margin &&
                                                  screen.y > -margin && screen.y < 960.0f + margin;
                            ASSERT_FALSE(onScreen) << pose.name << " sphere at screen " << sx << ", " << sy << " depth "
                                                   << depth << " shows at " << screen.x << ", " << screen.y;
                        }
                    }
                }
            }
        }
        EXPECT_GT(seen, 50) << pose.name;
        EXPECT_GT(unseen, 50) << pose.name;

        // Plain cases: in the middle, a little way past each edge, behind.
        const glm::vec3 middle = camera.ScreenToWorld({270, 480, 10});
        EXPECT_TRUE(view.CanSee(middle, 0.1f, 0.0f)) << pose.name;
        for (glm::vec2 past : {glm::vec2(-60, 480), glm::vec2(600, 480), glm::vec2(270, -60), glm::vec2(270, 1020)}) {
            const glm::vec3 center = camera.ScreenToWorld({past.x, past.y, 10});
            // 60 pixels out at depth 10 is well over half a unit; a 0.2 sphere stays out of
            // sight, a 2-unit one reaches in.
            EXPECT_FALSE(view.CanSee(center, 0.2f, margin)) << pose.name << " " << past.x << ", " << past.y;
            EXPECT_TRUE(view.CanSee(center, 2.0f, margin)) << pose.name << " " << past.x << ", " << past.y;
        }
        EXPECT_FALSE(view.CanSee(eye.Position() - eye.Forward() * 5.0f, 1.0f, margin)) << pose.name;
        Clear();
    }
}
