#include "ui/menu/TopBarPresence.h"

#include <algorithm>

#include "flow/wallet/CoinManager.h"
#include "framework/popups/PopupManager.h"

namespace Veltrasko {

bool TopBarPresence::ShouldShow() const {
    if (menu && menu->ActiveInHierarchy()) return true;
    if (CoinManager::Exists() && CoinManager::Instance()->CoinsInFlight() > 0) return true;
    if (!PopupManager::Exists()) return false;
    const PopupManager& popups = *PopupManager::Instance();
    for (const auto& open : popups.activePopups) {
        if (!open) continue;
        for (const auto& info : popups.popupInfos) {
            if (info.popup.Get() != open.Get()) continue;
            if (std::find(popupIds.begin(), popupIds.end(), info.popupId) != popupIds.end()) return true;
        }
    }
    return false;
}

void TopBarPresence::OnUpdate() {
    if (!bar) return;
    const bool show = ShouldShow();
    if (bar->ActiveSelf() != show) bar->SetActive(show);
}

}  // namespace Veltrasko
