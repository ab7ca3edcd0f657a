#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/CanvasDrawer.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class ImageTest : public ui_test::UiTest {};

TEST_F(ImageTest, RoundedRectMissesOutsideItsCorners) {
    struct Case {
        glm::vec2 local;  // from the image's lower-left corner, in reference units
        bool solid;
        bool rounded;
    };
    // A 200 x 100 image with 20-unit corners.
    const Case cases[] = {
        {{100, 50}, true, true},   // centre
        {{1, 1}, true, false},     // deep in the lower-left corner
        {{6, 6}, true, true},      // just inside the arc (19.8 from its centre)
        {{4, 4}, true, false},     // just outside it (22.6)
        {{0, 50}, true, true},     // the middle of the left edge
        {{199, 99}, true, false},  // upper-right corner
        {{100, 0}, true, true},    // the middle of the bottom edge
        {{-1, 50}, false, false},  // outside altogether
    };
    // The second screen doubles both sides, so the corner radius has to scale along with the
    // rectangle for the same local points to give the same answers.
    const int screens[][2] = {{1080, 1920}, {2160, 3840}};
    for (const auto& screen : screens) {
        engine->SetScreenSize(screen[0], screen[1]);
        Canvas& canvas = MakeCanvas("canvas");
        const float s = canvas.ScaleFactor();
        SceneObject* object = Place("image", canvas.GetSceneObject(), {100, 100}, {200, 100});
        auto& image = object->AddComponent<Image>();
        image.cornerRadius = 20;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "scale " << s << " at " << c.local.x << "," << c.local.y);
            // Local points are in reference units, so the image's offset is added before scaling:
            // with a scale of 2, local (6, 6) becomes (212, 212).
            const glm::vec2 screenPoint = (glm::vec2(100, 100) + c.local) * s;
            image.shape = ImageShape::Solid;
            // The solid shape is asked at the same point first, so a miss on the rounded one can
            // be put down to its corners and not to a misplaced point.
            EXPECT_EQ(image.HitTest(screenPoint), c.solid);
            image.shape = ImageShape::RoundedRect;
            EXPECT_EQ(image.HitTest(screenPoint), c.rounded);
        }
        Destroy(&canvas.GetSceneObject());
        Frame();
    }
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    const float cases[][2] = {
        {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    Image& image = SceneObject::CreateUI("image")->AddComponent<Image>();
    for (const auto& c : cases) {
        image.SetFillAmount(c[0]);
        EXPECT_EQ(image.FillAmount(), c[1]) << c[0];
    }
}

TEST_F(ImageTest, RadialFillSweepsTheImagesOwnShape) {
    // A 200 x 200 image at (100, 100), filled all the way round.
    struct Case {
        ImageShape shape;
        float cornerRadius;
        float farthest;  // from the centre: the square's corner, the rounded corner, the disc
        float nearest;
    };
    // Half the side is 100, so the square's corner lies about 141.4 from the centre.
    const float corner = 100.0f * std::sqrt(2.0f);
    // With radius 40 the corner arc is centred 60 in and 60 up from the middle, so it reaches 60 *
    // 1.414 + 40, about 124.9. With radius 100 the arcs meet as a circle and both distances are
    // 100.
    const Case cases[] = {{ImageShape::Solid, 0, corner, 100.0f},
                          {ImageShape::RoundedRect, 40, 60.0f * std::sqrt(2.0f) + 40.0f, 100.0f},
                          {ImageShape::RoundedRect, 100, 100.0f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cornerRadius);
        Canvas& canvas = MakeCanvas("canvas");
        auto& image = Place("ring", canvas.GetSceneObject(), {100, 100}, {200, 200})->AddComponent<Image>();
        image.shape = c.shape;
        image.cornerRadius = c.cornerRadius;
        image.imageType = ImageType::Filled;
        image.fillMethod = FillMethod::Radial360;
        DrawList list;
        SceneDrawer::Build(*engine, list);
        // Stops here on a wrong count, since calling `front()` on an empty list would be
        // undefined.
        ASSERT_EQ(list.Size(), 1u);
        const DrawCommand& fill = list.Commands().front();
        ASSERT_EQ(fill.kind, DrawCommand::Kind::Polygon);
        // The image starts at 100 and is 200 long on both axes, so its middle is at 200.
        const glm::vec2 center(200, 200);
        float farthest = 0.0f, nearest = 1e9f;
        for (size_t i = 1; i < fill.points.size(); ++i) {  // the first point is the centre
            const float distance = glm::length(fill.points[i] - center);
            farthest = std::max(farthest, distance);
            nearest = std::min(nearest, distance);
        }
        // The looser tolerance allows for a curve drawn with finitely many points, which may
        // straddle the diagonal where the shape reaches farthest.
        EXPECT_NEAR(farthest, c.farthest, 0.5f);
        EXPECT_NEAR(nearest, c.nearest, 0.01f);
        Destroy(&canvas.GetSceneObject());
        Frame();
    }
}

// How far `p` lies outside a rounded rectangle (x, y, width, height); negative inside.
float OutsideRounded(const glm::vec4& rect, float radius, glm::vec2 p) {
    const glm::vec2 half(rect.z * 0.5f, rect.w * 0.5f);
    // `abs` folds the four corners into one, and `q` is then the offset from that corner's arc
    // centre. Both parts are positive only in the corner region, where the distance is round.
    const glm::vec2 q = glm::abs(p - glm::vec2(rect.x, rect.y) - half) - half + glm::vec2(radius);
    // For a 600 x 60 rectangle with radius 30, its bounding corner gives q = (30, 30) and 42.4 -
    // 30 = 12.4 outside. Its centre gives q = (-270, 0) and -30, the depth inside.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Area(const std::vector<glm::vec2>& points) {
    float twice = 0.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    return std::abs(twice) * 0.5f;
}

// A bar filled a little must not stick out of its rounded track: the fill is the track's shape cut
// at the amount, never a shape rounded on its own.
TEST_F(ImageTest, ALinearFillOfARoundedImageStaysInsideItsTrack) {
    struct Method {
        const char* name;
        FillMethod method;
        int origin;
    };
    const Method methods[] = {{"from the left", FillMethod::Horizontal, 0},
                              {"from the right", FillMethod::Horizontal, 1},
                              {"from the bottom", FillMethod::Vertical, 0},
                              {"from the top", FillMethod::Vertical, 1}};
    Canvas& canvas = MakeCanvas("canvas");
    // A 600 x 60 bar with fully round ends, and a 60 x 600 one for the vertical fills.
    auto& wide = Place("wide", canvas.GetSceneObject(), {100, 100}, {600, 60})->AddComponent<Image>();
    auto& tall = Place("tall", canvas.GetSceneObject(), {800, 100}, {60, 600})->AddComponent<Image>();
    for (Image* image : {&wide, &tall}) {
        image->shape = ImageShape::RoundedRect;
        image->cornerRadius = 30;
        image->imageType = ImageType::Filled;
    }
    Frame();
    for (const Method& m : methods) {
        Image& image = m.method == FillMethod::Horizontal ? wide : tall;
        image.GetSceneObject().SetActive(true);
        (&image == &wide ? tall : wide).GetSceneObject().SetActive(false);
        image.fillMethod = m.method;
        image.fillOrigin = m.origin;
        const glm::vec4 track(image.GetUiTransform()->WorldRect().x, image.GetUiTransform()->WorldRect().y,
                              image.GetUiTransform()->WorldRect().width, image.GetUiTransform()->WorldRect().height);
        const float trackArea = track.z * track.w - (4.0f - 3.14159265f) * 30.0f * 30.0f;
        for (const float amount : {0.0f, 0.02f, 0.1f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << m.name << " at " << amount);
            image.SetFillAmount(amount);
            DrawList list;
            SceneDrawer::Build(*engine, list);
            if (amount == 0.0f) {
                EXPECT_EQ(list.Size(), 0u);
                continue;
            }
            ASSERT_EQ(list.Size(), 1u);
            const DrawCommand& fill = list.Commands().front();
            if (amount == 1.0f) {
                EXPECT_EQ(fill.kind, DrawCommand::Kind::Rect);  // the whole track, rounded like it
                EXPECT_EQ(fill.rect, track);
                EXPECT_FLOAT_EQ(fill.radius, 30.0f);
                continue;
            }
            ASSERT_EQ(fill.kind, DrawCommand::Kind::Polygon);
            const glm::vec4 shown =
                CanvasDrawer::LinearFillRect(track, m.method == FillMethod::Horizontal, m.origin, amount);
            for (const glm::vec2& p : fill.points) {
                EXPECT_LE(OutsideRounded(track, 30.0f, p), 1e-3f) << p.x << "," << p.y;
                EXPECT_TRUE(p.x >= shown.x - 1e-3f && p.x <= shown.x + shown.z + 1e-3f && p.y >= shown.y - 1e-3f &&
                            p.y <= shown.y + shown.w + 1e-3f)
                    << p.x << "," << p.y;
            }
            if (amount == 0.5f) {
                EXPECT_NEAR(Area(fill.points), trackArea * 0.5f, trackArea * 0.005f);
            }
        }
    }
}

// A radial fill of a rounded (not fully round) image sweeps the rounded shape: its corners
// never poke out past the rounded corners, and a full sweep covers the shape.
TEST_F(ImageTest, ARadialFillOfARoundedImageStaysInsideItsCorners) {
    Canvas& canvas = MakeCanvas("canvas");
    auto& image = Place("dial", canvas.GetSceneObject(), {100, 100}, {300, 200})->AddComponent<Image>();
    image.shape = ImageShape::RoundedRect;
    image.cornerRadius = 40;
    image.imageType = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    Frame();
    const Rect world = image.GetUiTransform()->WorldRect();
    const glm::vec4 track(world.x, world.y, world.width, world.height);
    const float shapeArea = track.z * track.w - (4.0f - 3.14159265f) * 40.0f * 40.0f;
    for (const int origin : {0, 1, 2, 3}) {
        for (const bool clockwise : {true, false}) {
            for (const float amount : {0.02f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "origin " << origin << (clockwise ? " clockwise " : " counter ") << amount);
                image.fillOrigin = origin;
                image.fillClockwise = clockwise;
                image.SetFillAmount(amount);
                DrawList list;
                SceneDrawer::Build(*engine, list);
                ASSERT_EQ(list.Size(), 1u);
                const DrawCommand& fill = list.Commands().front();
                ASSERT_EQ(fill.kind, DrawCommand::Kind::Polygon);
                for (const glm::vec2& p : fill.points)
                    EXPECT_LE(OutsideRounded(track, 40.0f, p), 1e-2f) << p.x << "," << p.y;
                if (amount == 1.0f) {
                    EXPECT_NEAR(Area(fill.points), shapeArea, shapeArea * 0.005f);
                }
            }
        }
    }
}

TEST_F(ImageTest, AButtonIsTintedWhileHeldAndNotAfter) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& button = MakeButton("play", canvas.GetSceneObject(), {100, 100});
    // Three different channel values show that the tint multiplies the image's own colour and does
    // not replace it.
    button.GetSceneObject().GetComponent<Image>()->SetColor(Color(1.0f, 0.5f, 0.2f, 1.0f));
    // Rebuilds the list on each call and returns the colour by value, so nothing refers to the
    // list once it is gone.
    auto drawn = [&] {
        DrawList list;
        SceneDrawer::Build(*engine, list);
        return list.Commands().front().color;
    };
    Frame();
    EXPECT_FLOAT_EQ(drawn().r, 1.0f);
    Pointers().QueuePress(0, {150, 150});
    Frame();
    // Held, the colour is scaled by 0.85: red 1.0 becomes 0.85 and green 0.5 becomes 0.425, while
    // alpha stays at 1.
    EXPECT_FLOAT_EQ(drawn().r, 0.85f);
    EXPECT_FLOAT_EQ(drawn().g, 0.425f);
    EXPECT_FLOAT_EQ(drawn().a, 1.0f);
    Pointers().QueueRelease(0, {150, 150});
    Frame();
    // The base colour must come back unscaled; a tint written into the image itself would leave
    // 0.85 here.
    EXPECT_FLOAT_EQ(drawn().r, 1.0f);
    EXPECT_EQ(clicked, std::vector<std::string>{"play"});
}

}  // namespace
