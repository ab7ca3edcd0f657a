#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"
#include "engine/services/IResources.h"

namespace Veltrasko {

// Base of settings assets: one loaded settings object per T, read from the content file
// "settings/<name>.json". T is the derived settings class; it has a public default constructor
// that sets the defaults and overrides LoadFrom to read the members it finds.
// Main thread only.
template <class T>
class SingletonAsset {
public:
    virtual ~SingletonAsset() = default;

    // ---- Access ------------------------------------------------------------
    // The settings object, loaded from "settings/<T's class name>.json" on first use.
    // The reference stays valid until ResetInstance().
    static T& Instance();
    // A fresh settings object read from "settings/<name>.json" in the content folder;
    // defaults, kept in memory only, when the file is missing ("Creating
    // content/settings/<name>.json" logged) or cannot be read (error logged).
    static std::shared_ptr<T> GetInstance(const std::string& name);
    // True once Instance() has loaded the settings.
    static bool IsLoaded() { return instance != nullptr; }
    // Forgets the loaded settings, so the next Instance() reads the file again.
    static void ResetInstance() { instance.reset(); }

    // ---- Reading -----------------------------------------------------------
    // Reads the members present in the file's JSON document over the defaults; a member of the
    // wrong type may throw, and then the whole object falls back to defaults.
    virtual void LoadFrom(const nlohmann::json& json) = 0;

private:
    static inline std::shared_ptr<T> instance;
};

template <class T>
T& SingletonAsset<T>::Instance() {
    if (!instance) instance = GetInstance(engine::TypeNameOf<T>());
    return *instance;
}

template <class T>
std::shared_ptr<T> SingletonAsset<T>::GetInstance(const std::string& name) {
    const std::string file = "settings/" + name + ".json";
    const std::optional<std::string> text = engine::Engine::Current().Resources().LoadText(file);
    if (!text) {
        engine::Log::Info("Creating content/settings/" + name + ".json");
        return std::make_shared<T>();
    }
    auto loaded = std::make_shared<T>();
    try {
        loaded->LoadFrom(nlohmann::json::parse(*text));
        return loaded;
    } catch (const std::exception& error) {
        engine::Log::Error("[SingletonAsset] Cannot read " + file + ": " + error.what() + "; using default settings.");
    } catch (...) {
        engine::Log::Error("[SingletonAsset] Cannot read " + file + ": unknown error; using default settings.");
    }
    // A half-read object would mix file values and defaults; start again from defaults.
    return std::make_shared<T>();
}

}  // namespace Veltrasko
