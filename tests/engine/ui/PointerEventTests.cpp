#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/services/ILog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"
#include "support/UiTestScene.h"

using namespace engine;
using ui_test::DragRecorder;
using ui_test::PressRecorder;
using Lines = std::vector<std::string>;

namespace {

// ---- Which of two overlapping buttons takes a tap ------------------------------

// Two 200 x 200 buttons at the same place; A made first, so B is on top unless
// the case rearranges them.
struct Overlap {
    ui_test::UiTest* test;
    Canvas* canvas;
    Button* a;
    Button* b;
    SceneObject& A() const { return a->GetSceneObject(); }
    SceneObject& B() const { return b->GetSceneObject(); }
    // Moves the button to a root canvas of its own, at the same screen place.
    Canvas& OwnCanvas(Button& button, int sortingOrder) const {
        // The new root comes after the canvases made so far, which decides between canvases of
        // equal sortingOrder.
        SceneObject* root = SceneObject::CreateUI(button.GetSceneObject().name + "-canvas");
        Canvas& own = root->AddComponent<Canvas>();
        own.sortingOrder = sortingOrder;
        button.GetTransform().SetParent(&root->GetTransform(), false);
        return own;
    }
};

struct OverlapCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // scene through the Overlap they are given.
    void (*arrange)(Overlap&);
    const char* clicked;  // "" when neither button clicks
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type; without it a failing case would be printed as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTest : public ui_test::UiTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, TapGoesToTheTopmostTarget) {
    Canvas& canvas = MakeCanvas("canvas");
    // Both buttons cover 100 to 300 on each axis, so the tap at {200, 200} is in the middle of
    // both, and only the stacking decides between them.
    Button& a = MakeButton("A", canvas.GetSceneObject(), {100, 100});
    Button& b = MakeButton("B", canvas.GetSceneObject(), {100, 100});
    Overlap overlap{this, &canvas, &a, &b};
    // The rearranging happens after both buttons exist and before the tap, with no frame of its
    // own in between.
    GetParam().arrange(overlap);
    Tap(0, {200, 200});
    const std::string expected = GetParam().clicked;
    EXPECT_EQ(clicked, expected.empty() ? Lines{} : Lines{expected});
}

const OverlapCase kOverlapCases[] = {
    {"LaterSiblingOnTop", [](Overlap&) {}, "B"},
    {"MovedToLastSiblingOnTop", [](Overlap& o) { o.A().GetTransform().SetAsLastSibling(); }, "A"},
    {"ChildAboveItsParent", [](Overlap& o) { o.A().GetTransform().SetParent(&o.B().GetTransform(), true); }, "A"},
    {"HigherSortingOrderWins",
     [](Overlap& o) {
         o.OwnCanvas(*o.a, 5);
         o.OwnCanvas(*o.b, 0);
     },
     "A"},
    {"EqualSortingLaterRootWins",
     [](Overlap& o) {
         o.OwnCanvas(*o.a, 2);
         o.OwnCanvas(*o.b, 2);
     },
     "B"},
    {"OverlayAboveCameraCanvas",
     [](Overlap& o) {
         SceneObject* cameraObject = SceneObject::Create("camera");
         Canvas& worldCanvas = o.OwnCanvas(*o.b, 10);
         worldCanvas.mode = CanvasMode::Camera;
         worldCanvas.worldCamera = &cameraObject->AddComponent<Camera>();
     },
     "A"},
    {"CameraCanvasWithoutCameraCountsAsOverlay",
     [](Overlap& o) {
         Canvas& worldCanvas = o.OwnCanvas(*o.b, 10);
         worldCanvas.mode = CanvasMode::Camera;
     },
     "B"},
    {"NestedOverridingCanvasSortsItsBranch",
     [](Overlap& o) {
         Canvas& nested = o.A().AddComponent<Canvas>();
         nested.overrideSorting = true;
         nested.sortingOrder = 1;
     },
     "A"},
    {"NestedCanvasWithoutOverrideIgnoresItsOrder", [](Overlap& o) { o.A().AddComponent<Canvas>().sortingOrder = 100; },
     "B"},
    {"HitTargetOffPassesThrough", [](Overlap& o) { o.B().GetComponent<Image>()->hitTarget = false; }, "A"},
    {"NonBlockingGroupPassesThrough", [](Overlap& o) { o.B().AddComponent<CanvasGroup>().blocksPointers = false; },
     "A"},
    {"NonInteractableTakesTheTapWithoutClicking", [](Overlap& o) { o.b->interactable = false; }, ""},
    {"NonInteractableGroupTakesTheTapWithoutClicking",
     [](Overlap& o) { o.B().AddComponent<CanvasGroup>().interactable = false; }, ""},
    {"InactiveObjectPassesThrough", [](Overlap& o) { o.B().SetActive(false); }, "A"},
    {"DisabledImagePassesThrough", [](Overlap& o) { o.B().GetComponent<Image>()->SetEnabled(false); }, "A"},
    {"DisabledCanvasPassesThrough", [](Overlap& o) { o.OwnCanvas(*o.b, 9).SetEnabled(false); }, "A"},
    {"ObjectBeingDestroyedPassesThrough", [](Overlap& o) { Destroy(&o.B()); }, "A"},
    {"LabelOnTopDoesNotBlock",
     [](Overlap& o) {
         SceneObject* label = ui_test::UiTest::Place("label", o.canvas->GetSceneObject(), {0, 0}, {1000, 1000});
         label->AddComponent<Text>().text = "Level 3";
     },
     "B"},
    {"PlainImageOnTopBlocks",
     [](Overlap& o) {
         SceneObject* cover = ui_test::UiTest::Place("cover", o.canvas->GetSceneObject(), {0, 0}, {1000, 1000});
         cover->AddComponent<Image>();
     },
     ""},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which is why the cases are named without spaces.
INSTANTIATE_TEST_SUITE_P(Pointer, OverlapTest, testing::ValuesIn(kOverlapCases),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// ---- Press, drag and release ---------------------------------------------------

struct GestureCase {
    const char* name;
    bool pressOnChild;             // a pressable child inside a draggable parent
    std::vector<glm::vec2> moves;  // positions relative to the press
    glm::vec2 release;             // relative to the press
    Lines expected;
};

// Does the same for failing gesture cases as the overload for OverlapCase.
void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureTest : public ui_test::UiTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, DeliversThePointerEventsInOrder) {
    const GestureCase& c = GetParam();
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* list = Place("list", canvas.GetSceneObject(), {100, 100}, {400, 400});
    list->AddComponent<Image>();
    // When there is no child, both recorders sit on the list under the same tag, so "D" then marks
    // press and drag events alike. With a child, "P" is the pressed item and "D" the list that is
    // dragged.
    list->AddComponent<DragRecorder>(journal, "D");
    if (c.pressOnChild) {
        SceneObject* item = Place("item", *list, {0, 0}, {400, 400});
        item->AddComponent<Image>();
        item->AddComponent<PressRecorder>(journal, "P");
    } else {
        list->AddComponent<PressRecorder>(journal, "D");
    }
    // The list reaches from 100 to 500 on each axis, so a move of 400 px to the right ends at x
    // 600, outside it.
    const glm::vec2 press{200, 200};
    Pointers().QueuePress(0, press);
    Frame();
    for (const glm::vec2& move : c.moves) {
        Pointers().QueueMove(0, press + move);
        Frame();
    }
    // The release has its own offset and may be somewhere no move has reported.
    Pointers().QueueRelease(0, press + c.release);
    Frame();
    // The order matters as much as the set of events: Init comes with the press, before it is
    // known whether a drag will follow, and on release Up and Click come before End.
    EXPECT_EQ(journal, c.expected);
}

const GestureCase kGestureCases[] = {
    {"BelowThresholdIsATap", false, {{9, 0}}, {9, 0}, {"D.Down", "D.Init", "D.Up", "D.Click"}},
    {"ThresholdBeginsDragAndTheSameObjectStillClicks",
     false,
     {{0, 10}},
     {0, 10},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(0,10)", "D.Up", "D.Click", "D.End"}},
    {"DragDeltasAreSinceTheLastEvent",
     false,
     {{4, 0}, {12, 0}, {12, 5}},
     {12, 5},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(8,0)", "D.Drag(0,5)", "D.Up", "D.Click", "D.End"}},
    {"ReleasedOffTheObjectDoesNotClick",
     false,
     {{400, 0}},
     {400, 0},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(400,0)", "D.Up", "D.End"}},
    {"ReleaseAtANewPlaceCountsAsAMove",
     false,
     {},
     {20, 0},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(20,0)", "D.Up", "D.Click", "D.End"}},
    {"TapOnChildOfDraggableClicksTheChild", true, {{3, 3}}, {3, 3}, {"P.Down", "D.Init", "P.Up", "P.Click"}},
    {"DragFromChildCancelsItsPress",
     true,
     {{0, -15}, {0, -20}},
     {0, -20},
     {"P.Down", "D.Init", "D.Begin", "P.Up", "D.Drag(0,-15)", "D.Drag(0,-5)", "D.End"}},
};

INSTANTIATE_TEST_SUITE_P(Pointer, GestureTest, testing::ValuesIn(kGestureCases),
                         [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

class PointerTest : public ui_test::UiTest {};

TEST_F(PointerTest, ThresholdIsSettableAndAHandlerMaySkipIt) {
    struct Setter : DragRecorder {
        using DragRecorder::DragRecorder;
        // The base call keeps the "Init" entry in the journal. The flag is set on the event of
        // this one pointer, so other pointers keep the threshold.
        void OnPressBeforeDrag(PointerEvent& data) override {
            DragRecorder::OnPressBeforeDrag(data);
            data.useDragThreshold = false;
        }
    };
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* loose = Place("loose", canvas.GetSceneObject(), {0, 0}, {100, 100});
    loose->AddComponent<Image>();
    loose->AddComponent<DragRecorder>(journal, "L");
    SceneObject* eager = Place("eager", canvas.GetSceneObject(), {500, 0}, {100, 100});
    eager->AddComponent<Image>();
    eager->AddComponent<Setter>(journal, "E");
    // Has to be above the 20 px that the first pointer moves, which would begin a drag at a
    // threshold of 10.
    Pointers().dragThreshold = 30;

    Pointers().QueuePress(0, {50, 50});
    Pointers().QueueMove(0, {70, 50});
    Pointers().QueuePress(1, {550, 50});
    Pointers().QueueMove(1, {551, 50});
    // All four queued events are handled in this one frame and in the order they were queued. "L"
    // gets no Begin, as 20 is less than 30, while "E" begins after a single pixel. There are no
    // Down entries because nothing here records presses.
    Frame();
    EXPECT_EQ(journal, (Lines{"L.Init", "E.Init", "E.Begin", "E.Drag(1,0)"}));
}

// ---- Handler lookup ------------------------------------------------------------

TEST_F(PointerTest, PressBubblesToTheNearestLiveHandler) {
    struct Case {
        const char* name;
        bool childHandler;
        bool childHandlerEnabled;
        Lines expected;
    };
    const Case cases[] = {
        {"plain child image", false, false, {"parent.Down", "parent.Up", "parent.Click"}},
        {"child handles it", true, true, {"child.Down", "child.Up", "child.Click"}},
        {"disabled child handler", true, false, {"parent.Down", "parent.Up", "parent.Click"}},
    };
    Canvas& canvas = MakeCanvas("canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = Place("parent", canvas.GetSceneObject(), {0, 0}, {300, 300});
        parent->AddComponent<PressRecorder>(journal, "parent");
        SceneObject* child = Place("child", *parent, {50, 50}, {100, 100});
        SceneObject* icon = Place("icon", *child, {0, 0}, {100, 100});
        // Only the icon has a graphic, so the icon is what gets hit. The press then climbs from it
        // to the child and on to the parent until an enabled handler is found.
        icon->AddComponent<Image>();
        if (c.childHandler) child->AddComponent<PressRecorder>(journal, "child").SetEnabled(c.childHandlerEnabled);
        Tap(0, {100, 100});
        EXPECT_EQ(std::exchange(journal, {}), c.expected);
        // The next case builds its own parent at the same place, so this one has to be gone before
        // the next tap.
        Destroy(parent);
        Frame();
    }
}

// ---- Several pointers ----------------------------------------------------------

TEST_F(PointerTest, TwoTouchesAreSeparateGestures) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& left = MakeButton("left", canvas.GetSceneObject(), {0, 0});
    Button& right = MakeButton("right", canvas.GetSceneObject(), {500, 0});

    // Both presses arrive in one frame, yet each has to keep its own pressed object.
    Pointers().QueuePress(0, {100, 100});
    Pointers().QueuePress(1, {600, 100});
    Frame();
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    EXPECT_EQ(right.CurrentState(), ControlState::Pressed);
    Pointers().QueueMove(1, {605, 100});
    // Lifting the first finger must not end the second finger's press, even though that pointer
    // moves in the same frame.
    Pointers().QueueRelease(0, {100, 100});
    Frame();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    Pointers().QueueRelease(1, {605, 100});
    Frame();
    // Clicks come in the order of the releases: left went up a frame earlier.
    EXPECT_EQ(clicked, (Lines{"left", "right"}));

    // Released over the other button: neither was pressed and released on itself.
    Pointers().QueuePress(0, {100, 100});
    Pointers().QueuePress(1, {600, 100});
    // Both releases are over a button, but each over the one the other pointer pressed. The
    // clicked list stays as it was, and both buttons still have to leave their pressed state.
    Pointers().QueueRelease(0, {600, 100});
    Pointers().QueueRelease(1, {100, 100});
    Frame();
    EXPECT_EQ(clicked, (Lines{"left", "right"}));
    EXPECT_FALSE(left.IsPressed());
    EXPECT_FALSE(right.IsPressed());
}

TEST_F(PointerTest, QuickSecondTapOnTheSameObjectCountsUp) {
    Canvas& canvas = MakeCanvas("canvas");
    SceneObject* target = Place("target", canvas.GetSceneObject(), {0, 0}, {200, 200});
    target->AddComponent<Image>();
    auto& recorder = target->AddComponent<PressRecorder>(journal, "t");
    Tap(0, {50, 50});
    EXPECT_EQ(recorder.lastClickCount, 1);
    // The second tap is 10 px from the first and still counts as a repeat.
    Tap(0, {60, 50});
    EXPECT_EQ(recorder.lastClickCount, 2);
    // A pause of one second is long enough to end the series, so the next tap counts from 1 again.
    engine->StepFor(1.0);
    Tap(0, {60, 50});
    EXPECT_EQ(recorder.lastClickCount, 1);
}

// ---- Targets that go away mid-gesture ----------------------------------------------

TEST_F(PointerTest, TargetGoneMidGestureIsSkipped) {
    struct Case {
        const char* name;
        // Runs while the finger is down and a drag is under way, which is the moment the
        // dispatcher still remembers the piece.
        std::function<void(SceneObject&)> remove;
    };
    const Case cases[] = {
        {"destroyed", [](SceneObject& o) { Destroy(&o); }},
        {"deactivated", [](SceneObject& o) { o.SetActive(false); }},
        {"handlers disabled",
         [](SceneObject& o) {
             o.GetComponent<PressRecorder>()->SetEnabled(false);
             o.GetComponent<DragRecorder>()->SetEnabled(false);
         }},
    };
    Canvas& canvas = MakeCanvas("canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* piece = Place("piece", canvas.GetSceneObject(), {0, 0}, {200, 200});
        piece->AddComponent<Image>();
        piece->AddComponent<PressRecorder>(journal, "p");
        piece->AddComponent<DragRecorder>(journal, "p");
        // One case destroys the piece before the cleanup below, so the cleanup goes through this
        // handle and not through the raw pointer.
        const Handle<SceneObject> alive(piece);
        Pointers().QueuePress(0, {50, 50});
        // A move of 30 px is past the threshold, so there is a press and a drag to lose when the
        // piece goes away.
        Pointers().QueueMove(0, {80, 50});
        Frame();
        EXPECT_EQ(std::exchange(journal, {}), (Lines{"p.Down", "p.Init", "p.Begin", "p.Drag(30,0)"}));
        c.remove(*piece);
        Frame();
        Pointers().QueueMove(0, {90, 50});
        Pointers().QueueRelease(0, {90, 50});
        Frame();
        // The later move and release send nothing at all: no Drag, Up, Click or End reaches a
        // piece that is destroyed, inactive or has its handlers disabled.
        EXPECT_EQ(journal, Lines{});
        Destroy(alive.Get());
        Frame();
    }
}

TEST_F(PointerTest, ThrowingHandlerIsLoggedAndInputGoesOn) {
    struct Throwing : Component, ITapHandler {
        // Sits on the same object as the Button, so a single tap reaches both handlers.
        void OnTap(PointerEvent&) override { throw std::runtime_error("boom"); }
    };
    Canvas& canvas = MakeCanvas("canvas");
    Button& button = MakeButton("button", canvas.GetSceneObject(), {0, 0});
    button.GetSceneObject().AddComponent<Throwing>();
    Tap(0, {50, 50});
    // The entry names the handler method that threw and carries the exception's text. The
    // exception stays inside the dispatcher, or Tap would not have returned here.
    EXPECT_TRUE(Logged(LogLevel::Exception, "OnTap threw: boom"));
    // The other click handler on the object ran, and the next tap still works.
    Tap(0, {50, 50});
    EXPECT_EQ(clicked, (Lines{"button", "button"}));
}

// ---- Queries -------------------------------------------------------------------

TEST_F(PointerTest, PointerOverUiFollowsTouchesAndTheMouse) {
    Canvas& canvas = MakeCanvas("canvas");
    MakeButton("button", canvas.GetSceneObject(), {0, 0});
    EXPECT_FALSE(Pointers().IsPointerOverUi(0)) << "unseen pointer";

    Pointers().QueuePress(0, {50, 50});
    // This one lands on empty canvas: it is known to the dispatcher but has no graphic under it.
    Pointers().QueuePress(1, {700, 700});
    Frame();
    EXPECT_TRUE(Pointers().IsPointerOverUi(0));
    EXPECT_FALSE(Pointers().IsPointerOverUi(1));
    Pointers().QueueRelease(0, {50, 50});
    Frame();
    EXPECT_TRUE(Pointers().IsPointerOverUi(0)) << "still known in the frame of the release";
    // The touch is forgotten one frame after its release, so code that asks in the release frame
    // still gets the answer for that touch.
    Frame();
    EXPECT_FALSE(Pointers().IsPointerOverUi(0)) << "a lifted finger is over nothing";

    // Unlike a finger, the mouse counts as over the UI without being pressed, so a move is enough.
    Pointers().QueueMove(PointerDispatcher::kMousePointerId, {60, 60});
    Frame();
    EXPECT_TRUE(Pointers().IsPointerOverUi(PointerDispatcher::kMousePointerId)) << "the mouse hovers";
    Pointers().QueueMove(PointerDispatcher::kMousePointerId, {600, 600});
    Frame();
    EXPECT_FALSE(Pointers().IsPointerOverUi(PointerDispatcher::kMousePointerId));
}

TEST_F(PointerTest, OnlyTheLeftMouseButtonTaps) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& button = MakeButton("button", canvas.GetSceneObject(), {0, 0});
    // A press under this id leaves the button alone, although the same place tapped under
    // kMousePointerId clicks it.
    Pointers().QueuePress(-2, {50, 50});
    Frame();
    EXPECT_FALSE(button.IsPressed());
    Pointers().QueueRelease(-2, {50, 50});
    Frame();
    EXPECT_TRUE(clicked.empty());
    Tap(PointerDispatcher::kMousePointerId, {50, 50});
    EXPECT_EQ(clicked, (Lines{"button"}));
}

// ---- What the dispatcher keeps of the scene ------------------------------------------

// The dispatcher keeps its graphics and canvases in lists of its own; these cases change the
// scene between two taps in ways that reshuffle those lists.
TEST_F(PointerTest, GraphicsAndCanvasesChangedBetweenTapsAreSeenByTheNextTap) {
    struct Scene {
        Canvas* canvas;
        Canvas* spare;  // an empty canvas made first, so that its slot comes free
        Button* lower;
        Button* upper;   // on top of lower
        Button* beside;  // elsewhere, made before both
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        glm::vec2 tapAt;
        // The screen doubles just before the tap, so only the dispatcher's own refresh of the
        // canvases can put the buttons where the tap expects them.
        bool resizeBeforeTap;
        Lines clicked;
    };
    const Case cases[] = {
        {"a later image on top takes it",
         [](Scene& s) {
             ui_test::UiTest::Place("cover", s.canvas->GetSceneObject(), {0, 0}, {400, 400})->AddComponent<Image>();
         },
         {200, 200},
         false,
         {}},
        {"the upper image destroyed on its own",
         [](Scene& s) { Destroy(s.upper->GetSceneObject().GetComponent<Image>()); },
         {200, 200},
         false,
         {"lower"}},
        {"an image made earlier destroyed",
         [](Scene& s) { Destroy(&s.beside->GetSceneObject()); },
         {200, 200},
         false,
         {"upper"}},
        {"the upper object destroyed",
         [](Scene& s) { Destroy(&s.upper->GetSceneObject()); },
         {200, 200},
         false,
         {"lower"}},
        {"a button made after the first tap",
         [this](Scene& s) {
             MakeButton("late", s.canvas->GetSceneObject(), {700, 700}, {100, 100});
         },
         {750, 750},
         false,
         {"late"}},
        {"the first canvas gone, the other still follows a resize",
         [](Scene& s) { Destroy(&s.spare->GetSceneObject()); },
         {400, 400},
         true,
         {"upper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& spare = MakeCanvas("spare");
        const Handle<Canvas> spareLeft(&spare);
        Canvas& canvas = MakeCanvas("canvas");
        Button& beside = MakeButton("beside", canvas.GetSceneObject(), {600, 0});
        Button& lower = MakeButton("lower", canvas.GetSceneObject(), {100, 100});
        Button& upper = MakeButton("upper", canvas.GetSceneObject(), {100, 100});
        Scene scene{&canvas, &spare, &lower, &upper, &beside};
        Tap(0, {200, 200});
        EXPECT_EQ(std::exchange(clicked, {}), Lines{"upper"});

        c.change(scene);
        Frame();
        if (c.resizeBeforeTap) engine->SetScreenSize(2160, 3840);
        Tap(0, c.tapAt);
        EXPECT_EQ(std::exchange(clicked, {}), c.clicked);

        engine->SetScreenSize(1080, 1920);
        Destroy(&canvas.GetSceneObject());
        if (spareLeft) Destroy(&spareLeft->GetSceneObject());
        Frame();
    }
}

// Several graphics on one object are hit in the order of its components, whatever happened to
// the dispatcher's lists before.
TEST_F(PointerTest, GraphicsOnOneObjectAreListedInComponentOrder) {
    Canvas& canvas = MakeCanvas("canvas");
    // Made first and away from the tested point, so it holds the first slot without ever being hit
    // at {50, 50}.
    SceneObject* early = Place("early", canvas.GetSceneObject(), {600, 600}, {100, 100});
    Image& earlyImage = early->AddComponent<Image>();
    SceneObject* stack = Place("stack", canvas.GetSceneObject(), {0, 0}, {200, 200});
    Image& first = stack->AddComponent<Image>();
    Image& second = stack->AddComponent<Image>();
    Image& third = stack->AddComponent<Image>();
    Frame();
    EXPECT_EQ(Pointers().CastRayAll({50, 50}), (std::vector<Graphic*>{&first, &second, &third}));

    // The last graphic made takes the slot of the destroyed one, and may go next.
    Destroy(&earlyImage);
    Frame();
    EXPECT_EQ(Pointers().CastRayAll({50, 50}), (std::vector<Graphic*>{&first, &second, &third}));
    // Third now sits in the first slot. Removing it moves second there, ahead of first, and the
    // hits must again keep the component order.
    Destroy(&third);
    Frame();
    EXPECT_EQ(Pointers().CastRayAll({50, 50}), (std::vector<Graphic*>{&first, &second}));
    // Fourth joins at the end and then fills the slot that first leaves, so an addition and a
    // removal are taken up in the same frame.
    Image& fourth = stack->AddComponent<Image>();
    Destroy(&first);
    Frame();
    EXPECT_EQ(Pointers().CastRayAll({50, 50}), (std::vector<Graphic*>{&second, &fourth}));
}

// A graphic or canvas made outside any object joins the dispatcher but is never hit, and it may
// outlive the engine.
TEST(PointerDispatcherLifetime, AGraphicOutlivingItsEngineLeavesNothingBehind) {
    // Declared before the engine that uses it, so the folder is removed only after the engine has
    // gone.
    const testing_support::TempFolder dataDir;
    EngineOptions options;
    options.dataDir = dataDir.Path();
    options.quietLog = true;
    // Declared outside the engine's scope, so that these two are still alive when the engine is
    // destroyed.
    std::unique_ptr<Image> looseImage;
    std::unique_ptr<Canvas> looseCanvas;
    {
        Engine world(options);
        // Made directly and not through AddComponent, so neither belongs to a scene object.
        looseImage = std::make_unique<Image>();
        looseCanvas = std::make_unique<Canvas>();
        SceneObject* root = SceneObject::CreateUI("canvas");
        root->AddComponent<Canvas>();
        // Place is static, so it can be used here without the fixture, which this test avoids in
        // order to control the engine's lifetime itself.
        SceneObject* target = ui_test::UiTest::Place("target", *root, {0, 0}, {200, 200});
        Image& image = target->AddComponent<Image>();
        world.Step(1.0 / 60.0);
        world.Pointers().QueueMove(PointerDispatcher::kMousePointerId, {50, 50});
        world.Step(1.0 / 60.0);
        // The list holds the placed image alone, although the loose one was made earlier and is
        // still alive.
        EXPECT_EQ(world.Pointers().CastRayAll({50, 50}), (std::vector<Graphic*>{&image}));
        EXPECT_TRUE(world.Pointers().IsPointerOverUi(PointerDispatcher::kMousePointerId));
    }
    // These destructors run with no engine left to sign off from. Nothing is asserted after them;
    // the test passes if they finish without a crash.
    looseImage.reset();
    looseCanvas.reset();
}

}  // namespace
