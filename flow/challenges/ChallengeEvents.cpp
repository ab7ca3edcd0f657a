#include "flow/challenges/ChallengeEvents.h"

#include <string_view>
#include <utility>

#include "framework/EventManager.h"
#include "framework/GameConstants.h"

namespace Veltrasko {

namespace {

using Names = GameConstants::MENU_SYSTEM_EVENTS;

void Publish(std::string_view name, int32_t challengeIndex) {
    EventParam param;
    param.paramInt = challengeIndex;
    EventManager::TriggerEvent(name, param);
}

engine::Connection Listen(std::string_view name, const engine::Trackable* owner, ChallengeResultHandler handler) {
    if (!handler) return EventManager::Listen(name, EventListener());
    return EventManager::Listen(
        name, Listener(owner, [handler = std::move(handler)](const EventParam& param) { handler(param.paramInt); }));
}

}  // namespace

void PublishChallengeCompleted(int32_t challengeIndex) { Publish(Names::CHALLENGE_COMPLETED, challengeIndex); }

engine::Connection OnChallengeCompleted(const engine::Trackable* owner, ChallengeResultHandler handler) {
    return Listen(Names::CHALLENGE_COMPLETED, owner, std::move(handler));
}

void PublishChallengeFailed(int32_t challengeIndex) { Publish(Names::CHALLENGE_FAILED, challengeIndex); }

engine::Connection OnChallengeFailed(const engine::Trackable* owner, ChallengeResultHandler handler) {
    return Listen(Names::CHALLENGE_FAILED, owner, std::move(handler));
}

}  // namespace Veltrasko
