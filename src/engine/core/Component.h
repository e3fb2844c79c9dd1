#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;

// A piece of behaviour attached to a game object. The frame loop calls the callbacks in the
// order the loop documents; Start runs once, before the component's first fixed step or update.
class Component : public Object {
public:
    // The callbacks that the frame loop calls on every active component, as bits.
    struct FrameCallback {
        static constexpr std::uint8_t kFixedUpdate = 1;
        static constexpr std::uint8_t kUpdate = 2;
        static constexpr std::uint8_t kLateUpdate = 4;
    };

    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame callbacks. The base versions do nothing but note that the component's class
    // leaves them empty, so that the frame loop stops calling them (FrameCallbacks).
    virtual void FixedUpdate() { emptyCallbacks_ |= FrameCallback::kFixedUpdate; }
    virtual void Update() { emptyCallbacks_ |= FrameCallback::kUpdate; }
    virtual void LateUpdate() { emptyCallbacks_ |= FrameCallback::kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    // Runs a routine on this component: its first step runs inside this call, and it ends when
    // the component is destroyed. Answers a handle that can stop it.
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
    std::uint8_t emptyCallbacks_ = 0;  // FrameCallback bits whose base version has run
};

}  // namespace Engine
