#include "framework/save/SaveManager.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IFileSystem.h"
#include "framework/Logger.h"

namespace Veltrasko {

namespace {

using Json = nlohmann::ordered_json;

engine::IFileSystem& Files() { return engine::Engine::Current().FileSystem(); }

// "20270101T160143Z": the moment as a file name can carry it.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

const char* KindName(JSONNode::Kind kind) {
    switch (kind) {
        case JSONNode::Kind::Array: return "an array";
        case JSONNode::Kind::String: return "a string";
        case JSONNode::Kind::Number: return "a number";
        case JSONNode::Kind::Boolean: return "a boolean";
        default: return "no object";
    }
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The text as a save document when it is a JSON object.
std::optional<JSONNode> ReadableSave(const std::string& text) {
    std::optional<JSONNode> tree = JSONNode::Parse(text);
    if (!tree || !tree->IsObject()) return std::nullopt;
    return tree;
}

}  // namespace

// ---- The file -----------------------------------------------------------------

std::string SaveManager::SaveFilePath() const {
    const std::filesystem::path& folder = engine::Engine::Current().DataFolder();
    if (folder.empty()) return {};
    return (folder / kFileName).string();
}

JSONNode SaveManager::LoadModuleObject(const std::string& tag, const std::string& saveId) {
    Logger::Log(tag, "Loading save object");
    SaveManager* saveManager = Instance();
    if (!saveManager) return JSONNode();
    JSONNode saved = saveManager->LoadSaveObject(saveId);
    if (saved != nullptr) Logger::Log(tag, "Saved object received");
    return saved;
}

engine::MoveAsideResult SaveManager::MoveSaveAside(const std::string& kind) const {
    return Files().MoveAside(SaveFilePath(), kind + "-" + UtcStamp());
}

std::string SaveManager::BackupFilePath() const {
    const std::string path = SaveFilePath();
    return path.empty() ? path : path + "." + kBackupSuffix;
}

// ---- Modules ------------------------------------------------------------------

std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> alive;
    for (const Registration& registration : saveables) {
        if (registration.Alive()) alive.push_back(registration.saveable);
    }
    return alive;
}

void SaveManager::Register(ISaveable& saveable) {
    everRegistered = true;
    Registration registration;
    registration.saveId = saveable.SaveId();
    registration.saveable = &saveable;
    if (const auto* trackable = dynamic_cast<const engine::Trackable*>(&saveable)) {
        registration.life = trackable->LifeToken();
        registration.tracked = true;
    }
    saveables.push_back(std::move(registration));
    const bool known =
        std::any_of(saveable.registeredWith.begin(), saveable.registeredWith.end(),
                    [this](const engine::Handle<SaveManager>& manager) { return manager.Get() == this; });
    if (!known) saveable.registeredWith.emplace_back(this);
}

void SaveManager::Unregister(ISaveable& saveable) {
    for (Registration& registration : saveables) {
        if (registration.saveable != &saveable) continue;
        // Asked once more while it is still whole; its values stand in for it from now on.
        if (registration.Alive()) registration.lastValues = ValuesOf(registration);
        registration.saveable = nullptr;
    }
    std::erase_if(saveable.registeredWith,
                  [this](const engine::Handle<SaveManager>& manager) { return manager.Get() == this; });
}

void SaveManager::Forget(const ISaveable& saveable) {
    for (Registration& registration : saveables) {
        if (registration.saveable == &saveable) registration.saveable = nullptr;
    }
}

std::optional<Json> SaveManager::ValuesOf(Registration& registration) {
    if (!registration.Alive()) {
        registration.saveable = nullptr;
        return registration.lastValues;
    }
    try {
        registration.lastValues = registration.saveable->Save();
    } catch (const std::exception& failure) {
        Logger::LogError(kLogTag, "The module \"" + registration.saveId + "\" could not give its values (" +
                                      failure.what() + "); its values of the last save are written instead");
    }
    return registration.lastValues;
}

// ---- Saving -------------------------------------------------------------------

bool SaveManager::Save(const std::function<void()>& completionHandler) {
    if (!everRegistered || !saveOnQuit) {
        if (completionHandler) completionHandler();
        return true;
    }
    Json document = Json::object();
    // By index: a module's Save may register another module.
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        std::optional<Json> values = ValuesOf(saveables[i]);
        if (!values) continue;
        // A later registration of an id replaces the value and keeps the first one's place.
        document[saveables[i].saveId] = std::move(*values);
    }
    const std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);

    const std::string path = SaveFilePath();
    if (path.empty()) {
        Logger::LogError(kLogTag, "Cannot write the save file: the engine has no data folder");
        return false;
    }
    KeepBackup(path);
    const engine::FileResult written = Files().WriteTextAtomic(path, text);
    if (!written.Ok()) {
        Logger::LogError(kLogTag, "Cannot write the save file: " + written.error + "; the next save tries again");
        return false;
    }
    if (completionHandler) completionHandler();
    return true;
}

void SaveManager::KeepBackup(const std::string& path) {
    const engine::ReadTextResult previous = Files().ReadText(path);
    // Only a readable save is worth keeping; a damaged file must never replace a good backup.
    if (!previous.Ok() || !ReadableSave(*previous.text)) return;
    const engine::FileResult kept = Files().WriteTextAtomic(BackupFilePath(), *previous.text);
    if (!kept.Ok()) Logger::LogWarning(kLogTag, "Cannot keep the backup of the save file: " + kept.error);
}

// ---- Loading ------------------------------------------------------------------

JSONNode SaveManager::LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }

JSONNode SaveManager::LoadSave(const std::string& saveId) {
    if (loadedSave == nullptr && !LoadSave(loadedSave)) return {};
    if (!loadedSave.HasKey(saveId)) return {};
    return loadedSave[saveId];
}

JSONNode SaveManager::LoadSaveObject(const std::string& saveId) {
    const JSONNode node = LoadSave(saveId);
    if (node == nullptr) return {};
    return node.AsObject();
}

bool SaveManager::LoadSave(JSONNode& json) {
    json = JSONNode();
    const std::string path = SaveFilePath();
    if (path.empty()) return false;
    const engine::ReadTextResult read = Files().ReadText(path);
    if (!read.Ok()) {
        if (!read.notFound) ReportReadProblem("Cannot read the save file: " + read.error);
        return false;
    }
    std::string parseError;
    const std::optional<JSONNode> tree = JSONNode::Parse(*read.text, &parseError);
    if (tree && tree->IsObject()) {
        json = *tree;
        lastReadProblem.clear();
        return true;
    }
    // A file holding only null says that nothing was saved.
    if (tree && tree->GetKind() == JSONNode::Kind::Null) return false;

    const std::string reason = tree                  ? std::string("its top level is ") + KindName(tree->GetKind())
                               : IsBlank(*read.text) ? std::string("it is empty")
                                                     : "it is not JSON: " + parseError;
    const engine::MoveAsideResult moved = MoveSaveAside("corrupt");
    if (moved.Ok()) {
        Logger::LogWarning(kLogTag, "The save file " + path + " cannot be used (" + reason + "); moved it to " +
                                        moved.movedTo.string());
    } else {
        ReportReadProblem("The save file " + path + " cannot be used (" + reason +
                          ") and cannot be moved aside: " + moved.error);
    }

    const engine::ReadTextResult backup = Files().ReadText(BackupFilePath());
    if (backup.Ok()) {
        if (std::optional<JSONNode> saved = ReadableSave(*backup.text)) {
            Logger::LogWarning(kLogTag, "Loaded the backup " + BackupFilePath());
            json = *saved;
            return true;
        }
    }
    Logger::LogWarning(kLogTag, "There is no readable backup; starting from the initial values");
    return false;
}

void SaveManager::ReportReadProblem(const std::string& message) {
    if (message == lastReadProblem) return;
    lastReadProblem = message;
    Logger::LogError(kLogTag, message);
}

// ---- Lifecycle ----------------------------------------------------------------

void SaveManager::OnStart() {
    if (pathLogged) return;
    pathLogged = true;
    engine::Log::Info("Save file path: " + SaveFilePath());
}

void SaveManager::OnPause(bool paused) {
    if (paused && saveOnQuit) Save();
}

void SaveManager::OnQuit() {
    if (saveOnQuit) quitSaveWritten = Save();
}

void SaveManager::OnDestroy() {
    // After a quit save nothing has changed; a failed one is tried once more here.
    if (saveOnQuit && !quitSaveWritten) Save();
}

}  // namespace Veltrasko
