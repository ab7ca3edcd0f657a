#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/IFileSystem.h"
#include "framework/SingletonComponent.h"
#include "framework/save/ISaveable.h"
#include "framework/save/JSONNode.h"

namespace Veltrasko {

// Owns the save file "save.json" in the engine's data folder: one compact JSON object with one
// member per registered module, named by its SaveId, in order of registration.
//
// Writing: on pause (not on resume), when the game quits (OnQuit, before anything is destroyed)
// and when the manager itself is destroyed without a quit save having been written. Every write
// rebuilds the whole document from the modules and replaces the file atomically; the file it
// replaces is kept first as "save.json.bak" when it held a readable save. Nothing is written
// while saveOnQuit is false, nor before any module has registered.
//
// Reading: lazily, at the first load request that finds a file, and never again in the run. While
// there is no file every request looks again. A file that is not a JSON object is moved aside as
// "save.json.corrupt-<UTC time>" and the backup is read instead, if it is a readable save; a file
// holding only null counts as no file.
//
// Main thread only.
class SaveManager : public SingletonComponent<SaveManager> {
public:
    static constexpr const char* kFileName = "save.json";
    static constexpr const char* kBackupSuffix = "bak";
    static constexpr const char* kLogTag = "SaveManager";

    // ---- Settings ----------------------------------------------------------
    // While false the manager never writes the file.
    bool saveOnQuit = true;

    // ---- The file ----------------------------------------------------------
    // The data folder + "/save.json", worked out on every call; empty when the engine has no data
    // folder (then nothing is read or written).
    std::string SaveFilePath() const;
    std::string BackupFilePath() const;
    // Moves the save file beside itself as "save.json.<kind>-<UTC time>" ("corrupt", "damaged"...),
    // so that what the player had is kept when the game cannot use it.
    engine::MoveAsideResult MoveSaveAside(const std::string& kind) const;
    // The document as read from the file; null until a read found one.
    const JSONNode& LoadedSave() const { return loadedSave; }

    // ---- Modules -----------------------------------------------------------
    // The registered modules still alive, in order of registration.
    std::vector<ISaveable*> Saveables() const;
    // Appends the module. Registering twice, or two modules with one SaveId, is allowed: the file
    // holds the id once, in its first place, with the values of the later registration.
    void Register(ISaveable& saveable);
    // Takes the module's values now and keeps them for every later save, in its place; the module
    // is not asked again. ISaveable::Unregister does this for every manager the module is with.
    void Unregister(ISaveable& saveable);

    // ---- Saving and loading ------------------------------------------------
    // Builds the document and writes it, then calls completionHandler. A write that fails is
    // logged with its reason and the handler is not called; the next save writes again. With no
    // module ever registered, or saveOnQuit false, nothing is written and the handler runs.
    // True unless the write failed.
    bool Save(const std::function<void()>& completionHandler = {});
    JSONNode LoadSave(const ISaveable& saveable);
    // The module's member of the document, or null when there is no document or no such member.
    JSONNode LoadSave(const std::string& saveId);
    // LoadSave(saveId) when it is an object, else null.
    JSONNode LoadSaveObject(const std::string& saveId);
    // What a module does first when it loads: logs "Loading save object" under `tag`, then asks
    // the scene's SaveManager for its object and, when there is one, logs "Saved object received".
    // Null without a SaveManager or without a saved object.
    static JSONNode LoadModuleObject(const std::string& tag, const std::string& saveId);

    // ---- Lifecycle ---------------------------------------------------------
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    friend class ISaveable;

    struct Registration {
        std::string saveId;
        ISaveable* saveable = nullptr;                     // null once unregistered or deleted
        std::weak_ptr<char> life;                          // the module's life token, when it is a Trackable
        bool tracked = false;                              // life is meaningful
        std::optional<nlohmann::ordered_json> lastValues;  // what it gave at the last save or at leaving
        bool Alive() const { return saveable != nullptr && (!tracked || !life.expired()); }
    };

    // Reads and parses the file into json; false when there is no readable save (see above).
    bool LoadSave(JSONNode& json);
    // The module's values now, or its kept ones when it is gone or its Save failed.
    std::optional<nlohmann::ordered_json> ValuesOf(Registration& registration);
    // Copies the file about to be replaced to the backup, when it holds a readable save.
    void KeepBackup(const std::string& path);
    // Logs a read problem once, until a different one comes.
    void ReportReadProblem(const std::string& message);
    // Called by a module being deleted: drops it without asking for its values.
    void Forget(const ISaveable& saveable);

    JSONNode loadedSave;
    std::vector<Registration> saveables;
    bool everRegistered = false;
    bool quitSaveWritten = false;
    bool pathLogged = false;
    std::string lastReadProblem;
};

}  // namespace Veltrasko
