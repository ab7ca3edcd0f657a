#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace tween_tests {

// Runs an action once, from its OnUpdate, so that tests can make tweens "during frame N".
class Driver : public engine::Component {
public:
    std::function<void()> action;
    void OnUpdate() override {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

// A fresh engine with one object at the origin; frames are 1/60 s.
class TweenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = engine::SceneObject::Create("mover");
    }

    engine::Transform& Mover() { return object->GetTransform(); }
    float X() { return Mover().Position().x; }
    int64_t FrameNumber() { return engine::Time::FrameCount(); }

    engine::SceneObject* object = nullptr;
};

}  // namespace tween_tests
