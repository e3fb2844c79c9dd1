#include "game/utils/TypeUtils.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define HALVEK_HAS_CXXABI 1
#endif

namespace Halvek::Utils {

std::string TypeUtils::GetTypeHolder(const std::type_info& type) {
#ifdef HALVEK_HAS_CXXABI
    int status = 0;
    // The demangler allocates with malloc; the buffer is ours to free.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace Halvek::Utils
