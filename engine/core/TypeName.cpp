#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop the namespaces of the outermost name only; template arguments keep theirs.
    const size_t templateStart = name.find('<');
    const size_t colon = name.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
