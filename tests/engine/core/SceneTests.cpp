#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "SceneMembership.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Made without arguments it has no journal and writes nothing, which is how the template tests use
// it.
class Marker : public Component {
public:
    Marker() = default;
    Marker(std::vector<std::string>* journal, std::string label) : journal(journal), label(std::move(label)) {}
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool awokeWithChild = false;
    void OnCreate() override {
        // Noted inside OnCreate to show when the hook ran: true means that the children were
        // already there.
        awokeWithChild = GetSceneObject().ChildCount() > 0;
        if (journal) journal->push_back(label + ".OnCreate");
    }
    void OnDestroy() override {
        if (journal) journal->push_back(label + ".OnDestroy");
    }
};

// Runs a callback from its OnDisable or its OnDestroy.
class HookAction : public Component {
public:
    // Each callback may stay empty. It is given the component itself, so it can reach the object
    // that is being taken down.
    std::function<void(HookAction&)> onDisable;
    std::function<void(HookAction&)> onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class SceneTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
    SceneObject* MakeMarked(const std::string& name, Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent);
        object->AddComponent<Marker>(&journal, name);
        return object;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    void ExpectEveryObjectInOneScene() {
        for (const std::string& fault : testing_support::SceneMembershipFaults(*engine)) ADD_FAILURE() << fault;
    }
};

TEST_F(SceneTest, LoadingASceneReplacesTheOldOneAtTheEndOfTheFrame) {
    engine->Scenes().Register("Second", [this] { MakeMarked("second"); });
    MakeMarked("first");
    // A true result means only that the load was accepted. The old scene stays active until Frame
    // runs.
    EXPECT_TRUE(engine->Scenes().LoadScene("Second"));
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Untitled");
    Frame();
    // The order matters: the old scene's objects are destroyed before the new builder makes its
    // own.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.OnCreate", "first.OnDestroy", "second.OnCreate"}));
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Second");
    ASSERT_EQ(engine->Scenes().GetActiveScene().RootCount(), 1);
    EXPECT_EQ(engine->Scenes().GetActiveScene().RootObjects()[0]->name, "second");
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurvive) {
    engine->Scenes().Register("Next", [] {});
    SceneObject* kept = MakeMarked("kept");
    SceneObject* child = SceneObject::Create("child", &kept->GetTransform());
    // Handles and not plain pointers, because after the load the test has to ask whether the
    // objects still exist.
    Handle<SceneObject> keptHandle = kept;
    Handle<SceneObject> childHandle = child;
    KeepAcrossScenes(child);  // keeps its whole root
    MakeMarked("dropped");
    engine->Scenes().LoadScene("Next");
    Frame();
    EXPECT_TRUE(keptHandle);
    EXPECT_TRUE(childHandle);
    EXPECT_EQ(keptHandle->GetScene()->Name(), "KeepAcrossScenes");
    EXPECT_EQ(journal, (std::vector<std::string>{"kept.OnCreate", "dropped.OnCreate", "dropped.OnDestroy"}));
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    engine->Scenes().Register("Main", [this] { MakeMarked("main"); });
    auto load = engine->Scenes().LoadSceneInBackground("Main");
    ASSERT_TRUE(load);
    // Holds the scene back. Ten frames later the progress rests at 0.9 and the empty journal shows
    // that the builder has not run; one frame after the flag is set again the load is complete.
    load->activateWhenLoaded = false;
    Frames(10);
    EXPECT_FALSE(load->IsDone());
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_TRUE(journal.empty());
    load->activateWhenLoaded = true;
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"main.OnCreate"}));
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Main");
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
    EXPECT_FALSE(engine->Scenes().LoadScene("Nowhere"));
    // The background form has no load to hand back, so it answers with null where LoadScene
    // answers false.
    EXPECT_EQ(engine->Scenes().LoadSceneInBackground("Nowhere"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, InstantiateCreatesTheFinishedTreeUnderItsParent) {
    const Template objectTemplate("Figure", [](SceneObject& root) {
        // The marker is added before the hat exists, yet must see a child in its OnCreate. That
        // holds only if Instantiate delays the hook until the factory has finished.
        auto& marker = root.AddComponent<Marker>();
        marker.label = "figure";
        SceneObject::Create("hat", &root.GetTransform());
        root.GetTransform().SetLocalPosition({0, 1, 0});
    });
    SceneObject* container = SceneObject::Create("container");
    container->GetTransform().SetPosition({10, 0, 0});
    Marker* first = Instantiate<Marker>(objectTemplate, &container->GetTransform());
    Marker* second = Instantiate<Marker>(objectTemplate, &container->GetTransform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->awokeWithChild);
    EXPECT_EQ(first->GetSceneObject().name, "Figure");
    EXPECT_EQ(container->ChildCount(), 2);
    // The factory's local position (0, 1, 0) counts from the container at (10, 0, 0), which gives
    // (10, 1, 0) in the world.
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(10, 1, 0));
    // A template without a factory produces nothing and returns null.
    EXPECT_EQ(Instantiate(Template{}, nullptr), nullptr);
}

TEST_F(SceneTest, InstantiateKeepsInactiveChildrenOfTheTemplateInactive) {
    const Template objectTemplate("WithAccessory", [](SceneObject& root) {
        SceneObject* accessory = SceneObject::Create("accessory", &root.GetTransform());
        accessory->AddComponent<Marker>().label = "accessory";
        // Switched off inside the factory. Waking the finished tree must respect that, and the
        // accessory can still be switched on later.
        accessory->SetActive(false);
    });
    SceneObject* root = Instantiate(objectTemplate);
    SceneObject* accessory = root->ChildObject(0);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_FALSE(accessory->ActiveInHierarchy());
    accessory->SetActive(true);
    EXPECT_TRUE(accessory->ActiveInHierarchy());
}

// ---- A scene whose builder throws -------------------------------------------

struct BuilderFault {
    const char* name;
    bool inBackground;
    // A function and not a stored exception, so a case can throw a value of any type.
    std::function<void()> raise;
    // Text the log must contain: the message of a standard exception, or a general phrase for a
    // thrown value that carries none.
    const char* logged;
    // Found by GoogleTest through the argument's type, so a failing case is shown by its name and
    // not as raw bytes.
    friend void PrintTo(const BuilderFault& fault, std::ostream* out) { *out << fault.name; }
};

class SceneBuilderFaultTest : public SceneTest, public testing::WithParamInterface<BuilderFault> {};

TEST_P(SceneBuilderFaultTest, IsLoggedAndLeavesAnEmptySceneThatStillWorks) {
    const BuilderFault& fault = GetParam();
    // Captures by reference, which holds because the builder runs inside a Frame call while this
    // test's locals still exist.
    engine->Scenes().Register("Broken", [&] {
        SceneObject* partial = MakeMarked("partial");
        MakeMarked("partial child", &partial->GetTransform());
        // Kept before the throw, so it has already left the failing scene and must survive the
        // clean-up.
        KeepAcrossScenes(MakeMarked("kept by the builder"));
        fault.raise();
    });
    engine->Scenes().Register("Fine", [this] { MakeMarked("fine"); });
    MakeMarked("old");
    if (fault.inBackground) {
        ASSERT_NE(engine->Scenes().LoadSceneInBackground("Broken"), nullptr);
    } else {
        ASSERT_TRUE(engine->Scenes().LoadScene("Broken"));
    }
    // The builder runs in here, and its exception must stop inside the engine.
    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(Logged(LogLevel::Exception, "Broken"));
    EXPECT_TRUE(Logged(LogLevel::Exception, fault.logged));
    Scene& active = engine->Scenes().GetActiveScene();
    // The broken scene still becomes the active one, under its own name and with no roots.
    EXPECT_EQ(active.Name(), "Broken");
    EXPECT_EQ(active.RootCount(), 0);
    // What the builder made before it failed goes, except what it kept.
    EXPECT_EQ(Count("old.OnDestroy"), 1);
    EXPECT_EQ(Count("partial.OnDestroy"), 1);
    EXPECT_EQ(Count("partial child.OnDestroy"), 1);
    EXPECT_EQ(Count("kept by the builder.OnDestroy"), 0);
    ExpectEveryObjectInOneScene();

    // A second frame shows that the failure left nothing behind to go wrong later. The steps after
    // it use the empty scene and then leave it by a normal load.
    EXPECT_NO_THROW(Frame());
    SceneObject* after = MakeMarked("after");
    EXPECT_EQ(after->GetScene(), &engine->Scenes().GetActiveScene());
    EXPECT_EQ(engine->Scenes().GetActiveScene().RootCount(), 1);
    ASSERT_TRUE(engine->Scenes().LoadScene("Fine"));
    Frame();
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Fine");
    EXPECT_EQ(Count("after.OnDestroy"), 1);
    EXPECT_EQ(Count("fine.OnCreate"), 1);
    ExpectEveryObjectInOneScene();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneBuilderFaultTest,
    testing::Values(BuilderFault{"StandardException", false, [] { throw std::runtime_error("level file missing"); },
                                 "level file missing"},
                    BuilderFault{"AnythingElse", false, [] { throw 42; }, "unknown exception"},
                    BuilderFault{"StandardExceptionInBackground", true,
                                 [] { throw std::runtime_error("level file missing"); }, "level file missing"},
                    BuilderFault{"AnythingElseInBackground", true, [] { throw 42; }, "unknown exception"}),
    [](const testing::TestParamInfo<BuilderFault>& info) { return std::string(info.param.name); });

// A failed build must still finish its load, or code waiting for IsDone would wait for ever.
TEST_F(SceneTest, ABackgroundLoadWhoseBuilderThrowsStillEnds) {
    engine->Scenes().Register("Broken", [] { throw std::runtime_error("no"); });
    auto load = engine->Scenes().LoadSceneInBackground("Broken");
    ASSERT_TRUE(load);
    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
}

// ---- Every object belongs to one scene ----------------------------------------

TEST_F(SceneTest, AnObjectMadeInOnDestroyDuringAnUnloadGoesWithTheOldScene) {
    engine->Scenes().Register("Next", [this] { MakeMarked("next"); });
    SceneObject* leaving = MakeMarked("leaving");
    // Runs while the old scene is being unloaded. What it makes must go in that same unload,
    // neither reaching the next scene nor staying outside both.
    leaving->AddComponent<HookAction>().onDestroy = [this](HookAction&) {
        SceneObject* spark = MakeMarked("spark");
        MakeMarked("spark child", &spark->GetTransform());
    };
    engine->Scenes().LoadScene("Next");
    Frame();
    EXPECT_EQ(Count("spark.OnCreate"), 1);
    EXPECT_EQ(Count("spark.OnDestroy"), 1);
    EXPECT_EQ(Count("spark child.OnDestroy"), 1);
    ASSERT_EQ(engine->Scenes().GetActiveScene().RootCount(), 1);
    EXPECT_EQ(engine->Scenes().GetActiveScene().RootObjects()[0]->name, "next");
    ExpectEveryObjectInOneScene();
    // One more frame shows that nothing from the old scene turns up late.
    Frame();
    ExpectEveryObjectInOneScene();
}

TEST_F(SceneTest, AChildDetachedFromAKeptRootAfterALoadStaysInTheKeptScene) {
    engine->Scenes().Register("Next", [] {});
    SceneObject* kept = MakeMarked("kept");
    SceneObject* child = MakeMarked("child", &kept->GetTransform());
    SceneObject* grandchild = MakeMarked("grandchild", &child->GetTransform());
    KeepAcrossScenes(kept);
    engine->Scenes().LoadScene("Next");
    Frame();
    // By now the active scene is the new Next, so the detached child has to follow the scene it
    // came from and not the active one.
    child->GetTransform().SetParent(nullptr);
    EXPECT_EQ(child->GetScene(), &engine->Scenes().PersistentScene());
    EXPECT_EQ(grandchild->GetScene(), &engine->Scenes().PersistentScene());
    // The kept object is root 0 of that scene, so the child becomes root 1.
    EXPECT_EQ(child->GetTransform().GetSiblingIndex(), 1);
    ExpectEveryObjectInOneScene();
    // A second load leaves it alone, like the rest of the kept scene; a shutdown takes it.
    engine->Scenes().LoadScene("Next");
    Frame();
    EXPECT_EQ(Count("child.OnDestroy"), 0);
    ExpectEveryObjectInOneScene();
    engine->Shutdown();
    EXPECT_EQ(Count("child.OnDestroy"), 1);
    EXPECT_EQ(Count("grandchild.OnDestroy"), 1);
    EXPECT_TRUE(engine->Objects().empty());
}

TEST_F(SceneTest, AChildMadeUnderADyingParentFromItsHooksDiesWithIt) {
    struct Case {
        const char* hook;
        bool byUnload;
    };
    for (const Case& c :
         {Case{"OnDisable", false}, Case{"OnDestroy", false}, Case{"OnDisable", true}, Case{"OnDestroy", true}}) {
        SCOPED_TRACE(std::string(c.hook) + (c.byUnload ? " during an unload" : " after Destroy"));
        journal.clear();
        engine->Scenes().Register("Next", [] {});
        SceneObject* parent = MakeMarked("parent");
        SceneObject* middle = MakeMarked("middle", &parent->GetTransform());
        auto& action = middle->AddComponent<HookAction>();
        // A fresh child, and an object from elsewhere moved in: both hang from the dying branch.
        SceneObject* bystander = MakeMarked("bystander");
        Handle<SceneObject> bystanderHandle = bystander;
        auto grow = [this, bystanderHandle](HookAction& self) {
            MakeMarked("late child", &self.GetTransform());
            if (bystanderHandle) bystanderHandle->GetTransform().SetParent(&self.GetTransform());
        };
        if (std::string(c.hook) == "OnDisable") {
            action.onDisable = grow;
        } else {
            action.onDestroy = grow;
        }
        if (c.byUnload) {
            engine->Scenes().LoadScene("Next");
        } else {
            Destroy(parent);
        }
        Frame();
        EXPECT_EQ(Count("late child.OnDestroy"), 0);  // never created: it was born inactive
        EXPECT_EQ(Count("bystander.OnDestroy"), 1);
        EXPECT_TRUE(engine->Objects().empty());
        ExpectEveryObjectInOneScene();
    }
}

TEST_F(SceneTest, LayersAreLookedUpByName) {
    EXPECT_EQ(Layers::IndexOf("Default"), 0);
    EXPECT_EQ(Layers::IndexOf("DefaultStickman"), -1);
    engine->Layers().Define(8, "DefaultStickman");
    engine->Layers().Define(9, "Stickman");
    EXPECT_EQ(Layers::IndexOf("DefaultStickman"), 8);
    // Index 9 gives 512 and Default, at index 0, gives 1, so the mask is 513. The unknown name
    // adds no bit.
    EXPECT_EQ(Layers::MaskOf({"Stickman", "Unknown", "Default"}), (1u << 9) | 1u);
    EXPECT_EQ(Layers::NameOf(9), "Stickman");
    // A mask has 32 bits, so 31 is the highest index that fits and 32 is refused.
    EXPECT_FALSE(engine->Layers().Define(32, "Out of range"));
}

}  // namespace
