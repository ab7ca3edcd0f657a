#pragma once

#include <string>
#include <string_view>

#include "engine/services/IFileSystem.h"

namespace engine {

// Persistent string settings, keyed by name.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    // The stored value, or defaultValue when the key is absent.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // Stores value under key, replacing any earlier value.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Removes the key; absent keys are ignored.
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every change so far persistent.
    virtual FileResult Save() = 0;
};

}  // namespace engine
