#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

// A weak reference to a scene object or component. It reads as null once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null reference converts like a pointer
    Ref(T* p) : ptr_(p) {   // NOLINT
        if (p) token_ = static_cast<const Object*>(p)->LifeToken();
    }
    Ref(T& p) : Ref(&p) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : token_(o.Token()), ptr_(o.Raw()) {}  // NOLINT

    T* Get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    // Two references are the same when they name the same object, destroyed or not.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return token_.get() == o.Token().get();
    }
    bool operator==(const T* p) const { return Get() == p && p != nullptr; }
    bool operator==(std::nullptr_t) const { return IsNull(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // The pointer as it was, even after destruction: for identity only, never dereference it.
    T* Raw() const { return ptr_; }
    const Object* RawObject() const { return ptr_ ? static_cast<const Object*>(ptr_) : nullptr; }
    const std::shared_ptr<Object*>& Token() const { return token_; }

private:
    std::shared_ptr<Object*> token_;
    T* ptr_ = nullptr;
};

template <class T>
struct RefHash {
    size_t operator()(const Ref<T>& r) const { return std::hash<const void*>()(r.Token().get()); }
};

}  // namespace Engine
