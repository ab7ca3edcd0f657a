#pragma once

#include <functional>
#include <string>

#include "engine/core/Connection.h"
#include "engine/core/Handle.h"

namespace Veltrasko {

// ---- The events the popups publish (names in PopupManager::Events) ------------------------
// Each On... listens for `owner` (never called once the owner is destroyed, which may be null)
// until the returned connection goes; the handler gets exactly what the Publish... was given.

using PopupIdHandler = std::function<void(const std::string& popupId)>;

// POPUP_OPENED: a popup began to show; paramStr = its first id.
void PublishPopupOpened(const std::string& popupId);
[[nodiscard]] engine::Connection OnPopupOpened(const engine::Trackable* owner, PopupIdHandler handler);

// POPUP_CLOSED: a popup began to hide; paramStr = its first id.
void PublishPopupClosed(const std::string& popupId);
[[nodiscard]] engine::Connection OnPopupClosed(const engine::Trackable* owner, PopupIdHandler handler);

}  // namespace Veltrasko
