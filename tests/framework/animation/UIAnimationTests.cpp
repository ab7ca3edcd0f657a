#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "engine/math/Curve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/animation/UIAnimation.h"
#include "support/UiTestScene.h"

using engine::Color;
using engine::LogLevel;
using engine::SceneObject;
using engine::UiTransform;
using Veltrasko::UIAnimation;

namespace {

class UIAnimationTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        // Tests count on this start: x 10 shows that nothing was written, and it is also where
        // runs from the current value begin.
        box = Place("Box", canvas->GetSceneObject(), {10, 0}, {100, 100});
    }

    UiTransform& Rect() { return *box->GetUiTransform(); }
    float X() { return Rect().AnchoredPosition().x; }

    engine::Canvas* canvas = nullptr;
    SceneObject* box = nullptr;
};

TEST_F(UIAnimationTest, ZeroDurationWritesTheEndValueInTheFirstUpdateAndEnds) {
    UIAnimation* animation = UIAnimation::PositionX(Rect(), 0, 50, 0);
    int finished = 0;
    SceneObject* finishedObject = nullptr;
    listening.Add(animation->OnAnimationFinished.AddListener([&](SceneObject* object) {
        ++finished;
        finishedObject = object;
    }));

    engine::Handle<UIAnimation> watched(animation);
    animation->Play();
    EXPECT_FLOAT_EQ(X(), 10) << "nothing is written before the first update";
    Frame();

    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(finishedObject, box);
    EXPECT_FALSE(watched) << "removed at the end of that frame";
    EXPECT_EQ(UIAnimation::GetAnimation(*box, UIAnimation::Type::PositionX), nullptr);
}

TEST_F(UIAnimationTest, StartOnFirstFrameWritesTheStartValueInPlay) {
    UIAnimation* animation = UIAnimation::PositionX(Rect(), 30, 50, 0.5f);
    animation->startOnFirstFrame = true;
    animation->Play();
    // No frame has run yet, so the 30 can only come from Play itself. Without the flag the
    // property would keep its 10 until the first update.
    EXPECT_FLOAT_EQ(X(), 30);

    UIAnimation* instant = UIAnimation::ScaleX(Rect(), 2, 3, 0);
    instant->startOnFirstFrame = true;
    instant->Play();
    EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, 3) << "with no duration time 0 is already the end";
}

TEST_F(UIAnimationTest, ValueHalfwayFollowsTheStyle) {
    struct Case {
        const char* name;
        UIAnimation::Style style;
        float expected;  // at half time, from 0 to 100
    };
    // At half time the cubic styles give 0.5 * 0.5 * 0.5 = 0.125 for ease in and 1 - 0.125 = 0.875
    // for ease out, times 100. The custom curve gives 1.5 there, so the value overshoots to 150.
    const Case cases[] = {
        {"linear", UIAnimation::Style::Linear, 50.0f},
        {"ease in", UIAnimation::Style::EaseIn, 12.5f},
        {"ease out", UIAnimation::Style::EaseOut, 87.5f},
        {"custom curve may leave 0..1", UIAnimation::Style::Custom, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Place(c.name, canvas->GetSceneObject(), {0, 0}, {10, 10});
        UIAnimation* animation = UIAnimation::PositionY(*object->GetUiTransform(), 0, 100, 1.0f);
        animation->style = c.style;
        // Set for every style, yet the first three expectations ignore it, which shows that the
        // curve counts under Custom alone. It ends at 3, so that run finishes at 300 and not at
        // its target of 100.
        animation->animationCurve = engine::Curve::Linear(0, 0, 1, 3);
        animation->Play();
        Frames(30);
        EXPECT_NEAR(object->GetUiTransform()->AnchoredPosition().y, c.expected, 0.05f);
        EXPECT_FLOAT_EQ(object->GetUiTransform()->AnchoredPosition().x, 0) << "the other component is kept";
        Frames(30);
        EXPECT_NEAR(object->GetUiTransform()->AnchoredPosition().y, c.style == UIAnimation::Style::Custom ? 300 : 100,
                    1e-3f);
    }
}

TEST_F(UIAnimationTest, ColourFollowsTheEasedTimeClampedToTheEnds) {
    auto& image = box->AddComponent<engine::Image>();
    UIAnimation* animation = UIAnimation::Color(image, Color::Black(), Color::White(), 1.0f);
    animation->style = UIAnimation::Style::Custom;
    // The curve is 4t - 1, so it leaves 0..1 on both sides: below 0 before t 0.25 and above 1
    // after t 0.5. Positions follow such values past their ends, but colours must not.
    animation->animationCurve = engine::Curve::Linear(0, -1, 1, 3);  // -1 at 0, 1 at 0.5

    animation->Play();
    Frames(15);  // t 0.25, eased 0: still black
    EXPECT_NEAR(image.GetColor().r, 0.0f, 1e-3f);
    Frames(3);  // t 0.3, eased 0.2
    EXPECT_NEAR(image.GetColor().g, 0.2f, 1e-3f);
    Frames(27);  // t 0.75, eased 2
    EXPECT_EQ(image.GetColor(), Color::White()) << "colour channels stop at the end colour";

    UIAnimation* early = UIAnimation::Color(image, Color::White(), Color::Black(), 1.0f);
    early->style = UIAnimation::Style::Custom;
    early->animationCurve = engine::Curve::Linear(0, -1, 1, 3);
    early->startOnFirstFrame = true;
    early->Play();
    // At time 0 the curve gives -1, which without the clamp would carry each channel from 1 to 2
    // on the way from white to black.
    EXPECT_EQ(image.GetColor(), Color::White()) << "below 0 stays at the start colour";
}

TEST_F(UIAnimationTest, ReverseFromTheCurrentValueSwingsBetweenItAndTheTarget) {
    UIAnimation* animation = UIAnimation::PositionX(Rect(), 50, 0.5f);
    animation->loopType = UIAnimation::LoopType::Reverse;
    int finished = 0;
    listening.Add(animation->OnAnimationFinished.AddListener([&](SceneObject*) { ++finished; }));

    animation->Play();
    Frames(30);
    EXPECT_NEAR(X(), 50, 1e-3f);
    Frames(15);
    EXPECT_NEAR(X(), 30, 0.05f);
    Frames(15);
    EXPECT_NEAR(X(), 10, 1e-3f) << "back at the value read at the first Play";
    Frames(30);
    EXPECT_NEAR(X(), 50, 1e-3f);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_FALSE(animation->IsDestroyed()) << "a loop never finishes on its own";
    EXPECT_EQ(finished, 0);
}

TEST_F(UIAnimationTest, RepeatFromTheCurrentValueRestartsFromTheOriginalStart) {
    UIAnimation* animation = UIAnimation::PositionX(Rect(), 50, 0.5f);
    animation->loopType = UIAnimation::LoopType::Repeat;
    int finished = 0;
    listening.Add(animation->OnAnimationFinished.AddListener([&](SceneObject*) { ++finished; }));

    animation->Play();
    Frames(30);
    EXPECT_NEAR(X(), 50, 1e-3f);
    Frames(15);
    EXPECT_NEAR(X(), 30, 0.05f) << "the repeat starts again at 10, not at the end value it stopped on";
    Frames(30);
    EXPECT_NEAR(X(), 30, 0.05f) << "and again";
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(animation->IsDestroyed());
}

// A placed animation played again starts from where the property is now, whatever kind it is.
TEST_F(UIAnimationTest, EveryPlayFromTheCurrentValueReadsTheValueAgain) {
    struct Case {
        const char* name;
        UIAnimation::Type type;
        float start, movedTo, to;
        std::function<float(SceneObject&)> read;
        std::function<void(SceneObject&, float)> write;
    };
    const Case cases[] = {
        {"position", UIAnimation::Type::PositionX, 10, 80, 50,
         [](SceneObject& o) { return o.GetUiTransform()->AnchoredPosition().x; },
         [](SceneObject& o, float v) {
             o.GetUiTransform()->SetAnchoredPosition({v, 0});
         }},
        {"height", UIAnimation::Type::Height, 100, 20, 60,
         [](SceneObject& o) { return o.GetUiTransform()->SizeDelta().y; },
         [](SceneObject& o, float v) {
             o.GetUiTransform()->SetSizeDelta({100, v});
         }},
        {"rotation", UIAnimation::Type::RotationZ, 0, 40, 20,
         [](SceneObject& o) { return o.GetTransform().LocalEulerAngles().z; },
         [](SceneObject& o, float v) {
             o.GetTransform().SetLocalEulerAngles({0, 0, v});
         }},
        {"opacity", UIAnimation::Type::Alpha, 1, 0.2f, 0.6f,
         [](SceneObject& o) { return o.GetComponent<engine::CanvasGroup>()->alpha; },
         [](SceneObject& o, float v) { o.GetComponent<engine::CanvasGroup>()->alpha = v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Place(c.name, canvas->GetSceneObject(), {0, 0}, {100, 100});
        object->AddComponent<engine::CanvasGroup>();
        c.write(*object, c.start);
        auto& placed = object->AddComponent<UIAnimation>();
        placed.type = c.type;
        placed.useCurrentFrom = true;
        placed.toValue = c.to;
        placed.duration = 0.5f;

        placed.Play();
        Frames(30);
        EXPECT_NEAR(c.read(*object), c.to, 1e-3f);
        c.write(*object, c.movedTo);
        placed.Play();
        Frames(15);
        EXPECT_NEAR(c.read(*object), (c.movedTo + c.to) / 2, 0.05f) << "from the value it had at the second Play";
        placed.Play();
        Frames(15);
        const float third = (c.movedTo + c.to) / 2;
        EXPECT_NEAR(c.read(*object), (third + c.to) / 2, 0.05f) << "a Play mid-run starts from the value reached";
        engine::Destroy(object);
        Frame();
    }
}

TEST_F(UIAnimationTest, ReusingALiveAnimationStartsFromDefaults) {
    UIAnimation* first = UIAnimation::PositionX(Rect(), 0, 100, 1.0f);
    first->id = "intro";
    first->loopType = UIAnimation::LoopType::Repeat;
    first->style = UIAnimation::Style::EaseIn;
    first->startDelay = 0.5f;
    int firstCallerCalls = 0;
    listening.Add(first->OnAnimationFinished.AddListener([&](SceneObject*) { ++firstCallerCalls; }));
    first->Play();
    Frames(10);  // still waiting for its delay

    UIAnimation* second = UIAnimation::PositionX(Rect(), 200, 300, 0.5f);
    ASSERT_EQ(second, first) << "one live animation per property";
    EXPECT_EQ(second->id, "");
    EXPECT_EQ(second->loopType, UIAnimation::LoopType::None);
    EXPECT_EQ(second->style, UIAnimation::Style::Linear);
    EXPECT_FLOAT_EQ(second->startDelay, 0);
    EXPECT_EQ(second->OnAnimationFinished.ListenerCount(), 0);
    EXPECT_FALSE(second->IsPlaying());
    Frames(40);
    EXPECT_FALSE(second->IsPlaying()) << "the first caller's delay does not start it";
    EXPECT_FLOAT_EQ(X(), 10);

    int secondCallerCalls = 0;
    listening.Add(second->OnAnimationFinished.AddListener([&](SceneObject*) { ++secondCallerCalls; }));
    engine::Handle<UIAnimation> watched(second);
    second->Play();
    Frames(15);
    EXPECT_NEAR(X(), 250, 0.05f) << "linear, at once";
    Frames(15);
    EXPECT_NEAR(X(), 300, 1e-3f);
    EXPECT_EQ(secondCallerCalls, 1);
    EXPECT_EQ(firstCallerCalls, 0);
    EXPECT_FALSE(watched) << "ends and is removed instead of repeating";
}

TEST_F(UIAnimationTest, ReusingARunningAnimationRestartsIt) {
    UIAnimation* first = UIAnimation::PositionX(Rect(), 0, 100, 1.0f);
    first->Play();
    Frames(30);

    // The 60-frame run is halfway, so x is 50. This call gives a target of 0 and a duration, and
    // no start, so the start is read when Play is called.
    UIAnimation* second = UIAnimation::PositionX(Rect(), 0, 0.5f);
    ASSERT_EQ(second, first);
    EXPECT_FALSE(second->IsPlaying()) << "a factory only configures";
    second->Play();
    Frames(15);
    EXPECT_NEAR(X(), 25, 0.05f) << "from the current value 50, halfway to 0";
}

TEST_F(UIAnimationTest, StopAndPlayCancelAPendingDelay) {
    UIAnimation* stopped = UIAnimation::PositionX(Rect(), 0, 100, 0.5f);
    stopped->startDelay = 0.5f;
    stopped->Play();
    Frames(10);
    stopped->Stop();
    Frames(60);
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_FLOAT_EQ(X(), 10) << "a stopped animation never starts on its own";

    UIAnimation* replayed = UIAnimation::PositionY(Rect(), 0, 100, 0.5f);
    replayed->startDelay = 0.5f;
    int finished = 0;
    listening.Add(replayed->OnAnimationFinished.AddListener([&](SceneObject*) { ++finished; }));
    replayed->Play();
    Frames(10);
    replayed->startDelay = 0.1f;
    replayed->Play();
    Frames(8);
    EXPECT_TRUE(replayed->IsPlaying()) << "waits only its new delay";
    Frames(30);
    EXPECT_EQ(finished, 1) << "the old delay ran out meanwhile and did not restart the run";
    EXPECT_NEAR(Rect().AnchoredPosition().y, 100, 1e-3f);
}

// A fade on an object without its own canvas group: the group it adds lets pointers through
// during the run; afterwards the object looks as the fade left it.
TEST_F(UIAnimationTest, OpacityRunWithoutAGroupEndsAtItsTargetAndDropsTheGroupOnlyWhenOpaque) {
    // Two separate limits decide the outcome: the added group stays when the fade ends below 1,
    // since removing it would make the object opaque again, and the object takes taps when it ends
    // above 0.
    struct Case {
        const char* name;
        float from, to;
        bool groupStays;
        bool tappableAfter;
    };
    const Case cases[] = {
        {"fade-out stays invisible and lets taps through", 1, 0, true, false},
        {"partial fade stays dimmed and takes taps", 1, 0.25f, true, true},
        {"fade-in is fully visible without a group", 0, 1, false, true},
    };
    box->AddComponent<engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* faded = Place(c.name, canvas->GetSceneObject(), {400, 400}, {100, 100});
        faded->AddComponent<engine::Image>();
        // Shows that the point hits the object before the fade, so a later null comes from the
        // fade and not from a missed position.
        ASSERT_EQ(Pointers().TopmostAt({450, 450}), faded);

        UIAnimation* fade = UIAnimation::Alpha(*faded, c.from, c.to, 0.5f);
        fade->Play();
        auto* group = faded->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(fade->CanvasGroupAdded());
        EXPECT_FALSE(group->blocksPointers);
        EXPECT_EQ(Pointers().TopmostAt({450, 450}), nullptr) << "pointers pass through while it fades";
        Frames(15);
        EXPECT_NEAR(group->alpha, (c.from + c.to) / 2, 0.01f);
        Frames(16);

        EXPECT_EQ(faded->GetComponent<engine::CanvasGroup>() != nullptr, c.groupStays);
        // With the group gone, as after the fade-in, the effective alpha is 1, so this check holds
        // whether the group stayed or not.
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*faded), c.to);
        EXPECT_EQ(Pointers().TopmostAt({450, 450}), c.tappableAfter ? faded : nullptr);
        EXPECT_TRUE(faded->GetComponents<UIAnimation>().empty());
        engine::Destroy(faded);
        Frame();
    }
}

// A second fade that starts from the first one's finish callback (or later, on its own) takes
// over the group the first one added, runs on it, and the group goes once the object is opaque.
TEST_F(UIAnimationTest, AFadeAfterAFadeKeepsTheAddedGroupUntilTheObjectIsOpaqueAgain) {
    struct Case {
        const char* name;
        float firstTo;  // from 1 - firstTo
        float secondTo;
        bool chained;  // from the finish callback, else a few frames after the first ended
        bool groupStays;
    };
    const Case cases[] = {
        {"out, then in from the callback", 0, 1, true, false},
        {"in, then out from the callback", 1, 0, true, true},
        {"out, then in later", 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* faded = Place(c.name, canvas->GetSceneObject(), {400, 400}, {100, 100});
        faded->AddComponent<engine::Image>();
        UIAnimation* second = nullptr;
        auto startSecond = [&] {
            second = UIAnimation::Alpha(*faded, c.firstTo, c.secondTo, 0.5f);
            second->Play();
        };
        UIAnimation* first = UIAnimation::Alpha(*faded, 1 - c.firstTo, c.firstTo, 0.5f);
        if (c.chained) listening.Add(first->OnAnimationFinished.AddListener([&](SceneObject*) { startSecond(); }));
        first->Play();
        Frames(30);  // the first fade ends in the last of these
        if (!c.chained) {
            Frames(5);
            startSecond();
        }
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->CanvasGroupAdded()) << "the group passes to the second fade";
        EXPECT_FALSE(faded->GetComponent<engine::CanvasGroup>()->blocksPointers) << "pointers pass during the run";
        Frames(15);
        auto* group = faded->GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr) << "the group is still there halfway through the second fade";
        EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
        Frames(16);

        EXPECT_FALSE(Logged(LogLevel::Error, "Canvas Group Null"));
        EXPECT_EQ(faded->GetComponent<engine::CanvasGroup>() != nullptr, c.groupStays);
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*faded), c.secondTo);
        EXPECT_EQ(Pointers().TopmostAt({450, 450}), c.secondTo > 0 ? faded : nullptr);
        engine::Destroy(faded);
        Frame();
    }
}

TEST_F(UIAnimationTest, OpacityRunKeepsAGroupTheObjectAlreadyHad) {
    auto& own = box->AddComponent<engine::CanvasGroup>();
    // The numbers are the target and the duration, not a start and an end: it fades from the
    // group's current alpha to 0.25 in 0.5 s.
    UIAnimation* fade = UIAnimation::Alpha(*box, 0.25f, 0.5f);
    fade->Play();
    EXPECT_FALSE(fade->CanvasGroupAdded());
    EXPECT_TRUE(own.blocksPointers);
    Frames(31);
    EXPECT_EQ(box->GetComponent<engine::CanvasGroup>(), &own);
    EXPECT_FLOAT_EQ(own.alpha, 0.25f);
}

TEST_F(UIAnimationTest, OpacityWriteWithoutAGroupLogsAndWritesNothing) {
    UIAnimation* fade = UIAnimation::Alpha(*box, 1, 0, 1.0f);
    fade->Play();
    Frames(5);
    engine::Destroy(box->GetComponent<engine::CanvasGroup>());
    // During this frame the fade can still find the group, as a destroyed component leaves at the
    // frame's end. The update of the next frame is the first to miss it and log the error.
    Frame();  // the group leaves at this frame's end
    Frame();
    EXPECT_TRUE(Logged(LogLevel::Error, "Canvas Group Null: Box"));
}

TEST_F(UIAnimationTest, MissingTargetIsLoggedAndNothingRuns) {
    struct Case {
        const char* name;
        bool rectObject;
        UIAnimation::Type type;
        const char* part;
    };
    // Width needs a UiTransform, which a plain object lacks. Color needs a Graphic, which a UI
    // object does not have by itself, so the second row gets past the first requirement and fails
    // on its own.
    const Case cases[] = {
        {"Plain", false, UIAnimation::Type::Width, "Width animation on 'Plain' has no UiTransform"},
        {"Bare", true, UIAnimation::Type::Color, "Color animation on 'Bare' has no Graphic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = c.rectObject ? SceneObject::CreateUI(c.name) : SceneObject::Create(c.name);
        auto& animation = object->AddComponent<UIAnimation>();
        animation.type = c.type;
        animation.toValue = 5;
        animation.duration = 0;
        animation.Play();
        // Checked before any frame runs: Play itself looks for the target, logs the error and
        // leaves the animation stopped.
        EXPECT_TRUE(Logged(LogLevel::Error, c.part));
        EXPECT_FALSE(animation.IsPlaying());
        Frame();
        EXPECT_FALSE(animation.IsDestroyed());
        EXPECT_EQ(object->GetComponent<engine::CanvasGroup>(), nullptr);
    }
}

TEST_F(UIAnimationTest, ObjectWideQueriesAndControl) {
    auto& introMove = box->AddComponent<UIAnimation>();
    introMove.id = "intro";
    introMove.type = UIAnimation::Type::PositionX;
    introMove.toValue = 100;
    introMove.duration = 1;
    auto& introScale = box->AddComponent<UIAnimation>();
    introScale.id = "intro";
    introScale.type = UIAnimation::Type::ScaleY;
    introScale.toValue = 2;
    introScale.duration = 1;
    // Same type as introMove but another id. A query by type returns the one added first, while
    // play and stop by id must leave this one alone.
    auto& outro = box->AddComponent<UIAnimation>();
    outro.id = "outro";
    outro.type = UIAnimation::Type::PositionX;
    outro.duration = 1;

    EXPECT_EQ(UIAnimation::GetAnimation(*box, UIAnimation::Type::PositionX), &introMove);
    EXPECT_EQ(UIAnimation::GetAnimation(*box, UIAnimation::Type::Alpha), nullptr);
    EXPECT_EQ(UIAnimation::GetAnimationsById(*box, "intro"), (std::vector<UIAnimation*>{&introMove, &introScale}));
    EXPECT_TRUE(UIAnimation::GetAnimationsById(*box, "none").empty());

    UIAnimation::PlayAllById(*box, "intro");
    EXPECT_TRUE(introMove.IsPlaying());
    EXPECT_TRUE(introScale.IsPlaying());
    EXPECT_FALSE(outro.IsPlaying());
    Frames(6);
    UIAnimation::StopAllById(*box, "intro");
    EXPECT_FALSE(introMove.IsPlaying());
    EXPECT_FALSE(introScale.IsPlaying());
    // Stopping keeps the value reached and does not return to the start or jump to the end, so x
    // is read here and compared after more frames.
    const float stoppedAt = X();
    Frames(6);
    EXPECT_FLOAT_EQ(X(), stoppedAt);

    UIAnimation::DestroyAllAnimations(*box);
    EXPECT_TRUE(introMove.IsDestroyed());
    EXPECT_EQ(UIAnimation::GetAnimation(*box, UIAnimation::Type::PositionX), &introMove)
        << "still found until the frame's end";
    // The three old animations are marked as destroyed but still on the object. Reusing introMove
    // would hand out a component that disappears at the end of this frame; after it, the new one
    // is the only one left.
    UIAnimation* fresh = UIAnimation::PositionX(Rect(), 0, 1);
    EXPECT_NE(fresh, &introMove) << "one pending removal is never reused";
    EXPECT_NE(fresh, &outro);
    Frame();
    EXPECT_EQ(UIAnimation::GetAnimation(*box, UIAnimation::Type::PositionX), fresh);
    EXPECT_EQ(box->GetComponents<UIAnimation>().size(), 1u);
}

TEST_F(UIAnimationTest, PlayOnStartPlaysWhenTheComponentStarts) {
    auto& animation = box->AddComponent<UIAnimation>();
    animation.type = UIAnimation::Type::Height;
    animation.fromValue = 0;
    animation.toValue = 60;
    animation.duration = 0.5f;
    animation.playOnStart = true;
    // The first update already moves time on by a step, so 16 of the 30 frames are done: 60 * 16 /
    // 30 = 32.
    Frames(16);  // OnStart and the first update, then fifteen more
    EXPECT_NEAR(Rect().SizeDelta().y, 32, 0.05f);
    EXPECT_FLOAT_EQ(Rect().SizeDelta().x, 100);
}

}  // namespace
