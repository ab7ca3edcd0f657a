#include "framework/popups/ExplanationPopup.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

namespace {

// Opened from a plain button there is no data at all, which must read as an empty text.
std::string FirstString(const PopupData& data) {
    if (data.empty()) return {};
    if (const auto* text = std::any_cast<std::string>(&data.front())) return *text;
    if (const auto* text = std::any_cast<const char*>(&data.front()); text && *text) return *text;
    return {};
}

}  // namespace

void ExplanationPopup::OnShowing(const PopupData& inData) {
    Popup::OnShowing(inData);
    engine::Text* widget = explanationText.Get();
    if (!widget) {
        engine::Log::Error("[ExplanationPopup] '" + GetSceneObject().name + "' has no explanation text.");
        return;
    }
    widget->text = FirstString(inData);
}

}  // namespace Veltrasko
