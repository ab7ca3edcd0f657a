#include "ui/leaderboard/LeaderboardController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/UiTransform.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IResources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "flow/wallet/GameManager.h"
#include "ui/leaderboard/LeaderboardUser.h"
#include "ui/menu/MenuEvents.h"

namespace Veltrasko {

namespace {

constexpr const char* kTag = "[LeaderboardController] ";
// The rank a board starts from when no GameManager keeps one.
constexpr int32_t kRankWithoutGameManager = 2000;

// Takes a row out of the layout at once (it is gone for good at the end of the frame).
void DestroyNow(engine::SceneObject& object) {
    object.SetActive(false);
    engine::Destroy(&object);
}

LeaderboardUser* MakeRow(const engine::Template& from, engine::Transform& parent) {
    if (!from.IsValid()) return nullptr;
    engine::SceneObject* object = engine::Instantiate(from, &parent);
    LeaderboardUser* row = object ? object->GetComponent<LeaderboardUser>() : nullptr;
    if (object && !row) {
        engine::Log::Error(std::string(kTag) + "The row template has no LeaderboardUser");
        DestroyNow(*object);
    }
    return row;
}

bool Chance(float probability) { return engine::Random::Value() <= probability; }

}  // namespace

// ---- Lifecycle ----------------------------------------------------------------------------------

void LeaderboardController::OnEnable() {
    listening.Add(OnLeaderboardAnimation(this, [this] { LeaderboardAnimation(); }));
    if (scrollbarFixPending) {
        scrollbarFixPending = false;
        StartRoutine(ScrollbarFix());
    }
}

void LeaderboardController::OnDisable() {
    listening.DisconnectAll();
    // Routines stop here; a rise cut short lands at once, so the list never loses the player's row.
    if (rising && !IsDestroyRequested() && !GetSceneObject().IsDestroyRequested()) FinishRise();
    rising = false;
}

// ---- Rank -----------------------------------------------------------------------------------------

int32_t LeaderboardController::StoredRank() const {
    if (const GameManager* game = GameManager::Instance()) return game->LeaderboardOrderNumber();
    engine::Log::Warning(std::string(kTag) + "No GameManager keeps the player's rank; starting from " +
                         std::to_string(kRankWithoutGameManager));
    return kRankWithoutGameManager;
}

void LeaderboardController::StoreRank(int32_t rank) {
    if (GameManager* game = GameManager::Instance()) game->SetLeaderboardOrderNumber(rank);
}

int32_t LeaderboardController::RankAt(int32_t position) const {
    if (position < 0 || position >= static_cast<int32_t>(fakeUsers.size())) return 0;
    const LeaderboardUser* row = fakeUsers[static_cast<std::size_t>(position)].Get();
    return row ? row->order : 0;
}

// ---- Names ------------------------------------------------------------------------------------------

void LeaderboardController::LoadNamesFromData() {
    names.clear();
    const std::optional<std::string> text = engine::Engine::Current().Resources().LoadText(txtFileNames);
    if (!text) {
        engine::Log::Error(std::string(kTag) + "Cannot read " + txtFileNames + "; the other players are called \"" +
                           kFallbackName + "\"");
        return;
    }
    LeaderboardNames read = LeaderboardNames::Parse(*text, txtFileNames);
    for (const std::string& fault : read.faults) engine::Log::Error(std::string(kTag) + fault);
    names = std::move(read.names);
}

// ---- Rows -----------------------------------------------------------------------------------------

void LeaderboardController::RandomRow(LeaderboardUser& row, int32_t level, int32_t rank) {
    const std::string flag =
        flags.empty() ? std::string()
                      : flags[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(flags.size())))];
    const std::string name =
        names.empty() ? std::string(kFallbackName)
                      : names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    row.SetUser(level, rank, flag, name);
}

void LeaderboardController::DrawTopRows() {
    for (std::size_t k = 0; k < usersTop.size(); ++k) {
        if (LeaderboardUser* top = usersTop[k].Get()) {
            RandomRow(*top, std::max(highLevel - static_cast<int32_t>(k), 1), static_cast<int32_t>(k) + 1);
        }
    }
}

void LeaderboardController::RefreshTopRows() {
    for (std::size_t k = 0; k < usersTop.size(); ++k) {
        LeaderboardUser* top = usersTop[k].Get();
        if (!top) continue;
        const int32_t rank = static_cast<int32_t>(k) + 1;
        bool inList = userInfo && userInfo->order == rank;
        for (const auto& row : fakeUsers) inList = inList || (row && row->order == rank);
        top->GetSceneObject().SetActive(!inList);
    }
}

void LeaderboardController::ClearBoard() {
    if (rising || !landed) FinishRise();
    for (const auto& row : fakeUsers) {
        if (row) DestroyNow(row->GetSceneObject());
    }
    if (userInfo) DestroyNow(userInfo->GetSceneObject());
    fakeUsers.clear();
    userInfo = nullptr;
    selectedFakeUser = nullptr;
    userIndex = -1;
    canPlayAnimation = false;
}

void LeaderboardController::CreateBoard(int32_t level, int32_t userCount) {
    if (userCount < 2) {
        engine::Log::Warning(std::string(kTag) + "A board of " + std::to_string(userCount) +
                             " rows has no place for the player; it needs at least two");
        return;
    }
    if (!content || !userFake.IsValid() || !userMe.IsValid()) {
        engine::Log::Error(std::string(kTag) + "The row parent or a row template is missing");
        return;
    }
    ClearBoard();
    LoadNamesFromData();
    fakeUsers.assign(static_cast<std::size_t>(userCount), nullptr);

    lastStartOrder = StoredRank();
    if (const GameManager* game = GameManager::Instance();
        game && lastStartOrder <= game->LeaderboardStartingNum() / 3) {
        // A rank that has become too good is pushed back down the board.
        lastStartOrder += engine::Random::Range(150, 300);
        StoreRank(lastStartOrder);
    }
    // The player's row, the second, keeps the stored rank (1 or more), so opening the game again
    // never moves the player; the first row is one place behind.
    lastStartOrder = std::max(lastStartOrder, 1) + 1;
    const int32_t playerLevel = level + 1;
    lastLevel = playerLevel;
    for (int32_t i = 0; i < userCount; ++i) {
        if (i == 1) {
            userInfo = MakeRow(userMe, *content);
            if (userInfo) {
                userInfo->SetUser(playerLevel, lastStartOrder, flags.empty() ? std::string() : flags.front(),
                                  kPlayerName);
                userIndex = userInfo->GetSceneObject().GetTransform().GetSiblingIndex();
            }
            userOrderNum = lastStartOrder;
            StoreRank(userOrderNum);
        } else {
            if (i > 0 && Chance(kLevelStepChance)) ++lastLevel;
            LeaderboardUser* row = MakeRow(userFake, *content);
            if (row) RandomRow(*row, lastLevel, lastStartOrder);
            fakeUsers[static_cast<std::size_t>(i)] = row;
        }
        --lastStartOrder;
    }
    highLevel = lastLevel * engine::Random::Range(2, 4);
    DrawTopRows();
    RefreshTopRows();
    if (IsActiveAndEnabled()) {
        StartRoutine(ScrollbarFix());
    } else {
        scrollbarFixPending = true;
    }
}

void LeaderboardController::UpdateBoard(int32_t level) {
    if (fakeUsers.empty() || !userInfo) {
        engine::Log::Warning(std::string(kTag) + "There is no board to update");
        return;
    }
    // A second update before the first was seen starts from where the first put the player.
    if (rising || !landed) FinishRise();
    const int32_t playerLevel = level + 1;
    lastLevel = level + 8;
    if (level + 8 >= highLevel) {
        highLevel = playerLevel * engine::Random::Range(2, 4);
        DrawTopRows();
    }
    userOrderNum = userOrderNum < 50 ? engine::Random::Range(1, 10) : userOrderNum - engine::Random::Range(25, 50);
    StoreRank(userOrderNum);

    // From the bottom position up, ranks growing by one a row. The player's old position is empty:
    // it takes no rank, or the list would show a gap where nobody stands.
    const int32_t count = static_cast<int32_t>(fakeUsers.size());
    const int32_t middle = count / 2;
    int32_t counter = userOrderNum - middle;
    bool placed = false;
    selectedFakeUser = nullptr;
    for (int32_t i = count - 1; i >= 0; --i) {
        LeaderboardUser* row = fakeUsers[static_cast<std::size_t>(i)].Get();
        if (!row) continue;
        int32_t rank = ++counter;
        if (i > middle) {
            RandomRow(*row, lastLevel, rank);
            if (lastLevel > playerLevel && Chance(kLevelStepChance))
                lastLevel = std::max(lastLevel - 1, playerLevel + 1);
            continue;
        }
        if (!placed) {
            // The player takes this rank; the row it lands next to takes the one after.
            placed = true;
            lastLevel = playerLevel;
            userInfo->SetUser(playerLevel, rank);
            selectedFakeUser = row;
            rank = ++counter;
        }
        RandomRow(*row, lastLevel, rank);
        if (Chance(kLevelStepChance)) lastLevel = std::max(lastLevel - 1, 1);
    }
    if (!placed) userInfo->SetUser(playerLevel, ++counter);
    RefreshTopRows();
    if (userIndex >= 0) userInfo->GetSceneObject().GetTransform().SetSiblingIndex(userIndex);
    canPlayAnimation = selectedFakeUser != nullptr;
}

// ---- Scrolling ----------------------------------------------------------------------------------------

void LeaderboardController::ScrollToBottom() {
    if (content) {
        if (engine::UiTransform* rect = content->GetSceneObject().GetUiTransform()) {
            engine::Layout::RebuildNow(engine::Layout::RootOf(*rect));
        }
    }
    if (scrollRect) {
        scrollRect->StopMovement();
        scrollRect->SetVerticalNormalizedPosition(0.0f);
    }
    if (scrollbar) scrollbar->SetValueWithoutNotify(0.0f);
}

engine::Routine LeaderboardController::ScrollbarFix() {
    co_await engine::EndOfFrame();
    ScrollToBottom();
    if (userInfo) userIndex = userInfo->GetSceneObject().GetTransform().GetSiblingIndex();
}

float LeaderboardController::SnapScroll(glm::vec2 snapPos, float yPosOffset, float duration) {
    if (!scrollRect) return 0.0f;
    engine::UiTransform* list = scrollRect->content.Get();
    engine::UiTransform* viewport =
        scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->GetSceneObject().GetUiTransform();
    if (!list || !viewport) return 0.0f;
    engine::Layout::RebuildNow(engine::Layout::RootOf(*list));
    const engine::Rect view = viewport->WorldRect();
    const float viewHeight = viewport->GetRect().height;
    if (viewHeight <= 0.0f || view.height <= 0.0f) return 0.0f;
    const float scale = view.height / viewHeight;
    const engine::Rect rows = list->WorldRect();
    const float wanted = yPosOffset - snapPos.y;
    // Never past the list's ends; a list shorter than the view does not move.
    float shift = 0.0f;
    if (rows.height > view.height) {
        shift = std::clamp(wanted, (view.YMax() - rows.YMax()) / scale, (view.YMin() - rows.YMin()) / scale);
    }
    scrollRect->StopMovement();
    engine::Transform& listTransform = list->GetSceneObject().GetTransform();
    engine::Tweens::Kill(&listTransform);
    if (shift != 0.0f) {
        engine::Tweens::LocalMove(listTransform, listTransform.LocalPosition() + glm::vec3(0.0f, shift, 0.0f), duration)
            ->SetEase(engine::Ease::Linear);
    }
    return wanted - shift;
}

// ---- The rise -------------------------------------------------------------------------------------------

engine::Transform* LeaderboardController::RiseLayer() const {
    if (riseLayer) return riseLayer.Get();
    if (scrollbar) return scrollbar->GetSceneObject().GetTransform().Parent();
    return scrollRect ? scrollRect->GetSceneObject().GetTransform().Parent() : nullptr;
}

void LeaderboardController::LeaderboardAnimation() {
    if (!canPlayAnimation || rising) return;
    canPlayAnimation = false;
    rising = true;
    riseRoutine = StartRoutine(ScrollAnimAction());
}

engine::Routine LeaderboardController::ScrollAnimAction() {
    co_await engine::EndOfFrame();
    engine::Transform* layer = RiseLayer();
    if (!userInfo || !selectedFakeUser || !content || !layer || !scrollRect) {
        rising = false;
        co_return;
    }
    engine::Transform& row = userInfo->GetSceneObject().GetTransform();
    ScrollToBottom();
    row.SetParent(layer, true);
    landed = false;
    ScrollToBottom();
    scrollRect->vertical = false;
    engine::Tweens::Kill(&row);
    engine::Tweens::Scale(row, liftedScale, kLandDuration)->SetEase(engine::Ease::Linear);
    co_await engine::Wait(kRiseDelay);

    // The row lands one place above the selected one: the list shows the later child higher.
    engine::UiTransform* viewport =
        scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->GetSceneObject().GetUiTransform();
    engine::UiTransform* selected = selectedFakeUser ? selectedFakeUser->GetSceneObject().GetUiTransform() : nullptr;
    engine::UiTransform* rowRect = userInfo->GetSceneObject().GetUiTransform();
    if (!viewport || !selected || !rowRect) {
        Land(false);
        co_return;
    }
    if (engine::UiTransform* list = scrollRect->content.Get()) {
        engine::Layout::RebuildNow(engine::Layout::RootOf(*list));
    }
    const engine::Rect view = viewport->WorldRect();
    const float scale = viewport->GetRect().height > 0.0f ? view.height / viewport->GetRect().height : 1.0f;
    const engine::Rect below = selected->WorldRect();
    const engine::Rect lifted = rowRect->WorldRect();
    // One step of the list: from the row under the selected one to the selected one.
    float step = below.height;
    const int32_t selectedIndex = selected->GetSiblingIndex();
    if (selectedIndex > 0) {
        if (const engine::UiTransform* under =
                content->GetChild(selectedIndex - 1)->GetSceneObject().GetUiTransform()) {
            step = below.Center().y - under->WorldRect().Center().y;
        }
    }
    const glm::vec2 landing{below.Center().x, below.Center().y + step};
    const glm::vec2 snapPos{(landing.x - view.x) / scale, (landing.y - view.y) / scale};
    const float hold = (lifted.Center().y - view.y) / scale;
    const float shortBy = SnapScroll(snapPos, hold, kRiseDuration);
    // Where the list's end stops it short of the row, the row goes the rest of the way itself.
    if (shortBy != 0.0f) {
        engine::Tweens::LocalMoveY(row, row.LocalPosition().y - shortBy, kRiseDuration)->SetEase(engine::Ease::Linear);
    }
    co_await engine::Wait(kRiseDuration);
    Land(true);
}

void LeaderboardController::Land(bool animate) {
    if (!userInfo || !content) {
        rising = false;
        landed = true;
        return;
    }
    engine::Transform& row = userInfo->GetSceneObject().GetTransform();
    engine::Tweens::Kill(&row);
    // The scroll ends in the same frame; it is finished, not cut a step short.
    if (scrollRect && scrollRect->content) {
        engine::Tweens::Kill(&scrollRect->content->GetSceneObject().GetTransform(), true);
    }
    row.SetParent(content.Get(), false);
    const int32_t below = selectedFakeUser ? selectedFakeUser->GetSceneObject().GetTransform().GetSiblingIndex() : -1;
    if (below >= 0) row.SetSiblingIndex(below + 1);
    landed = true;
    if (!animate) {
        row.SetLocalScale(glm::vec3(1.0f));
        if (scrollRect) scrollRect->vertical = true;
        rising = false;
        return;
    }
    engine::Tweens::Scale(row, 1.0f, kLandDuration)->SetEase(engine::Ease::Linear)->SetOwner(*this)->OnComplete([this] {
        if (scrollRect) scrollRect->vertical = true;
        rising = false;
    });
}

void LeaderboardController::FinishRise() {
    if (riseRoutine.IsRunning()) StopRoutine(riseRoutine);
    riseRoutine = {};
    if (!landed) {
        Land(false);
    } else if (userInfo) {
        engine::Tweens::Kill(&userInfo->GetSceneObject().GetTransform());
        userInfo->GetSceneObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
        if (scrollRect) scrollRect->vertical = true;
    }
    rising = false;
}

}  // namespace Veltrasko
