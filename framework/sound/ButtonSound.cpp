#include "framework/sound/ButtonSound.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/Sounds.h"

namespace Veltrasko {

void ButtonSound::OnEnable() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("[ButtonSound] '" + GetSceneObject().name + "' has no Button to listen to.");
        return;
    }
    const engine::Handle<ButtonSound> self(this);
    connections.Add(button->onClick.AddListener([self] {
        if (self) self->OnClick();
    }));
}

void ButtonSound::OnDisable() { connections.DisconnectAll(); }

void ButtonSound::OnClick() {
    if (!soundId.empty()) Sounds::Play(soundId);
}

}  // namespace Veltrasko
