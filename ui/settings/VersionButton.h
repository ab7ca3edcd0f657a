#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrasko {

// Shows the application's version, "v" and the version, in the text among its children. It is a
// label: a button on its object is made not interactable, since a tap leads nowhere.
class VersionButton : public engine::Component {
public:
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Text> versionTxt;

    void OnStart() override;
};

}  // namespace Veltrasko
