#include "flow/tutorial/TutorialEvents.h"

#include <utility>

#include "framework/EventManager.h"
#include "puzzle/tutorial/TutorialManager.h"

namespace Veltrasko {

void PublishTutorialCompleted(const std::string& step) {
    EventParam param;
    if (!step.empty()) param.paramStr = step;
    EventManager::TriggerEvent(TutorialManager::Events::TUTORIAL_COMPLETED, param);
}

engine::Connection OnTutorialCompleted(const engine::Trackable* owner, TutorialCompletedHandler handler) {
    if (!handler) return EventManager::Listen(TutorialManager::Events::TUTORIAL_COMPLETED, EventListener());
    return EventManager::Listen(TutorialManager::Events::TUTORIAL_COMPLETED,
                                Listener(owner, [handler = std::move(handler)](const EventParam& param) {
                                    handler(param.paramStr.value_or(std::string()));
                                }));
}

}  // namespace Veltrasko
