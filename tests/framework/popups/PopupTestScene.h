#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/EventManager.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupCloseButton.h"
#include "framework/popups/PopupManager.h"
#include "support/EngineTest.h"

namespace popup_test {

// Every popup here fades and scales over 15 frames of 1/60 s.
constexpr float kDuration = 0.25f;
constexpr int kAnimFrames = 15;
// Where every popup's close button sits, so that popups stacked on each other share the spot.
constexpr glm::vec2 kCloseButtonAt{200, 200};

// A full-screen canvas with the event bus, the popup manager (awake, so popups registered here
// are initialised at once) and recording haptics. Popups are a full-screen panel that blocks
// pointers, a canvas group, a child container that scales in and a close button in it.
class PopupTestScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recording = std::make_unique<engine::RecordingHaptics>();
        haptics = recording.get();
        engine->SetHaptics(std::move(recording));

        bus = &engine::GameObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        bus->SetPublicationObserver([this](std::string_view name, const Veltrasko::EventParam& param) {
            published.push_back(std::string(name) + " " + param.paramStr.value_or("<none>"));
        });
        canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        manager = &engine::GameObject::Create("Popups")->AddComponent<Veltrasko::PopupManager>();
    }

    template <class P = Veltrasko::Popup>
    P& MakePopup(const std::string& id, float duration = kDuration) {
        engine::GameObject* object = engine::GameObject::CreateUI(id, &canvas->GetTransform());
        Stretch(*object);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::CanvasGroup>();

        engine::GameObject* container = engine::GameObject::CreateUI(id + " container", &object->GetTransform());
        Stretch(*container);
        engine::GameObject* close = engine::GameObject::CreateUI(id + " close", &container->GetTransform());
        engine::RectTransform* rect = close->GetRectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(kCloseButtonAt);
        rect->SetSizeDelta({120, 120});
        close->AddComponent<engine::Image>();
        close->AddComponent<engine::Button>();
        close->AddComponent<Veltrasko::PopupCloseButton>();

        P& popup = object->AddComponent<P>();
        popup.animDuration = duration;
        popup.animContainer = container->GetRectTransform();
        manager->Register(id, popup);
        return popup;
    }

    static void Stretch(engine::GameObject& object) {
        engine::RectTransform* rect = object.GetRectTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }

    static engine::RectTransform& Container(const Veltrasko::Popup& popup) { return *popup.animContainer; }
    static float Alpha(Veltrasko::Popup& popup) { return popup.CG().alpha; }

    // Frames stepped until the popup's state changes; -1 when it has not after `limit` frames.
    int FramesUntilStateChanges(const Veltrasko::Popup& popup, int limit = 300) {
        const Veltrasko::Popup::State before = popup.state;
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (popup.state != before) return frame;
        }
        return -1;
    }

    // Shows the popup through the manager and lets its show finish.
    void Open(const std::string& id) {
        manager->Show(id);
        Frames(kAnimFrames);
    }

    // A press and release in the same spot, delivered in the next frame.
    void Tap(glm::vec2 at) {
        engine->Events().QueuePointerDown(0, at);
        engine->Events().QueuePointerUp(0, at);
        Frame();
    }

    std::vector<Veltrasko::Popup*> Stack() const {
        std::vector<Veltrasko::Popup*> open;
        for (const auto& popup : manager->activePopups) open.push_back(popup.Get());
        return open;
    }

    engine::RecordingHaptics* haptics = nullptr;
    Veltrasko::EventManager* bus = nullptr;
    engine::GameObject* canvas = nullptr;
    Veltrasko::PopupManager* manager = nullptr;
    std::vector<std::string> published;
};

}  // namespace popup_test
