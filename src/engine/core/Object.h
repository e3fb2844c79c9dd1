#pragma once

#include <memory>
#include <string>

namespace Engine {

// Base of everything that lives in a scene: game objects, transforms and components.
// Each object shares a small life token with every Ref to it; destroying the object clears the
// token, so every reference reads as null at once, without anyone having to clear it.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    bool IsDestroyed() const { return *token_ == nullptr; }
    const std::shared_ptr<Object*>& LifeToken() const { return token_; }
    // Creation order across the whole run; the scene search answers objects in this order.
    uint64_t InstanceId() const { return instanceId_; }

protected:
    void MarkDestroyed() { *token_ = nullptr; }

private:
    std::shared_ptr<Object*> token_;
    uint64_t instanceId_;
};

}  // namespace Engine
