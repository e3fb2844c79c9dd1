#pragma once

#include <cmath>
#include <type_traits>

#include "engine/core/Vec2.h"

namespace Engine {

// The value of a control or an action: nothing, one float (buttons and axes) or a Vec2 (sticks,
// the d-pad, pointer positions and 2D composites).
struct InputValue {
    enum class Type { None, Float, Vector2 };

    Type type = Type::None;
    float x = 0.0f;  // the float, or the vector's x
    float y = 0.0f;

    constexpr InputValue() = default;
    static constexpr InputValue Float(float f) { return {Type::Float, f, 0.0f}; }
    static constexpr InputValue Vector(Vec2 v) { return {Type::Vector2, v.x, v.y}; }

    // The same kind of value at rest: what an action reports when it is canceled.
    constexpr InputValue Zero() const { return {type, 0.0f, 0.0f}; }

    float Magnitude() const {
        switch (type) {
            case Type::Float:
                return std::fabs(x);
            case Type::Vector2:
                return std::sqrt(x * x + y * y);
            case Type::None:
                break;
        }
        return 0.0f;
    }

    // A float reads as a vector along x; a vector reads as a float by its length.
    float AsFloat() const { return type == Type::Vector2 ? Magnitude() : x; }
    constexpr Vec2 AsVec2() const { return {x, type == Type::Vector2 ? y : 0.0f}; }

    // Reads as float, Vec2 or bool; a bool is whether the magnitude reaches the press point.
    template <class T>
    T Read(float pressPoint) const {
        if constexpr (std::is_same_v<T, float>) {
            return AsFloat();
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return AsVec2();
        } else {
            static_assert(std::is_same_v<T, bool>, "input values read as float, Vec2 or bool");
            return type != Type::None && Magnitude() >= pressPoint;
        }
    }

    // Exact comparison: any change of a control's reading is a change.
    constexpr bool SameAs(const InputValue& o) const {
        return type == o.type && x == o.x && y == o.y;
    }

private:
    constexpr InputValue(Type t, float x_, float y_) : type(t), x(x_), y(y_) {}
};

}  // namespace Engine
