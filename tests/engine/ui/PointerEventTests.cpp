#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/services/ILog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "UiTestScene.h"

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
    GameObject& A() const { return a->GetGameObject(); }
    GameObject& B() const { return b->GetGameObject(); }
    // Moves the button to a root canvas of its own, at the same screen place.
    Canvas& OwnCanvas(Button& button, int sortingOrder) const {
        GameObject* root = GameObject::CreateUI(button.GetGameObject().name + "-canvas");
        Canvas& own = root->AddComponent<Canvas>();
        own.sortingOrder = sortingOrder;
        button.GetTransform().SetParent(&root->GetTransform(), false);
        return own;
    }
};

struct OverlapCase {
    const char* name;
    void (*arrange)(Overlap&);
    const char* clicked;  // "" when neither button clicks
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class OverlapTest : public ui_test::UiTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, TapGoesToTheTopmostTarget) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& a = MakeButton("A", canvas.GetGameObject(), {100, 100});
    Button& b = MakeButton("B", canvas.GetGameObject(), {100, 100});
    Overlap overlap{this, &canvas, &a, &b};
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
         GameObject* cameraObject = GameObject::Create("camera");
         Canvas& worldCanvas = o.OwnCanvas(*o.b, 10);
         worldCanvas.renderMode = RenderMode::ScreenSpaceCamera;
         worldCanvas.worldCamera = &cameraObject->AddComponent<Camera>();
     },
     "A"},
    {"CameraCanvasWithoutCameraCountsAsOverlay",
     [](Overlap& o) {
         Canvas& worldCanvas = o.OwnCanvas(*o.b, 10);
         worldCanvas.renderMode = RenderMode::ScreenSpaceCamera;
     },
     "B"},
    {"NestedOverridingCanvasSortsItsBranch",
     [](Overlap& o) {
         Canvas& nested = o.A().AddComponent<Canvas>();
         nested.overrideSorting = true;
         nested.sortingOrder = 1;
     },
     "A"},
    {"NestedCanvasWithoutOverrideIgnoresItsOrder",
     [](Overlap& o) { o.A().AddComponent<Canvas>().sortingOrder = 100; },
     "B"},
    {"RaycastTargetOffPassesThrough", [](Overlap& o) { o.B().GetComponent<Image>()->raycastTarget = false; }, "A"},
    {"NonBlockingGroupPassesThrough", [](Overlap& o) { o.B().AddComponent<CanvasGroup>().blocksRaycasts = false; }, "A"},
    {"NonInteractableTakesTheTapWithoutClicking", [](Overlap& o) { o.b->interactable = false; }, ""},
    {"NonInteractableGroupTakesTheTapWithoutClicking",
     [](Overlap& o) { o.B().AddComponent<CanvasGroup>().interactable = false; }, ""},
    {"InactiveObjectPassesThrough", [](Overlap& o) { o.B().SetActive(false); }, "A"},
    {"DisabledImagePassesThrough", [](Overlap& o) { o.B().GetComponent<Image>()->SetEnabled(false); }, "A"},
    {"DisabledCanvasPassesThrough", [](Overlap& o) { o.OwnCanvas(*o.b, 9).SetEnabled(false); }, "A"},
    {"ObjectBeingDestroyedPassesThrough", [](Overlap& o) { Destroy(&o.B()); }, "A"},
    {"LabelOnTopDoesNotBlock",
     [](Overlap& o) {
         GameObject* label = ui_test::UiTest::Place("label", o.canvas->GetGameObject(), {0, 0}, {1000, 1000});
         label->AddComponent<Text>().text = "Level 3";
     },
     "B"},
    {"PlainImageOnTopBlocks",
     [](Overlap& o) {
         GameObject* cover = ui_test::UiTest::Place("cover", o.canvas->GetGameObject(), {0, 0}, {1000, 1000});
         cover->AddComponent<Image>();
     },
     ""},
};

INSTANTIATE_TEST_SUITE_P(Pointer, OverlapTest, testing::ValuesIn(kOverlapCases),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// ---- Press, drag and release ---------------------------------------------------

struct GestureCase {
    const char* name;
    bool pressOnChild;            // a pressable child inside a draggable parent
    std::vector<glm::vec2> moves; // positions relative to the press
    glm::vec2 release;            // relative to the press
    Lines expected;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }

class GestureTest : public ui_test::UiTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, DeliversThePointerEventsInOrder) {
    const GestureCase& c = GetParam();
    Canvas& canvas = MakeCanvas("canvas");
    GameObject* list = Place("list", canvas.GetGameObject(), {100, 100}, {400, 400});
    list->AddComponent<Image>();
    list->AddComponent<DragRecorder>(journal, "D");
    if (c.pressOnChild) {
        GameObject* item = Place("item", *list, {0, 0}, {400, 400});
        item->AddComponent<Image>();
        item->AddComponent<PressRecorder>(journal, "P");
    } else {
        list->AddComponent<PressRecorder>(journal, "D");
    }
    const glm::vec2 press{200, 200};
    Events().QueuePointerDown(0, press);
    Frame();
    for (const glm::vec2& move : c.moves) {
        Events().QueuePointerMove(0, press + move);
        Frame();
    }
    Events().QueuePointerUp(0, press + c.release);
    Frame();
    EXPECT_EQ(journal, c.expected);
}

const GestureCase kGestureCases[] = {
    {"BelowThresholdIsATap", false, {{9, 0}}, {9, 0}, {"D.Down", "D.Init", "D.Up", "D.Click"}},
    {"ThresholdBeginsDragAndTheSameObjectStillClicks", false, {{0, 10}}, {0, 10},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(0,10)", "D.Up", "D.Click", "D.End"}},
    {"DragDeltasAreSinceTheLastEvent", false, {{4, 0}, {12, 0}, {12, 5}}, {12, 5},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(8,0)", "D.Drag(0,5)", "D.Up", "D.Click", "D.End"}},
    {"ReleasedOffTheObjectDoesNotClick", false, {{400, 0}}, {400, 0},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(400,0)", "D.Up", "D.End"}},
    {"ReleaseAtANewPlaceCountsAsAMove", false, {}, {20, 0},
     {"D.Down", "D.Init", "D.Begin", "D.Drag(20,0)", "D.Up", "D.Click", "D.End"}},
    {"TapOnChildOfDraggableClicksTheChild", true, {{3, 3}}, {3, 3}, {"P.Down", "D.Init", "P.Up", "P.Click"}},
    {"DragFromChildCancelsItsPress", true, {{0, -15}, {0, -20}}, {0, -20},
     {"P.Down", "D.Init", "D.Begin", "P.Up", "D.Drag(0,-15)", "D.Drag(0,-5)", "D.End"}},
};

INSTANTIATE_TEST_SUITE_P(Pointer, GestureTest, testing::ValuesIn(kGestureCases),
                         [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

class PointerTest : public ui_test::UiTest {};

TEST_F(PointerTest, ThresholdIsSettableAndAHandlerMaySkipIt) {
    struct Setter : DragRecorder {
        using DragRecorder::DragRecorder;
        void OnInitializePotentialDrag(PointerEventData& data) override {
            DragRecorder::OnInitializePotentialDrag(data);
            data.useDragThreshold = false;
        }
    };
    Canvas& canvas = MakeCanvas("canvas");
    GameObject* loose = Place("loose", canvas.GetGameObject(), {0, 0}, {100, 100});
    loose->AddComponent<Image>();
    loose->AddComponent<DragRecorder>(journal, "L");
    GameObject* eager = Place("eager", canvas.GetGameObject(), {500, 0}, {100, 100});
    eager->AddComponent<Image>();
    eager->AddComponent<Setter>(journal, "E");
    Events().pixelDragThreshold = 30;

    Events().QueuePointerDown(0, {50, 50});
    Events().QueuePointerMove(0, {70, 50});
    Events().QueuePointerDown(1, {550, 50});
    Events().QueuePointerMove(1, {551, 50});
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
        GameObject* parent = Place("parent", canvas.GetGameObject(), {0, 0}, {300, 300});
        parent->AddComponent<PressRecorder>(journal, "parent");
        GameObject* child = Place("child", *parent, {50, 50}, {100, 100});
        GameObject* icon = Place("icon", *child, {0, 0}, {100, 100});
        icon->AddComponent<Image>();
        if (c.childHandler) child->AddComponent<PressRecorder>(journal, "child").SetEnabled(c.childHandlerEnabled);
        Tap(0, {100, 100});
        EXPECT_EQ(std::exchange(journal, {}), c.expected);
        Destroy(parent);
        Frame();
    }
}

// ---- Several pointers ----------------------------------------------------------

TEST_F(PointerTest, TwoTouchesAreSeparateGestures) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& left = MakeButton("left", canvas.GetGameObject(), {0, 0});
    Button& right = MakeButton("right", canvas.GetGameObject(), {500, 0});

    Events().QueuePointerDown(0, {100, 100});
    Events().QueuePointerDown(1, {600, 100});
    Frame();
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    EXPECT_EQ(right.CurrentState(), SelectionState::Pressed);
    Events().QueuePointerMove(1, {605, 100});
    Events().QueuePointerUp(0, {100, 100});
    Frame();
    EXPECT_FALSE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    Events().QueuePointerUp(1, {605, 100});
    Frame();
    EXPECT_EQ(clicked, (Lines{"left", "right"}));

    // Released over the other button: neither was pressed and released on itself.
    Events().QueuePointerDown(0, {100, 100});
    Events().QueuePointerDown(1, {600, 100});
    Events().QueuePointerUp(0, {600, 100});
    Events().QueuePointerUp(1, {100, 100});
    Frame();
    EXPECT_EQ(clicked, (Lines{"left", "right"}));
    EXPECT_FALSE(left.IsPressed());
    EXPECT_FALSE(right.IsPressed());
}

TEST_F(PointerTest, QuickSecondTapOnTheSameObjectCountsUp) {
    Canvas& canvas = MakeCanvas("canvas");
    GameObject* target = Place("target", canvas.GetGameObject(), {0, 0}, {200, 200});
    target->AddComponent<Image>();
    auto& recorder = target->AddComponent<PressRecorder>(journal, "t");
    Tap(0, {50, 50});
    EXPECT_EQ(recorder.lastClickCount, 1);
    Tap(0, {60, 50});
    EXPECT_EQ(recorder.lastClickCount, 2);
    engine->StepFor(1.0);
    Tap(0, {60, 50});
    EXPECT_EQ(recorder.lastClickCount, 1);
}

// ---- Targets that go away mid-gesture ----------------------------------------------

TEST_F(PointerTest, TargetGoneMidGestureIsSkipped) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> remove;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& o) { Destroy(&o); }},
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
        {"handlers disabled",
         [](GameObject& o) {
             o.GetComponent<PressRecorder>()->SetEnabled(false);
             o.GetComponent<DragRecorder>()->SetEnabled(false);
         }},
    };
    Canvas& canvas = MakeCanvas("canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* piece = Place("piece", canvas.GetGameObject(), {0, 0}, {200, 200});
        piece->AddComponent<Image>();
        piece->AddComponent<PressRecorder>(journal, "p");
        piece->AddComponent<DragRecorder>(journal, "p");
        const Handle<GameObject> alive(piece);
        Events().QueuePointerDown(0, {50, 50});
        Events().QueuePointerMove(0, {80, 50});
        Frame();
        EXPECT_EQ(std::exchange(journal, {}), (Lines{"p.Down", "p.Init", "p.Begin", "p.Drag(30,0)"}));
        c.remove(*piece);
        Frame();
        Events().QueuePointerMove(0, {90, 50});
        Events().QueuePointerUp(0, {90, 50});
        Frame();
        EXPECT_EQ(journal, Lines{});
        Destroy(alive.Get());
        Frame();
    }
}

TEST_F(PointerTest, ThrowingHandlerIsLoggedAndInputGoesOn) {
    struct Throwing : Component, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    Canvas& canvas = MakeCanvas("canvas");
    Button& button = MakeButton("button", canvas.GetGameObject(), {0, 0});
    button.GetGameObject().AddComponent<Throwing>();
    Tap(0, {50, 50});
    EXPECT_TRUE(Logged(LogLevel::Exception, "OnPointerClick threw: boom"));
    // The other click handler on the object ran, and the next tap still works.
    Tap(0, {50, 50});
    EXPECT_EQ(clicked, (Lines{"button", "button"}));
}

// ---- Queries -------------------------------------------------------------------

TEST_F(PointerTest, PointerOverGameObjectFollowsTouchesAndTheMouse) {
    Canvas& canvas = MakeCanvas("canvas");
    MakeButton("button", canvas.GetGameObject(), {0, 0});
    EXPECT_FALSE(Events().IsPointerOverGameObject(0)) << "unseen pointer";

    Events().QueuePointerDown(0, {50, 50});
    Events().QueuePointerDown(1, {700, 700});
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject(0));
    EXPECT_FALSE(Events().IsPointerOverGameObject(1));
    Events().QueuePointerUp(0, {50, 50});
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject(0)) << "still known in the frame of the release";
    Frame();
    EXPECT_FALSE(Events().IsPointerOverGameObject(0)) << "a lifted finger is over nothing";

    Events().QueuePointerMove(EventSystem::kMousePointerId, {60, 60});
    Frame();
    EXPECT_TRUE(Events().IsPointerOverGameObject(EventSystem::kMousePointerId)) << "the mouse hovers";
    Events().QueuePointerMove(EventSystem::kMousePointerId, {600, 600});
    Frame();
    EXPECT_FALSE(Events().IsPointerOverGameObject(EventSystem::kMousePointerId));
}

TEST_F(PointerTest, OnlyTheLeftMouseButtonClicks) {
    Canvas& canvas = MakeCanvas("canvas");
    Button& button = MakeButton("button", canvas.GetGameObject(), {0, 0});
    Events().QueuePointerDown(-2, {50, 50});
    Frame();
    EXPECT_FALSE(button.IsPressed());
    Events().QueuePointerUp(-2, {50, 50});
    Frame();
    EXPECT_TRUE(clicked.empty());
    Tap(EventSystem::kMousePointerId, {50, 50});
    EXPECT_EQ(clicked, (Lines{"button"}));
}

}  // namespace
