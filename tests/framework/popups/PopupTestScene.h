#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/UiTransform.h"
#include "engine/services/RecordingHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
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

        bus = &engine::SceneObject::Create("Events")->AddComponent<Veltrasko::EventManager>();
        bus->SetPublicationObserver([this](std::string_view name, const Veltrasko::EventParam& param) {
            published.push_back(std::string(name) + " " + param.paramStr.value_or("<none>"));
        });
        canvas = engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        manager = &engine::SceneObject::Create("Popups")->AddComponent<Veltrasko::PopupManager>();
    }

    template <class P = Veltrasko::Popup>
    P& MakePopup(const std::string& id, float duration = kDuration) {
        engine::SceneObject* object = engine::SceneObject::CreateUI(id, &canvas->GetTransform());
        Stretch(*object);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::CanvasGroup>();

        engine::SceneObject* container = engine::SceneObject::CreateUI(id + " container", &object->GetTransform());
        Stretch(*container);
        engine::SceneObject* close = engine::SceneObject::CreateUI(id + " close", &container->GetTransform());
        engine::UiTransform* rect = close->GetUiTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(kCloseButtonAt);
        rect->SetSizeDelta({120, 120});
        close->AddComponent<engine::Image>();
        close->AddComponent<engine::Button>();
        close->AddComponent<Veltrasko::PopupCloseButton>();

        P& popup = object->AddComponent<P>();
        popup.animDuration = duration;
        popup.animContainer = container->GetUiTransform();
        manager->Register(id, popup);
        return popup;
    }

    static void Stretch(engine::SceneObject& object) {
        engine::UiTransform* rect = object.GetUiTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    }

    static engine::UiTransform& Container(const Veltrasko::Popup& popup) { return *popup.animContainer; }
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
        engine->Pointers().QueuePress(0, at);
        engine->Pointers().QueueRelease(0, at);
        Frame();
    }

    std::vector<Veltrasko::Popup*> Stack() const {
        std::vector<Veltrasko::Popup*> open;
        for (const auto& popup : manager->activePopups) open.push_back(popup.Get());
        return open;
    }

    engine::RecordingHaptics* haptics = nullptr;
    Veltrasko::EventManager* bus = nullptr;
    engine::SceneObject* canvas = nullptr;
    Veltrasko::PopupManager* manager = nullptr;
    std::vector<std::string> published;
};

}  // namespace popup_test
