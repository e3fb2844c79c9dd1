#pragma once

#include <string>
#include <typeinfo>

namespace Halvek::Utils {

// Readable type names.
class TypeUtils {
public:
    TypeUtils() = delete;

    // The type's full name with its namespaces, e.g. "Engine::Vec2", rather than the compiler's
    // mangled form.
    static std::string GetTypeHolder(const std::type_info& type);

    template <class T>
    static std::string GetTypeHolder() {
        return GetTypeHolder(typeid(T));
    }
};

}  // namespace Halvek::Utils
