#pragma once
#include <string>
#include <typeinfo>

namespace engine::di {

/// The readable name of a C++ type, for messages.
std::string Demangle(const std::type_info& type);

/// A component's registered type name; any other type's demangled name.
template <typename T>
std::string TypeNameOf() {
    if constexpr (requires { T::StaticTypeName(); }) {
        return T::StaticTypeName();
    } else {
        return Demangle(typeid(T));
    }
}

}  // namespace engine::di
