#pragma once

#include <concepts>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Ref.h"

namespace Halvek::Utils {

template <class U>
concept NotPointer = !std::is_pointer_v<U>;

// Truth tests and kind tests.
class BoolUtils {
public:
    BoolUtils() = delete;

    // True for no reference and for a reference to a destroyed scene object.
    template <class T>
    static bool IsNull(const Engine::Ref<T>& ref) {
        return ref.IsNull();
    }
    static bool IsNull(const Engine::Object* obj) { return obj == nullptr || obj->IsDestroyed(); }
    template <class T>
    static bool IsNotNull(const Engine::Ref<T>& ref) {
        return !IsNull(ref);
    }
    static bool IsNotNull(const Engine::Object* obj) { return !IsNull(obj); }

    // True exactly when value is 1: 0.999 and 2 are both false.
    static bool ToBool(float value);
    static bool ToBool(double value);
    static bool ToBool(int value);

    // Object form: obj is of kind T, its own class or one publicly derived from it. Polymorphic
    // objects are asked at run time, so a base pointer to a derived object counts. A null pointer
    // is of no kind.
    template <class T, class U>
    static bool IsKindOf(const U* obj) {
        using Kind = std::remove_cv_t<T>;
        using Own = std::remove_cv_t<U>;
        if (obj == nullptr) return false;
        if constexpr (std::is_same_v<Kind, Own> || std::derived_from<Own, Kind>) {
            return true;
        } else if constexpr (std::is_polymorphic_v<Own> && std::is_class_v<Kind>) {
            return dynamic_cast<const Kind*>(obj) != nullptr;
        } else {
            return false;
        }
    }

    // The same for an object at hand. Pointers go to the form above, not here, or a Shape* would
    // be asked whether the pointer itself is a Shape.
    template <class T, NotPointer U>
    static bool IsKindOf(const U& obj) {
        return IsKindOf<T>(&obj);
    }

    // Type form: U derives from T (a type does not derive from itself), or T is a kind that a
    // type's own descriptor, std::type_info, belongs to.
    template <class T, class U>
    static constexpr bool IsKindOf() {
        using Kind = std::remove_cv_t<T>;
        using Own = std::remove_cv_t<U>;
        if constexpr (std::is_same_v<Kind, std::type_info>) {
            return true;
        } else {
            return !std::is_same_v<Kind, Own> && std::derived_from<Own, Kind>;
        }
    }
};

}  // namespace Halvek::Utils
