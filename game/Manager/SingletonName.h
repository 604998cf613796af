#pragma once
// The plain class name of a manager type, used to name the object a singleton base makes.
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace game::detail {

inline std::string ManagerObjectName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game::detail
