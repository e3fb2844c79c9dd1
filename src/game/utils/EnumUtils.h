#pragma once

#include <cstdint>
#include <type_traits>

namespace Halvek::Utils {

// Flag arithmetic on enumerations whose values fit in 32 bits.
template <class E>
concept FlagEnum = std::is_enum_v<E> && sizeof(E) <= sizeof(uint32_t);

class EnumUtils {
public:
    EnumUtils() = delete;

    // origin := origin OR flag.
    template <FlagEnum E>
    static void AddFlag(E& origin, E flag) {
        origin = FromBits<E>(Bits(origin) | Bits(flag));
    }

    // origin := origin AND NOT flag.
    template <FlagEnum E>
    static void RemoveFlag(E& origin, E flag) {
        origin = FromBits<E>(Bits(origin) & ~Bits(flag));
    }

private:
    template <FlagEnum E>
    static uint32_t Bits(E value) {
        return static_cast<uint32_t>(static_cast<std::underlying_type_t<E>>(value));
    }

    template <FlagEnum E>
    static E FromBits(uint32_t bits) {
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(bits));
    }
};

}  // namespace Halvek::Utils
