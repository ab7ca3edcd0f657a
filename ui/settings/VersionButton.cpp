#include "ui/settings/VersionButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Version.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Veltrasko {

void VersionButton::OnStart() {
    btn = GetSceneObject().GetComponent<engine::Button>();
    if (btn) btn->interactable = false;
    versionTxt = GetSceneObject().GetComponentInChildren<engine::Text>();
    if (!versionTxt) {
        engine::Log::Error("[VersionButton] '" + GetSceneObject().name + "' has no text for the version.");
        return;
    }
    versionTxt->text = "v" + std::string(engine::ApplicationVersion());
}

}  // namespace Veltrasko
