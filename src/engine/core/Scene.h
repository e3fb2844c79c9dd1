#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vec3.h"

namespace Engine {

// The objects of the running game, in creation order. Objects marked persistent survive a scene
// load; everything else belongs to the loaded scene. Destroying is immediate (every Ref reads null
// at once); the memory is released at the end of the frame, so code that is still running inside
// a destroyed object's callback stays safe.
class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateGameObject(const std::string& name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, Vec3 position, Vec3 eulerAngles = {},
                            Transform* parent = nullptr);

    void Destroy(GameObject* g);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject& g);

    // Live objects of a kind on active objects, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& g : objects_) {
            if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy())) continue;
            for (auto& c : g->components_)
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& g : objects_) {
            if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy())) continue;
            for (auto& c : g->components_)
                if (!c->IsDestroyed())
                    if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;

    // Calls fn for every enabled component on an active object, in creation order. Safe against
    // objects created or destroyed by fn: new objects wait for the next walk.
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    // Runs Start for components that became active since the last call.
    void RunPendingStarts();

    // Destroys every object that is not persistent (a scene load), or every object.
    void Clear(bool keepPersistent);
    // Frees destroyed objects; called by the frame loop when nothing is walking the scene.
    void Compact();

    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class GameObject;
    void NoteComponentAdded() { startsPending_ = true; }
    void NoteDestroyed() { destroyedPending_ = true; }
    void WakeTree(GameObject& g);

    std::vector<std::unique_ptr<GameObject>> objects_;
    int walking_ = 0;
    bool startsPending_ = false;
    bool destroyedPending_ = false;
};

}  // namespace Engine
