#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class LayoutSize;
class SceneObject;
class Text;
class UiTransform;
}  // namespace engine

namespace Veltrasko {

// One button of the home menu's bottom bar: the screen's icon, which rises and grows when the
// screen is selected, its name (shown only then) and a badge with a count.
class BottombarButton : public engine::Component {
public:
    static constexpr float kPopUpSeconds = 0.05f;
    static constexpr float kPopSettleSeconds = 0.25f;
    static constexpr float kPopSettleScale = 1.1f;
    static constexpr float kReleaseSeconds = 0.1f;

    // ---- Set in the template ----------------------------------------------------------------
    engine::Handle<engine::Image> bgColor;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> nameTxt;
    float slideYOffset = 100.0f;
    float slideScaleOffset = 1.4f;
    engine::Handle<engine::SceneObject> notificationContainer;
    engine::Handle<engine::Text> textNotificationCount;
    // Shown over the icon of a screen that is not built yet; may be empty.
    engine::Handle<engine::SceneObject> lockBadge;
    // The icon's tint on a locked screen.
    engine::Color lockedIconColor{0.62f, 0.66f, 0.72f, 1.0f};

    // ---- Taken at set-up ----------------------------------------------------------------------
    engine::Color defaultColor = engine::Color::White();
    engine::Handle<engine::LayoutSize> layoutElement;
    engine::Handle<engine::UiTransform> iconRect;
    bool active = false;
    std::string contentName;

    void Setup(const std::string& name, const std::string& contentIcon, bool locked = false);
    // Selects the button; nothing when it is selected already.
    void SetButtonActive(float minWidth, const engine::Color& selectedColor);
    void SetButtonDisable();
    // BOTTOMBAR_NOTIFICATION_COUNT: the badge of this button's screen.
    void BottombarNotificationCount(const std::string& screen, int count);
    bool IsLocked() const { return locked; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool locked = false;
    engine::Connections listening;
};

}  // namespace Veltrasko
