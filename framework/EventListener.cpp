#include "framework/EventListener.h"

namespace Veltrasko {

EventListener::EventListener(Callback callback, std::optional<std::weak_ptr<char>> receiverLife)
    : callback(std::move(callback)), tracked(receiverLife.has_value()) {
    if (receiverLife) this->receiverLife = std::move(*receiverLife);
}

// An unset weak_ptr also reports expired, so without the tracked flag every plain receiver would
// count as gone.
bool EventListener::IsReceiverGone() const { return tracked && receiverLife.expired(); }

void EventListener::Invoke(const EventParam& eventParam) const {
    if (!callback || IsReceiverGone()) return;
    callback(eventParam);
}

}  // namespace Veltrasko
