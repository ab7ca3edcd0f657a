#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Veltrasko {

class FeedbackPopup;
class LevelCompletedPopup;
class LevelFailedPopup;
class LevelQuitPopup;
class Popup;

// The popups around a level's end as an editor would author them: a dimmed screen with a rounded
// card that pops in, a coloured ribbon with the title, big captions and buttons that press. Each
// builder makes its popup under `canvas` (a full-screen canvas of the caller's) and returns it
// for the caller to register with the PopupManager: "level_completed", "level_failed",
// "level_quit", "feedback".
class ResultPopupTemplates {
public:
    ResultPopupTemplates() = delete;

    static constexpr float kCardWidth = 900.0f;
    static constexpr float kButtonWidth = 620.0f;
    static constexpr float kButtonHeight = 168.0f;
    static constexpr float kAnimDuration = 0.3f;

    static LevelCompletedPopup& MakeLevelCompleted(engine::Transform& canvas);
    static LevelFailedPopup& MakeLevelFailed(engine::Transform& canvas);
    static LevelQuitPopup& MakeLevelQuit(engine::Transform& canvas);
    static FeedbackPopup& MakeFeedback(engine::Transform& canvas);

    // ---- The look every popup card shares (the settings popup too) -----------------
    // A full-screen object under `canvas` with the shade that takes the taps meant for what is
    // behind it, and a card of `cardHeight` centred on it with a ribbon carrying `title`.
    struct Frame {
        engine::SceneObject* popup = nullptr;
        engine::SceneObject* card = nullptr;
        engine::Text* title = nullptr;
    };
    static Frame MakeFrame(engine::Transform& canvas, const std::string& name, float cardHeight,
                           const std::string& title, const engine::Color& ribbon);
    // A popup's scale-in: a quick pop with a little overshoot.
    static void PopIn(Popup& popup, engine::SceneObject& card);
    // A button of `size` with its lower edge `bottom` above the card's, centred, captioned in the
    // button type size.
    static engine::Button& CardButton(engine::SceneObject& card, const std::string& name, const std::string& caption,
                                      float bottom, const engine::Color& color, std::function<void()> onClick = {},
                                      glm::vec2 size = {kButtonWidth, kButtonHeight});
    // The caption a UiBuilder button carries.
    static engine::Text* CaptionOf(engine::Button& button);
};

}  // namespace Veltrasko
