#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Objects.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "support/EngineTest.h"

namespace ui_test {

using Journal = std::vector<std::string>;

// Writes the press events it receives into a journal as "label.Down".
class PressRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    PressRecorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void OnPointerDown(engine::PointerEventData&) override { journal.push_back(label + ".Down"); }
    void OnPointerUp(engine::PointerEventData&) override { journal.push_back(label + ".Up"); }
    void OnPointerClick(engine::PointerEventData& data) override {
        journal.push_back(label + ".Click");
        lastClickCount = data.clickCount;
    }
    int lastClickCount = 0;

private:
    Journal& journal;
    std::string label;
};

// Writes the drag events it receives into a journal; drags carry their delta.
class DragRecorder : public engine::Component,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    DragRecorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
    void OnInitializePotentialDrag(engine::PointerEventData&) override { journal.push_back(label + ".Init"); }
    void OnBeginDrag(engine::PointerEventData&) override { journal.push_back(label + ".Begin"); }
    void OnDrag(engine::PointerEventData& data) override {
        journal.push_back(label + ".Drag(" + std::to_string(static_cast<int>(data.delta.x)) + "," +
                          std::to_string(static_cast<int>(data.delta.y)) + ")");
    }
    void OnEndDrag(engine::PointerEventData&) override { journal.push_back(label + ".End"); }

private:
    Journal& journal;
    std::string label;
};

// A 1080 x 1920 screen (scale factor 1) with helpers to place elements in
// screen pixels and to tap them.
class UiTest : public testing_support::EngineTest {
public:
    // An element whose lower-left corner sits `offset` from its parent's lower-left corner.
    static engine::GameObject* Place(const std::string& name, engine::GameObject& parent, glm::vec2 offset,
                                     glm::vec2 size) {
        engine::GameObject* object = engine::GameObject::CreateUI(name, &parent.GetTransform());
        engine::RectTransform* rect = object->GetRectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(offset);
        rect->SetSizeDelta(size);
        return object;
    }

protected:
    engine::EventSystem& Events() { return engine->Events(); }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* object = engine::GameObject::CreateUI(name);
        auto& canvas = object->AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // An Image + Button counting its clicks into clicks[label].
    engine::Button& MakeButton(const std::string& label, engine::GameObject& parent, glm::vec2 offset,
                               glm::vec2 size = {200, 200}) {
        engine::GameObject* object = Place(label, parent, offset, size);
        object->AddComponent<engine::Image>();
        auto& button = object->AddComponent<engine::Button>();
        button.onClick.AddListener([this, label] { clicked.push_back(label); });
        return button;
    }

    void Tap(int pointerId, glm::vec2 at) {
        Events().QueuePointerDown(pointerId, at);
        Events().QueuePointerUp(pointerId, at);
        Frame();
    }

    std::vector<std::string> clicked;
    Journal journal;
};

}  // namespace ui_test
