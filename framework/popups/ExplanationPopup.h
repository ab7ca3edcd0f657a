#pragma once

#include "engine/core/Handle.h"
#include "framework/popups/Popup.h"

namespace engine {
class Text;
}

namespace Veltrasko {

// A popup that shows one line of explanation handed to it when it opens.
class ExplanationPopup : public Popup {
public:
    // ---- Settings ------------------------------------------------------------
    engine::Handle<engine::Text> explanationText;

    // ---- Hooks ---------------------------------------------------------------
    // Writes the first datum (a std::string or a C string) into explanationText; no data or
    // another kind of datum writes "". Without a text widget an error is logged.
    void OnShowing(const PopupData& inData) override;
};

}  // namespace Veltrasko
