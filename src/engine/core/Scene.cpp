/*
 * Owns the game objects and runs their components' callbacks. New objects are appended, and
 * destroyed ones stay in the list until Compact, so index-based walks survive callbacks that
 * create or destroy. Three pieces of shared state hold this together: the walk depth that blocks
 * Compact, the pending flags that tell whether starts or removals are due, and the version that
 * makes cached searches stale. An instantiated object is hidden from walks by its building mark
 * until WakeTree clears it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

Scene::~Scene() { Clear(false); }

GameObject& Scene::CreateGameObject(const std::string& name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    NoteChanged();
    GameObject& g = *objects_.back();
    if (parent) {
        g.transform().SetParent(parent, false);
        // A child made while its parent is being built waits with it.
        g.building_ = parent->gameObject().building_;
    }
    return g;
}

GameObject& Scene::Instantiate(const Template& t, Vec3 position, Vec3 eulerAngles,
                               Transform* parent) {
    GameObject& g = CreateGameObject(t.name, parent);
    // While this is set, walks and starts pass the object by, and children created under it
    // inherit the mark, so a half-built tree gets no callbacks.
    g.building_ = true;
    if (parent) {
        g.transform().SetPosition(position);
        g.transform().SetEulerAngles(eulerAngles);
    } else {
        // Without a parent, local and world values are the same.
        g.transform().SetLocalPosition(position);
        g.transform().SetLocalEulerAngles(eulerAngles);
    }
    if (t.build) t.build(g);
    WakeTree(g);
    return g;
}

// Wakes parents before children. The component count is read anew each round because waking may
// add components, and the child list is copied because waking may re-parent or remove children.
void Scene::WakeTree(GameObject& g) {
    g.building_ = false;
    if (g.IsDestroyed()) return;
    for (size_t i = 0; i < g.components_.size(); ++i) g.WakeComponent(*g.components_[i]);
    auto children = g.transform().children();
    for (Transform* c : children) WakeTree(c->gameObject());
}

void Scene::Destroy(GameObject* g) {
    if (g) g->DestroyNow();
}

// Null or an already destroyed component is ignored, so destroying twice does nothing.
void Scene::Destroy(Component* c) {
    if (c && !c->IsDestroyed()) c->gameObject().DestroyComponentNow(*c);
}

void Scene::DontDestroyOnLoad(GameObject& g) {
    // Like the engines this mirrors, only whole trees survive: mark the root and its children.
    Transform* root = &g.transform();
    while (root->parent()) root = root->parent();
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Clear reads the mark on roots only; a child's own mark matters to it once that child has
        // been detached and is a root itself.
        t->gameObject().persistent_ = true;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

// Answers the oldest match, as the list is in creation order. Each call scans the list; nothing is
// cached.
GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& g : objects_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag == tag) return g.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->tag == tag) out.push_back(g.get());
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& g : objects_)
        if (!g->IsDestroyed() && g->activeInHierarchy() && g->name == name) return g.get();
    return nullptr;
}

namespace {
// Counts a walk of the scene for as long as it lasts, also when a callback throws.
struct Walk {
    // A depth rather than a flag, because a callback can start a nested walk, and Compact must
    // wait for the outermost one to end.
    int& depth;
    explicit Walk(int& d) : depth(d) { ++depth; }
    ~Walk() { --depth; }
};
}  // namespace

// Calls a callback on started, enabled components and learns which ones leave it empty. With
// callback 0 no bit ever matches, so nothing is skipped as empty and nothing is recorded.
template <class Call>
void Scene::WalkActiveComponents(std::uint8_t callback, const Call& call) {
    Walk walk(walking_);
    // The count is fixed here, so objects appended by a callback wait for the next walk. The list
    // cannot shrink meanwhile, as Compact returns early while a walk is open.
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* g = objects_[i].get();
        if ((g->emptyCallbacks_ & callback) || g->IsDestroyed() || g->building_ ||
            !g->activeInHierarchy())
            continue;
        // Whether every component of g is known to leave the callback empty (or is destroyed).
        bool allEmpty = true;
        for (size_t k = 0; k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            if ((c->emptyCallbacks_ & callback) || c->IsDestroyed()) continue;
            // This component may still have a real callback once it is enabled or started, so the
            // object must not be marked empty.
            if (!c->enabled_ || !c->started_) {
                allEmpty = false;
                continue;
            }
            call(*c);
            // The bit is read again after the call, since the call itself may have set it.
            allEmpty = allEmpty && (c->emptyCallbacks_ & callback);
            // The callback may have destroyed or deactivated its own object. The remaining
            // components are then left uncalled and unexamined, so the object cannot be marked
            // empty.
            if (g->IsDestroyed() || !g->activeInHierarchy()) {
                allEmpty = false;
                break;
            }
        }
        // Later walks for this callback pass the whole object with one test.
        if (allEmpty) g->emptyCallbacks_ |= callback;
    }
}

void Scene::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    WalkActiveComponents(0, fn);
}

void Scene::CallFrameCallback(std::uint8_t callback) {
    if (callback == Component::FrameCallback::kFixedUpdate)
        WalkActiveComponents(callback, [](Component& c) { c.FixedUpdate(); });
    else if (callback == Component::FrameCallback::kUpdate)
        WalkActiveComponents(callback, [](Component& c) { c.Update(); });
    else
        WalkActiveComponents(callback, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunPendingStarts() {
    // Start may create more components; loop until none is waiting. Components that are still
    // inactive or disabled are picked up when they become active (which raises the flag again).
    while (startsPending_) {
        // Lowered before the pass, so a component added by a Start raises it again and gets
        // another pass.
        startsPending_ = false;
        Walk walk(walking_);
        const size_t count = objects_.size();
        for (size_t i = 0; i < count; ++i) {
            GameObject* g = objects_[i].get();
            if (g->IsDestroyed() || g->building_ || !g->activeInHierarchy()) continue;
            for (size_t k = 0; k < g->components_.size(); ++k) {
                Component* c = g->components_[k].get();
                if (c->started_ || c->IsDestroyed() || !c->enabled_ || !c->awoken_) continue;
                // Set before the call, so that a nested or later pass cannot start the component
                // twice.
                c->started_ = true;
                c->Start();
                if (g->IsDestroyed() || !g->activeInHierarchy()) break;
            }
        }
    }
}

void Scene::Clear(bool keepPersistent) {
    // Walk a snapshot: destroying runs callbacks that may create or destroy objects.
    std::vector<GameObject*> roots;
    // Only roots are gathered; children share the fate of their root, so a persistent root keeps
    // its whole tree.
    for (auto& g : objects_)
        if (!g->IsDestroyed() && !g->transform().parent() && !(keepPersistent && g->persistent_))
            roots.push_back(g.get());
    for (GameObject* g : roots) g->DestroyNow();
    Compact();
}

void Scene::Compact() {
    // When a walk blocks the removal, the flag stays raised and a later call does the work.
    if (walking_ > 0 || !destroyedPending_) return;
    destroyedPending_ = false;
    for (auto& g : objects_) {
        if (g->IsDestroyed()) continue;
        auto& cs = g->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->IsDestroyed(); }),
                 cs.end());
    }
    // The survivors keep their creation order. The version need not change, since the destruction
    // that raised the flag already made cached searches stale.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& g) { return g->IsDestroyed(); }),
                   objects_.end());
}

}  // namespace Engine
