#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Connection.h"
#include "engine/core/Objects.h"
#include "engine/core/UiTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "support/EngineTest.h"

namespace ui_test {

using Journal = std::vector<std::string>;

// Writes the press events it receives into a journal as "label.Down".
class PressRecorder : public engine::Component,
                      public engine::IPressHandler,
                      public engine::IReleaseHandler,
                      public engine::ITapHandler {
public:
    PressRecorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void OnPress(engine::PointerEvent&) override { journal.push_back(label + ".Down"); }
    void OnRelease(engine::PointerEvent&) override { journal.push_back(label + ".Up"); }
    void OnTap(engine::PointerEvent& data) override {
        journal.push_back(label + ".Click");
        lastClickCount = data.tapCount;
    }
    int lastClickCount = 0;

private:
    Journal& journal;
    std::string label;
};

// Writes the drag events it receives into a journal; drags carry their delta.
class DragRecorder : public engine::Component,
                     public engine::IPressBeforeDragHandler,
                     public engine::IDragStartHandler,
                     public engine::IDragHandler,
                     public engine::IDragEndHandler {
public:
    DragRecorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void OnPressBeforeDrag(engine::PointerEvent&) override { journal.push_back(label + ".Init"); }
    void OnDragStart(engine::PointerEvent&) override { journal.push_back(label + ".Begin"); }
    void OnDrag(engine::PointerEvent& data) override {
        journal.push_back(label + ".Drag(" + std::to_string(static_cast<int>(data.delta.x)) + "," +
                          std::to_string(static_cast<int>(data.delta.y)) + ")");
    }
    void OnDragEnd(engine::PointerEvent&) override { journal.push_back(label + ".End"); }

private:
    Journal& journal;
    std::string label;
};

// A 1080 x 1920 screen (scale factor 1) with helpers to place elements in
// screen pixels and to tap them.
class UiTest : public testing_support::EngineTest {
public:
    // An element whose lower-left corner sits `offset` from its parent's lower-left corner.
    static engine::SceneObject* Place(const std::string& name, engine::SceneObject& parent, glm::vec2 offset,
                                      glm::vec2 size) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name, &parent.GetTransform());
        engine::UiTransform* rect = object->GetUiTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(offset);
        rect->SetSizeDelta(size);
        return object;
    }

protected:
    engine::PointerDispatcher& Pointers() { return engine->Pointers(); }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(name);
        auto& canvas = object->AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An Image + Button counting its clicks into clicks[label].
    engine::Button& MakeButton(const std::string& label, engine::SceneObject& parent, glm::vec2 offset,
                               glm::vec2 size = {200, 200}) {
        engine::SceneObject* object = Place(label, parent, offset, size);
        object->AddComponent<engine::Image>();
        auto& button = object->AddComponent<engine::Button>();
        listening.Add(button.onClick.AddListener([this, label] { clicked.push_back(label); }));
        return button;
    }

    void Tap(int pointerId, glm::vec2 at) {
        Pointers().QueuePress(pointerId, at);
        Pointers().QueueRelease(pointerId, at);
        Frame();
    }

    std::vector<std::string> clicked;
    Journal journal;
    // The listeners the test hears through, kept for the whole test.
    engine::Connections listening;
};

}  // namespace ui_test
