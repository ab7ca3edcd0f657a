#include "services/analytics/KestruneParams.h"

namespace Veltrasko {

KestruneParams& KestruneParams::Set(const std::string& name, const std::string& value) { return Put(name, value); }

KestruneParams& KestruneParams::Set(const std::string& name, int value) { return Put(name, value); }

KestruneParams& KestruneParams::Set(const std::string& name, double value) { return Put(name, value); }

KestruneParams& KestruneParams::Put(const std::string& name, Value value) {
    for (auto& [key, held] : values) {
        if (key == name) {
            held = std::move(value);
            return *this;
        }
    }
    values.emplace_back(name, std::move(value));
    return *this;
}

const KestruneParams::Value* KestruneParams::Find(const std::string& name) const {
    for (const auto& [key, held] : values) {
        if (key == name) return &held;
    }
    return nullptr;
}

nlohmann::ordered_json KestruneParams::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, held] : values) {
        std::visit([&object, &key](const auto& value) { object[key] = value; }, held);
    }
    return object;
}

}  // namespace Veltrasko
