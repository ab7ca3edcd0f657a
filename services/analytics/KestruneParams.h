#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace Veltrasko {

// The parameter set of a publisher SDK report: named values of three kinds, text, integer and
// double, in the order they were first set. Setting a name again replaces its value.
class KestruneParams {
public:
    using Value = std::variant<std::string, int, double>;

    static KestruneParams New() { return KestruneParams(); }

    KestruneParams& Set(const std::string& name, const std::string& value);
    KestruneParams& Set(const std::string& name, int value);
    KestruneParams& Set(const std::string& name, double value);

    std::size_t Count() const { return values.size(); }
    // The value of that name; null when there is none.
    const Value* Find(const std::string& name) const;
    // An object of the values: text as strings, integers as integers, doubles as numbers with a fraction.
    nlohmann::ordered_json ToJson() const;

private:
    KestruneParams& Put(const std::string& name, Value value);

    std::vector<std::pair<std::string, Value>> values;
};

}  // namespace Veltrasko
