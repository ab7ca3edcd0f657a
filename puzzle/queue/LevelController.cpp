#include "puzzle/queue/LevelController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include <glm/gtx/norm.hpp>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/ILog.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "framework/EventManager.h"
#include "framework/Sounds.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/content/StickmanManager.h"
#include "puzzle/queue/JumpLanding.h"
#include "puzzle/queue/PathPoint.h"
#include "puzzle/queue/QueueRules.h"
#include "puzzle/queue/SpawnPoint.h"
#include "puzzle/queue/Stickman.h"
#include "puzzle/tutorial/TutorialListener.h"
#include "puzzle/tutorial/TutorialManager.h"

namespace Veltrasko {

namespace {

constexpr float kSampleStep = 1.0f;          // world units between two samples of the spline
constexpr float kSamePointSquared = 1e-10f;  // closer than this, two samples are one
constexpr int kMaxSlots = 10000;             // a layout asking for more has a broken spacing
constexpr float kJumpDistance = 2.4f;
constexpr float kJumpPower = 1.5f;
constexpr float kJumpDuration = 0.5f;
constexpr const char* kInsufficient = "Stickman or path points are insufficient...";

std::string FormatFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string ColorName(StickmanColor color) { return std::string(StickmanColorName(color)); }

// Lines written once per stickman are put together on the stack rather than in a new string.
void LogInfoJoined(std::string_view head, std::string_view tail) {
    // Asked first: on a long queue these lines are thousands per drop, usually for nobody.
    if (!engine::Log::IsEnabled(engine::LogLevel::Info)) return;
    char buffer[128];
    if (head.size() + tail.size() > sizeof(buffer)) {
        engine::Log::Info(std::string(head) + std::string(tail));
        return;
    }
    std::memcpy(buffer, head.data(), head.size());
    std::memcpy(buffer + head.size(), tail.data(), tail.size());
    engine::Log::Info(std::string_view(buffer, head.size() + tail.size()));
}

void LogInfoCount(std::string_view head, size_t count) {
    if (!engine::Log::IsEnabled(engine::LogLevel::Info)) return;
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof(digits), count);
    LogInfoJoined(head, std::string_view(digits, static_cast<size_t>(written.ptr - digits)));
}

// The rotation whose forward (+Z) is `direction` with `up` as near its up as possible.
glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up) {
    if (glm::length2(direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::length2(right) < 1e-12f) right = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forward);
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

bool IsGone(const Stickman* stickman) {
    return !stickman || stickman->GetSceneObject().IsDestroyRequested() || stickman->IsDestroyRequested();
}

}  // namespace

// ---- PendingGuard --------------------------------------------------------------

LevelController::PendingGuard::PendingGuard(LevelController& owner) : owner(&owner), ownerLife(owner.LifeToken()) {
    ++owner.pendingRoutines;
}

LevelController::PendingGuard::~PendingGuard() {
    // A routine frame may outlive its controller when the layout is torn down.
    if (!ownerLife.expired()) --owner->pendingRoutines;
}

// ---- Path ----------------------------------------------------------------------

void LevelController::CreatePath() {
    engine::SplinePath* spline = splineComputer.Get();
    if (!spline) {
        engine::Log::Warning("[LevelController] There is no spline to build the path from.");
        return;
    }
    const float totalPathLen = spline->CalculateLength();
    engine::Log::Info("totalPathLen : " + FormatFloat(totalPathLen));
    if (!std::isfinite(totalPathLen) || totalPathLen <= 0.0f) {
        engine::Log::Warning("[LevelController] The path has no length; no slot is created.");
        return;
    }
    for (float d = 0.0f; d <= totalPathLen; d += kSampleStep) {
        pathPoints.push_back(spline->EvaluatePosition(static_cast<double>(d) / totalPathLen));
    }
    const glm::vec3 end = spline->EvaluatePosition(1.0);
    if (pathPoints.empty() || glm::distance2(pathPoints.back(), end) >= kSamePointSquared) pathPoints.push_back(end);
    CreatePathTransforms();
}

void LevelController::CreatePathTransforms() {
    const float len = CalculatePathLength(pathPoints);
    if (!std::isfinite(len) || len <= 0.0f) {
        engine::Log::Warning("[LevelController] The path has no length; no slot is created.");
        return;
    }
    if (!std::isfinite(spacing) || spacing <= 0.0f) {
        engine::Log::Warning("[LevelController] The slot spacing " + FormatFloat(spacing) +
                             " is not positive; no slot is created.");
        return;
    }
    std::vector<float> distances;
    float t = 0.0f;
    do {
        distances.push_back(t);
        const float next = t + spacing;
        if (static_cast<int>(distances.size()) >= kMaxSlots || next <= t) {
            engine::Log::Warning("[LevelController] The slot spacing " + FormatFloat(spacing) +
                                 " is too small for the path; the slots stop at " + std::to_string(distances.size()) +
                                 ".");
            break;
        }
        t = next;
    } while (t < len);
    if (slotView) distances = SlotSpread::Distances(pathPoints, spacing, distances.size(), *slotView);
    for (const float distance : distances) {
        const glm::vec3 position = GetPositionOnPath(pathPoints, len, distance);
        const glm::quat rotation = GetRotationOnPath(pathPoints, len, distance);
        if (PathPoint* slot = CreatePathPointTransform(position, rotation)) spacedPathPoints.emplace_back(slot);
    }
}

float LevelController::CalculatePathLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

glm::vec3 LevelController::GetPositionOnPath(const std::vector<glm::vec3>& points, float /*totalPathLength*/,
                                             float targetDistance) {
    for (size_t i = 1; i < points.size(); ++i) {
        const float segment = glm::distance(points[i - 1], points[i]);
        if (targetDistance <= segment) {
            const float fraction = segment > 0.0f ? std::clamp(targetDistance / segment, 0.0f, 1.0f) : 0.0f;
            return glm::mix(points[i - 1], points[i], fraction);
        }
        targetDistance -= segment;
    }
    return points.empty() ? glm::vec3(0.0f) : points.back();
}

glm::quat LevelController::GetRotationOnPath(const std::vector<glm::vec3>& points, float /*totalPathLength*/,
                                             float targetDistance) {
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 direction = points[i] - points[i - 1];
        const float segment = glm::length(direction);
        if (targetDistance <= segment) return LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f));
        targetDistance -= segment;
    }
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

PathPoint* LevelController::CreatePathPointTransform(const glm::vec3& position, const glm::quat& rotation) {
    engine::Transform* container = pathPointContainer.Get();
    engine::SceneObject* object = nullptr;
    if (pathPointTemplate.IsValid()) {
        object = engine::Instantiate(pathPointTemplate, container);
    } else {
        engine::Log::Warning("[LevelController] There is no slot template; a bare slot is created.");
        object = engine::SceneObject::Create("PathPoint", container);
    }
    if (!object) return nullptr;
    PathPoint* slot = object->GetComponent<PathPoint>();
    if (!slot) slot = &object->AddComponent<PathPoint>();
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(rotation);
    return slot;
}

// ---- Queue ---------------------------------------------------------------------

void LevelController::CreateStickmen(const LevelInfo& levelInfo, int32_t subLevelIndex, const TargetGroups& groups) {
    stickmen.clear();
    if (subLevelIndex < 0 || static_cast<size_t>(subLevelIndex) >= levelInfo.levelInfoData.size()) {
        engine::Log::Error("[LevelController] Level '" + levelInfo.name + "' has no sub-level " +
                           std::to_string(subLevelIndex) + ".");
        return;
    }
    const StickmanData& data = levelInfo.levelInfoData[static_cast<size_t>(subLevelIndex)].stickmanData;
    const int layer = engine::Layers::IndexOf(defaultLayer);
    StickmanManager* catalogue = StickmanManager::Instance();
    PathPoint* lastSlot = spacedPathPoints.empty() ? nullptr : spacedPathPoints.back().Get();
    for (StickmanColor color : data.stickmanColors) {
        StickmanModelPtr model = catalogue ? catalogue->FoundStickmanModel(color) : nullptr;
        LogInfoJoined("stickman color : ", StickmanColorName(color));
        if (!model || !model->info || !model->info->stickmanTemplate.IsValid()) {
            engine::Log::Error("[LevelController] There is no stickman template for colour " + ColorName(color) + ".");
            continue;
        }
        Stickman* stickman = engine::Instantiate<Stickman>(model->info->stickmanTemplate, stickmenContainer.Get());
        if (!stickman) {
            engine::Log::Error("[LevelController] The template of colour " + ColorName(color) + " makes no stickman.");
            continue;
        }
        stickman->SetItem(model, QueueRules::IsTargetColor(groups, model->info->stickmanColor), lastSlot);
        stickmen.emplace_back(stickman);
        if (layer >= 0) stickman->GetSceneObject().layer = layer;
    }
    PublishCreateStickmen();
}

bool LevelController::CanPlace() const { return !stickmen.empty() && !spacedPathPoints.empty(); }

void LevelController::SortPathStickmen() {
    ForgetDeadStickmen();
    if (!CanPlace()) {
        // Marking them moving here would hold every waiting routine for good.
        engine::Log::Warning(kInsufficient);
        return;
    }
    for (const auto& stickman : stickmen) stickman->SetIsMoving(true);
    const size_t slotCount = spacedPathPoints.size();
    PathPoint* lastSlot = spacedPathPoints.back().Get();
    for (size_t i = 0; i < stickmen.size(); ++i) {
        Stickman& stickman = *stickmen[i];
        if (i < slotCount) {
            PathPoint* slot = spacedPathPoints[i].Get();
            stickman.Move(*slot);
            slot->SetStickman(&stickman);
            stickman.SetPathPoint(slot);
        } else {
            stickman.SetMeshesVisible(false);
            stickman.SetColliderEnabled(false);
            stickman.Move(*lastSlot);
            stickman.SetPathPoint(lastSlot);
        }
    }
    StartHeadCheck();
}

void LevelController::SortPathPointsStickman() {
    ForgetDeadStickmen();
    if (spacedPathPoints.empty() && !stickmen.empty()) {
        engine::Log::Warning(kInsufficient);
        return;
    }
    for (const auto& stickman : stickmen) stickman->SetIsMoving(true);
    const int32_t slotCount = SlotCount();
    std::vector<PathPoint*> freeSlots;  // one buffer for every stickman's walk
    for (size_t i = 0; i < stickmen.size(); ++i) {
        Stickman& stickman = *stickmen[i];
        PathPoint* current = stickman.GetPathPoint();
        const int32_t k = SlotIndexOf(current);
        freeSlots.clear();
        for (int32_t j = k - 1; j >= 0; --j) {
            PathPoint* slot = spacedPathPoints[static_cast<size_t>(j)].Get();
            if (slot->GetStickman()) break;
            freeSlots.push_back(slot);
        }
        const bool visible = static_cast<int32_t>(i) < slotCount;
        stickman.SetColliderEnabled(visible);
        stickman.SetMeshesVisible(visible);
        if (!freeSlots.empty()) {
            if (current && current->GetStickman() == &stickman) current->SetStickman(nullptr);
            freeSlots.back()->SetStickman(&stickman);
        }
        LogInfoCount("path count : ", freeSlots.size());
        stickman.MovePath(freeSlots);
    }
    StartHeadCheck();
}

std::string LevelController::ChainSoundOf(int32_t step) {
    if (step < 2) return {};
    return "pop_" + std::to_string(std::min(step, kHighestPopStep));
}

void LevelController::RemoveStickmen(int32_t atIndex, int32_t range) {
    const int32_t step = std::exchange(nextPopStep, 1);
    const int32_t count = static_cast<int32_t>(stickmen.size());
    const int32_t first = std::clamp(atIndex, 0, count);
    const int32_t last = std::clamp(atIndex + std::max(range, 0), first, count);
    std::vector<Stickman*> removed;
    for (int32_t i = first; i < last; ++i) {
        if (Stickman* stickman = stickmen[static_cast<size_t>(i)].Get()) removed.push_back(stickman);
    }
    // One pass over the slots for the whole run, rather than one per removed stickman.
    if (!removed.empty()) {
        for (const auto& slot : spacedPathPoints) {
            if (slot && std::find(removed.begin(), removed.end(), slot->GetStickman()) != removed.end()) {
                slot->SetStickman(nullptr);
            }
        }
    }
    if (!removed.empty()) {
        PopRecord pop;
        pop.serial = ++popSerial;
        pop.step = step;
        pop.color = removed.front()->GetColor();
        for (Stickman* stickman : removed) pop.position += stickman->GetTransform().Position();
        pop.position /= static_cast<float>(removed.size());
        if (recentPops.size() == kKeptPops) recentPops.erase(recentPops.begin());
        recentPops.push_back(pop);
    }
    for (Stickman* stickman : removed) engine::Destroy(&stickman->GetSceneObject());
    Sounds::Play("destroy_stickman");
    if (!removed.empty()) {
        if (const std::string chainSound = ChainSoundOf(step); !chainSound.empty()) Sounds::Play(chainSound);
    }
    stickmen.erase(stickmen.begin() + first, stickmen.begin() + last);
    SortPathPointsStickman();

    headStickmanIndex = QueueRules::HeadAfterRemoval(atIndex, static_cast<int32_t>(stickmen.size()));
    if (!stickmen.empty()) {
        engine::Log::Info("head index : " + std::to_string(headStickmanIndex) + " " +
                          ColorName(stickmen[static_cast<size_t>(headStickmanIndex)]->GetColor()));
    }
    const int32_t h = headStickmanIndex;
    if (h != 0) {
        Stickman& rear = *stickmen[static_cast<size_t>(h)];
        if (QueueRules::ChainsAt(QueueColors(), h, rear.IsTargetObj())) {
            engine::Log::Info("color -1: " + ColorName(stickmen[static_cast<size_t>(h - 1)]->GetColor()));
            StartRoutine(DetectMatchedStickmen(engine::Handle<Stickman>(&rear), step + 1));
            return;
        }
    }
    StartMoveCheck();
}

bool LevelController::StickmanFirstOrLastObject(const Stickman* stickman) const {
    return QueueRules::FirstOrLast(IndexOf(stickman), static_cast<int32_t>(stickmen.size()));
}

std::span<const StickmanColor> LevelController::QueueColors() {
    colorBuffer.clear();
    colorBuffer.reserve(stickmen.size());
    for (const auto& stickman : stickmen) colorBuffer.push_back(stickman->GetColor());
    return colorBuffer;
}

int32_t LevelController::IndexOf(const Stickman* stickman) const {
    if (!stickman) return -1;
    for (size_t i = 0; i < stickmen.size(); ++i) {
        if (stickmen[i].Get() == stickman) return static_cast<int32_t>(i);
    }
    return -1;
}

bool LevelController::AnyObjectIsMoving() const {
    const auto moving = [](const engine::Handle<Stickman>& stickman) { return stickman && stickman->IsMoving(); };
    return std::any_of(stickmen.begin(), stickmen.end(), moving) || std::any_of(leaving.begin(), leaving.end(), moving);
}

int32_t LevelController::PendingCount() const {
    const auto jumping = std::count_if(leaving.begin(), leaving.end(),
                                       [](const engine::Handle<Stickman>& stickman) { return bool(stickman); });
    return pendingRoutines + static_cast<int32_t>(jumping);
}

int32_t LevelController::SlotIndexOf(const PathPoint* slot) const {
    if (!slot) return -1;
    const auto inStep = [this](int32_t index, const PathPoint* wanted) {
        return index >= 0 && static_cast<size_t>(index) < spacedPathPoints.size() &&
               spacedPathPoints[static_cast<size_t>(index)].Get() == wanted;
    };
    if (slotIndexBuiltFor == spacedPathPoints.size() && !slotIndex.empty()) {
        const auto found = slotIndex.find(slot);
        if (found != slotIndex.end() && inStep(found->second, slot)) return found->second;
        // A miss is almost always a stranger; only a slot put in another's place needs the rebuild.
        if (found == slotIndex.end() &&
            std::none_of(spacedPathPoints.begin(), spacedPathPoints.end(),
                         [slot](const engine::Handle<PathPoint>& each) { return each.Get() == slot; })) {
            return -1;
        }
    }
    RebuildSlotIndex();
    const auto found = slotIndex.find(slot);
    return found != slotIndex.end() && inStep(found->second, slot) ? found->second : -1;
}

void LevelController::RebuildSlotIndex() const {
    slotIndex.clear();
    slotIndex.reserve(spacedPathPoints.size());
    slotIndexBuiltFor = spacedPathPoints.size();
    for (size_t i = 0; i < spacedPathPoints.size(); ++i) {
        // try_emplace keeps the first index of a slot listed twice, as the search did.
        slotIndex.try_emplace(spacedPathPoints[i].Get(), static_cast<int32_t>(i));
    }
}

void LevelController::ForgetDeadStickmen() {
    std::erase_if(stickmen, [](const engine::Handle<Stickman>& stickman) { return !stickman; });
}

void LevelController::PutOnQueueLayer(Stickman& stickman) const {
    const int layer = engine::Layers::IndexOf(defaultLayer);
    if (layer >= 0) stickman.GetSceneObject().layer = layer;
}

void LevelController::StartMoveCheck() { StartRoutine(CheckMoveCount()); }

void LevelController::StartHeadCheck() { StartRoutine(CheckFirstStickman()); }

// ---- Insertion -----------------------------------------------------------------

void LevelController::InsertStickmanListener(Stickman* dropped, const std::vector<Stickman*>& neighbours) {
    int32_t index = -1;
    if (!dropped) {
        engine::Log::Warning("[LevelController] An insertion arrived without a stickman.");
    } else if (IndexOf(dropped) >= 0) {
        engine::Log::Warning("[LevelController] The dropped stickman is already in the queue.");
    } else {
        // Only the first two neighbours count, so only they are looked up.
        std::array<int32_t, 2> indices{};
        size_t listed = 0;
        for (Stickman* neighbour : neighbours) {
            if (listed == indices.size()) break;
            indices[listed++] = IndexOf(neighbour);
        }
        index = QueueRules::DropIndex(std::span<const int32_t>(indices.data(), listed),
                                      static_cast<int32_t>(stickmen.size()));
        if (index != QueueRules::kRefused) {
            stickmen.insert(stickmen.begin() + index, engine::Handle<Stickman>(dropped));
            Sounds::Play("insert");
            if (SpawnPoint* spawn = dropped->GetSpawnPoint()) spawn->SetAvailable(true);
            PutOnQueueLayer(*dropped);
        } else {
            // The input has let go of it already; it waits at its spawn point to be picked again.
            dropped->ReturnToSpawnPoint();
        }
    }
    SortPathStickmen();
    if (index >= 0) {
        StartRoutine(DetectMatchedStickmen(engine::Handle<Stickman>(dropped)));
    } else {
        StartMoveCheck();
    }
}

// ---- Timed routines ------------------------------------------------------------

engine::Routine LevelController::DetectMatchedStickmen(engine::Handle<Stickman> inserted, int32_t step) {
    PendingGuard pending(*this);
    co_await engine::WaitUntil([this] { return !AnyObjectIsMoving(); });
    headStickmanIndex = 0;
    ForgetDeadStickmen();
    // Drops and departures during the wait have shifted the queue; find the stickman again.
    Stickman* stickman = inserted.Get();
    const int32_t index = IsGone(stickman) ? -1 : IndexOf(stickman);
    if (index < 0) {
        StartMoveCheck();
        co_return;
    }
    const QueueRules::Run run = QueueRules::RunAround(QueueColors(), index);
    if (QueueRules::Pops(run)) {
        nextPopStep = step;
        RemoveStickmen(run.first, run.Length());
    } else {
        StartMoveCheck();
    }
}

engine::Routine LevelController::CheckFirstStickman() {
    PendingGuard pending(*this);
    co_await engine::WaitUntil([this] { return !AnyObjectIsMoving(); });
    ForgetDeadStickmen();
    const bool headIsTarget = !stickmen.empty() && stickmen.front()->IsTargetObj();
    if (QueueRules::HeadLeaves(static_cast<int32_t>(stickmen.size()), headIsTarget) &&
        !IsGone(stickmen.front().Get())) {
        engine::Handle<Stickman> head = stickmen.front();
        PublishUpdateTargetUI(head->GetColor());
        if (head && IndexOf(head.Get()) == 0) JumpOffHead(*head);
    }
    co_await engine::WaitUntil([this] { return !AnyObjectIsMoving(); });
    PublishCheckAllTargetCompleted();
}

engine::Routine LevelController::CheckMoveCount() {
    // A head check or match still to come can complete the last target; it decides first.
    co_await engine::WaitUntil([this] { return !AnyObjectIsMoving() && PendingCount() == 0; });
    PublishCheckMoveCount();
}

void LevelController::JumpOffHead(Stickman& head) {
    stickmen.erase(stickmen.begin());
    leaving.emplace_back(&head);
    head.SetIsMoving(true);
    head.SetColliderEnabled(false);
    if (engine::AnimationController* animator = head.GetAnimationController()) animator->SetBool("jumping", true);
    engine::Transform& transform = head.GetTransform();
    // Back along the path, beyond its head end, but never out of the player's sight.
    const glm::vec3 end = JumpLanding::Choose(engine::Camera::Main(), transform.Position(), -transform.Forward(),
                                              kJumpDistance, kJumpPower, JumpLanding::Figure{});
    engine::Handle<LevelController> self(this);
    engine::Handle<Stickman> jumper(&head);
    engine::Tweens::Jump(transform, end, kJumpPower, 1, kJumpDuration)->OnComplete([self, jumper] {
        if (LevelController* controller = self.Get()) controller->Land(jumper);
    });
}

void LevelController::Land(engine::Handle<Stickman> jumper) {
    Stickman* stickman = jumper.Get();
    std::erase_if(leaving,
                  [stickman](const engine::Handle<Stickman>& other) { return !other || other.Get() == stickman; });
    if (stickman) {
        if (stickman->GetColor() == StickmanColor::Red) {
            PublishPlayPoolAnim(jumper.Get());
        }
        for (const auto& slot : spacedPathPoints) {
            if (slot && slot->GetStickman() == stickman) slot->SetStickman(nullptr);
        }
        stickman->SetIsMoving(false);
        engine::Destroy(&stickman->GetSceneObject());
    }
    SortPathPointsStickman();
}

// ---- Tutorial gate -------------------------------------------------------------

engine::Routine LevelController::CheckTutorial() {
    if (!tutorialLayout && !TutorialListener::InLayoutOf(*this)) co_return;
    const auto stepOpen = [] {
        const TutorialManager* manager = TutorialManager::Instance();
        return manager && !(manager->firstStickmanPlaceCompleted && manager->secondStickmanPlaceCompleted);
    };
    if (stepOpen()) co_await engine::WaitUntil([this] { return !AnyObjectIsMoving(); });
    // The flags may have changed while the queue walked; the step follows them as they are now.
    ForgetDeadStickmen();
    const TutorialManager* manager = TutorialManager::Instance();
    if (!manager || (manager->firstStickmanPlaceCompleted && manager->secondStickmanPlaceCompleted)) {
        EnableVisibleColliders();
    } else if (!manager->firstStickmanPlaceCompleted) {
        RunTutorialStep(StickmanColor::Blue, "firstStickmanPlaceCompleted");
    } else {
        RunTutorialStep(StickmanColor::Yellow, "secondStickmanPlaceCompleted");
    }
}

void LevelController::RunTutorialStep(StickmanColor color, const std::string& flagName) {
    for (const auto& stickman : stickmen) stickman->SetColliderEnabled(false);
    const std::optional<QueueRules::TutorialWindow> window = QueueRules::TutorialWindowFor(QueueColors(), color);
    if (!window) {
        engine::Log::Warning("[LevelController] The tutorial step has no queue stickman to point at.");
        return;
    }
    for (int32_t i = window->first; i <= window->last; ++i) SetColliderOfIndex(i, true);
    PublishPlayTutorial(flagName, stickmen[static_cast<size_t>(window->pointedAt)].Get());
    const TutorialManager* manager = TutorialManager::Instance();
    if (manager && manager->firstStickmanPlaceCompleted && manager->secondStickmanPlaceCompleted) {
        EnableVisibleColliders();
    }
}

void LevelController::EnableVisibleColliders() {
    for (int32_t i = 0; i < static_cast<int32_t>(stickmen.size()); ++i) SetColliderOfIndex(i, true);
}

void LevelController::SetColliderOfIndex(int32_t index, bool enabled) {
    if (index < 0 || index >= static_cast<int32_t>(stickmen.size())) return;
    // Stickmen beyond the slots stay hidden and out of reach.
    if (enabled && !QueueRules::InReach(index, SlotCount())) return;
    stickmen[static_cast<size_t>(index)]->SetColliderEnabled(enabled);
}

// ---- Listeners -----------------------------------------------------------------

void LevelController::SortPathStickmenListener() {
    SortPathStickmen();
    PublishCheckTutorial();
}

void LevelController::CreateTargerColorGroupListener(const std::shared_ptr<TargetGroups>& groups) {
    targetGroups = groups ? groups : std::make_shared<TargetGroups>();
}

void LevelController::CheckTutorialListener() { StartRoutine(CheckTutorial()); }

// ---- Lifecycle -----------------------------------------------------------------

void LevelController::OnEnable() {
    listening.Add(OnSortPathStickmen(this, [this] { SortPathStickmenListener(); }));
    // First, so that the dropped stickman's spawn slot is free before the spawn points look.
    listening.Add(OnInsertStickman(
        this,
        [this](Stickman* dropped, const std::vector<Stickman*>& neighbours) {
            InsertStickmanListener(dropped, neighbours);
        },
        ListenerOrder::First));
    listening.Add(OnCreateTargetColorGroup(
        this, [this](const std::shared_ptr<TargetGroups>& groups) { CreateTargerColorGroupListener(groups); }));
    listening.Add(OnCheckTutorial(this, [this] { CheckTutorialListener(); }));
}

void LevelController::OnDisable() { listening.DisconnectAll(); }

void LevelController::OnUpdate() {
    // Developer shortcuts, in a development run only.
    if (engine::Input::DeveloperKeyReleased(engine::Key::T)) SortPathStickmen();
    if (engine::Input::DeveloperKeyReleased(engine::Key::L)) {
        PublishCheckAllTargetCompleted();
    }
}

}  // namespace Veltrasko
