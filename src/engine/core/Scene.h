#pragma once

#include <functional>
#include <memory>
#include <string>
#include <cstddef>
#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/CachedCast.h"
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

    // Live objects of a kind on active objects, in creation order. Answers are cached until the
    // scene changes (an object or component made, destroyed, activated or deactivated), so the
    // many searches of a level start cost one walk per kind.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        CacheEntry& entry = cache_[{std::type_index(typeid(T)), includeInactive}];
        if (entry.version != version_ || !entry.valid) {
            entry.items.clear();
            for (auto& g : objects_) {
                if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy())) continue;
                for (auto& c : g->components_)
                    if (!c->IsDestroyed())
                        if (auto* t = CachedCast<T>(c.get())) entry.items.push_back(t);
            }
            entry.version = version_;
            entry.valid = true;
        }
        std::vector<T*> out;
        out.reserve(entry.items.size());
        for (void* p : entry.items) out.push_back(static_cast<T*>(p));
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;

    // Calls fn for every enabled component on an active object, in creation order. Safe against
    // objects created or destroyed by fn: new objects wait for the next walk.
    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    // The same walk calling one of the frame callbacks (a Component::FrameCallback bit), but
    // not on components whose class leaves it empty.
    void CallFrameCallback(std::uint8_t callback);
    // Runs Start for components that became active since the last call.
    void RunPendingStarts();

    // Destroys every object that is not persistent (a scene load), or every object.
    void Clear(bool keepPersistent);
    // Frees destroyed objects; called by the frame loop when nothing is walking the scene.
    void Compact();

    size_t ObjectCount() const { return objects_.size(); }
    // Something that the searches depend on changed (the hierarchy, for one).
    void NoteChanged() { ++version_; }
    // Counts the changes that the searches depend on: an answer worked out from the scene holds
    // while this stays the same.
    uint64_t version() const { return version_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class GameObject;

    void NoteComponentAdded() {
        startsPending_ = true;
        ++version_;
    }
    void NoteDestroyed() {
        destroyedPending_ = true;
        ++version_;
    }

    struct CacheKey {
        std::type_index type;
        bool includeInactive;
        bool operator==(const CacheKey&) const = default;
    };
    struct CacheKeyHash {
        size_t operator()(const CacheKey& k) const { return k.type.hash_code() * 2 + k.includeInactive; }
    };
    struct CacheEntry {
        uint64_t version = 0;
        bool valid = false;
        std::vector<void*> items;
    };
    mutable std::unordered_map<CacheKey, CacheEntry, CacheKeyHash> cache_;
    uint64_t version_ = 1;
    void WakeTree(GameObject& g);
    // The walk of ForEachActiveComponent, skipping the components that leave callback (a
    // Component::FrameCallback bit, or none) empty.
    template <class Call>
    void WalkActiveComponents(std::uint8_t callback, const Call& call);

    std::vector<std::unique_ptr<GameObject>> objects_;
    int walking_ = 0;
    bool startsPending_ = false;
    bool destroyedPending_ = false;
};

}  // namespace Engine
