#include "framework/popups/PopupManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "framework/popups/PopupEvents.h"

namespace Veltrasko {

// ---- Registry -------------------------------------------------------------------

void PopupManager::Register(const std::string& popupId, Popup& popup) {
    // A popup already registered under another id may be open; initialising it again would
    // hide it behind the stack's back.
    const bool known =
        std::any_of(popupInfos.begin(), popupInfos.end(), [&](const PopupInfo& info) { return info.popup == &popup; });
    popupInfos.push_back(PopupInfo{popupId, engine::Handle<Popup>(&popup)});
    if (created && !known) popup.Initialize();
}

const PopupManager::PopupInfo* PopupManager::Find(const std::string& popupId) const {
    for (const PopupInfo& info : popupInfos) {
        if (info.popupId == popupId) return &info;
    }
    return nullptr;
}

// Gives events one stable name per popup: registered as "a" and then "b", a popup opened through
// "b" is still announced as "a".
std::string PopupManager::FirstIdOf(const Popup& popup) const {
    for (const PopupInfo& info : popupInfos) {
        if (info.popup == &popup) return info.popupId;
    }
    return {};
}

// ---- Opening and closing --------------------------------------------------------

void PopupManager::Show(const std::string& popupId) { Show(popupId, PopupData(), Popup::PopupClosed()); }

void PopupManager::Show(const std::string& popupId, const PopupData& inData) {
    Show(popupId, inData, Popup::PopupClosed());
}

void PopupManager::Show(const std::string& popupId, const PopupData& inData, Popup::PopupClosed popupClosed) {
    const PopupInfo* info = Find(popupId);
    Popup* popup = info ? info->popup.Get() : nullptr;
    if (!popup) {
        engine::Log::Error("[PopupController] Popup with id " + popupId + " does not exist");
        return;
    }
    if (!popup->BeginShow(std::move(popupClosed))) return;
    PruneActive();
    activePopups.emplace_back(popup);
    // Announced before its show hook runs, so that a hook which closes its own popup is heard
    // as closing a popup that opened; the popup is on the stack for the hook.
    const engine::Handle<Popup> shown(popup);
    PublishPopupOpened(FirstIdOf(*popup));
    if (shown) shown->RunShowingHook(inData);
}

void PopupManager::Hide(const std::string& popupId, bool cancelled) {
    const PopupInfo* info = Find(popupId);
    if (Popup* popup = info ? info->popup.Get() : nullptr) popup->Hide(cancelled);
}

bool PopupManager::CloseActivePopup() {
    PruneActive();
    if (activePopups.empty()) return false;
    activePopups.back()->Hide(true);
    return true;
}

bool PopupManager::HandleBack() {
    PruneActive();
    if (activePopups.empty()) return false;
    // Refers to the popup itself, not to its stack entry, so it stays valid when Hide leads to
    // that entry being erased.
    Popup& top = *activePopups.back();
    if (top.closeOnBack) top.Hide(true);
    return true;
}

// Relies on the handle of a destroyed popup comparing equal to an empty handle.
void PopupManager::PruneActive() { std::erase(activePopups, engine::Handle<Popup>()); }

// ---- Reports from popups --------------------------------------------------------

void PopupManager::TakeOffStack(Popup& popup) {
    const auto top = std::find(activePopups.rbegin(), activePopups.rend(), engine::Handle<Popup>(&popup));
    // A reverse iterator's base() is one element further on, so it is advanced first. With the
    // stack A, B, C and popup B, top.base() points at C and std::next(top).base() at B.
    if (top != activePopups.rend()) activePopups.erase(std::next(top).base());
}

void PopupManager::OnPopupHiding(Popup& popup) {
    TakeOffStack(popup);
    PublishPopupClosed(FirstIdOf(popup));
}

// ---- Lifecycle ------------------------------------------------------------------

void PopupManager::OnCreate() {
    SingletonComponent<PopupManager>::OnCreate();
    created = true;
    // A popup listed under several ids is initialised once.
    std::vector<const Popup*> done;
    for (size_t i = 0; i < popupInfos.size(); ++i) {
        Popup* popup = popupInfos[i].popup.Get();
        if (!popup || std::find(done.begin(), done.end(), popup) != done.end()) continue;
        done.push_back(popup);
        popup->Initialize();
    }
}

}  // namespace Veltrasko
