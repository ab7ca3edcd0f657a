#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LayerRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Marker : public Component {
public:
    Marker() = default;
    Marker(std::vector<std::string>* journal, std::string label) : journal(journal), label(std::move(label)) {}
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool awokeWithChild = false;
    void OnCreate() override {
        awokeWithChild = GetSceneObject().ChildCount() > 0;
        if (journal) journal->push_back(label + ".OnCreate");
    }
    void OnDestroy() override {
        if (journal) journal->push_back(label + ".OnDestroy");
    }
};

class SceneTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
    SceneObject* MakeMarked(const std::string& name) {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<Marker>(&journal, name);
        return object;
    }
};

TEST_F(SceneTest, LoadingASceneReplacesTheOldOneAtTheEndOfTheFrame) {
    engine->Scenes().Register("Second", [this] { MakeMarked("second"); });
    MakeMarked("first");
    EXPECT_TRUE(engine->Scenes().LoadScene("Second"));
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Untitled");
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first.OnCreate", "first.OnDestroy", "second.OnCreate"}));
    EXPECT_EQ(engine->Scenes().GetActiveScene().Name(), "Second");
    ASSERT_EQ(engine->Scenes().GetActiveScene().RootCount(), 1);
    EXPECT_EQ(engine->Scenes().GetActiveScene().RootObjects()[0]->name, "second");
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurvive) {
    engine->Scenes().Register("Next", [] {});
    SceneObject* kept = MakeMarked("kept");
    SceneObject* child = SceneObject::Create("child", &kept->GetTransform());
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
    EXPECT_EQ(engine->Scenes().LoadSceneInBackground("Nowhere"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, "Nowhere"));
}

TEST_F(SceneTest, InstantiateCreatesTheFinishedTreeUnderItsParent) {
    const Template objectTemplate("Figure", [](SceneObject& root) {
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
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(10, 1, 0));
    EXPECT_EQ(Instantiate(Template{}, nullptr), nullptr);
}

TEST_F(SceneTest, InstantiateKeepsInactiveChildrenOfTheTemplateInactive) {
    const Template objectTemplate("WithAccessory", [](SceneObject& root) {
        SceneObject* accessory = SceneObject::Create("accessory", &root.GetTransform());
        accessory->AddComponent<Marker>().label = "accessory";
        accessory->SetActive(false);
    });
    SceneObject* root = Instantiate(objectTemplate);
    SceneObject* accessory = root->ChildObject(0);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_FALSE(accessory->ActiveInHierarchy());
    accessory->SetActive(true);
    EXPECT_TRUE(accessory->ActiveInHierarchy());
}

TEST_F(SceneTest, LayersAreLookedUpByName) {
    EXPECT_EQ(Layers::IndexOf("Default"), 0);
    EXPECT_EQ(Layers::IndexOf("DefaultStickman"), -1);
    engine->Layers().Define(8, "DefaultStickman");
    engine->Layers().Define(9, "Stickman");
    EXPECT_EQ(Layers::IndexOf("DefaultStickman"), 8);
    EXPECT_EQ(Layers::MaskOf({"Stickman", "Unknown", "Default"}), (1u << 9) | 1u);
    EXPECT_EQ(Layers::NameOf(9), "Stickman");
    EXPECT_FALSE(engine->Layers().Define(32, "Out of range"));
}

}  // namespace
