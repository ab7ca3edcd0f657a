#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A class's name without its namespaces, for log lines: "SaveManager".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
