#pragma once

#include <climits>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace Engine {

// dynamic_cast<T*>(c) for the main thread's scene searches. Its answer depends only on the two
// classes: remember it by class, so a search over hundreds of components costs one lookup each
// instead of a walk of the class tree (which compares the classes' names).
//
// The table is never destroyed: a class's table is made by its first cast, which may come after
// an exit handler was installed (one that ends a scene, and so searches it), and that handler runs
// after such a table would have been destroyed.
template <class T>
T* CachedCast(Component* c) {
    static auto& offsets = *new std::unordered_map<const std::type_info*, std::ptrdiff_t>;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    const std::type_info* dynamic = &typeid(*c);
    auto it = offsets.find(dynamic);
    if (it == offsets.end()) {
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : kNone;
        it = offsets.emplace(dynamic, offset).first;
    }
    if (it->second == kNone) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

// The same for a component that is only read (the renderer's walk).
template <class T>
const T* CachedCast(const Component* c) {
    return CachedCast<T>(const_cast<Component*>(c));  // finds an address, changes nothing
}

}  // namespace Engine
