#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/SingletonComponent.h"
#include "framework/popups/Popup.h"

namespace Veltrasko {

// The scene's popups under string ids: opens and closes them by id, keeps the open ones in a
// stack and publishes POPUP_OPENED / POPUP_CLOSED (paramStr = the popup's first id). Several
// may be open at once; a show request opens its popup at once or is ignored, never queued.
class PopupManager : public SingletonComponent<PopupManager> {
public:
    struct PopupInfo {
        std::string popupId;
        engine::Handle<Popup> popup;
    };
    struct Events {
        static constexpr std::string_view POPUP_OPENED = "POPUP_OPENED";
        static constexpr std::string_view POPUP_CLOSED = "POPUP_CLOSED";
    };

    // ---- Registry ------------------------------------------------------------
    // Scene order; ids compared exactly, the first match wins.
    std::vector<PopupInfo> popupInfos;
    // Appends an entry; once the manager's OnCreate ran a popup new to the registry is initialised here.
    void Register(const std::string& popupId, Popup& popup);

    // ---- Open popups ---------------------------------------------------------
    // In opening order; the last one is on top.
    std::vector<engine::Handle<Popup>> activePopups;

    // ---- Opening and closing -------------------------------------------------
    // Unknown id: an error. A popup that is not Hidden: nothing. Otherwise it begins to show with
    // the callback, goes on the stack, POPUP_OPENED is published and then its show hook runs.
    void Show(const std::string& popupId);
    void Show(const std::string& popupId, const PopupData& inData);
    void Show(const std::string& popupId, const PopupData& inData, Popup::PopupClosed popupClosed);
    // Hides the id's popup; an unknown id does nothing.
    void Hide(const std::string& popupId, bool cancelled);
    // Hides the top popup as cancelled; false when none is open.
    bool CloseActivePopup();
    // The back action: with a popup open, closes the top one if it allows it and returns true
    // (the modal used the action up); false when none is open.
    bool HandleBack();

    // ---- Reports from popups -------------------------------------------------
    // Takes the popup off the stack (nearest the top) and publishes POPUP_CLOSED, also when it
    // was not on the stack.
    void OnPopupHiding(Popup& popup);

    // ---- Lifecycle -----------------------------------------------------------
    // Registers the manager, then initialises every registered popup in registry order.
    void OnCreate() override;

private:
    friend class Popup;

    // Removes the popup's entry nearest the top, if there is one.
    void TakeOffStack(Popup& popup);
    // The first entry with the id, or null when there is none.
    const PopupInfo* Find(const std::string& popupId) const;
    // The id of the first entry holding the popup, or "" when it is not registered.
    std::string FirstIdOf(const Popup& popup) const;
    // Drops stack entries whose popup was destroyed.
    void PruneActive();
    bool created = false;  // OnCreate ran: popups registered from now on are initialised at once
};

}  // namespace Veltrasko
