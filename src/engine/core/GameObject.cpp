/*
 * Carries activation and destruction through a tree of objects and calls the matching component
 * callbacks. Each component's awoken_ and enableNotified_ flags record which callbacks have run,
 * so that Awake runs once and OnEnable and OnDisable alternate. Changes are reported to the scene,
 * whose version tells every object when its remembered answer about its parents is out of date.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : scene_(&scene), transform_(std::make_unique<Transform>(*this)) {
    name = std::move(objectName);
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (IsDestroyed() || !active_) return false;
    // The frame loop asks for every component it calls: the parents' answer is kept until the
    // scene changes (every activation, reparenting and destruction is a change).
    if (parentsActiveVersion_ != scene_->version_) {
        const Transform* p = transform_->parent();
        parentsActive_ = !p || p->gameObject().activeInHierarchy();
        parentsActiveVersion_ = scene_->version_;
    }
    return parentsActive_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // The new component may override callbacks that all the earlier ones left empty, so what was
    // learnt about this object no longer holds.
    emptyCallbacks_ = 0;
    scene_->NoteComponentAdded();
    if (!building_) WakeComponent(c);
}

// Awake once, then OnEnable, for a component whose object is active.
void GameObject::WakeComponent(Component& c) {
    if (c.IsDestroyed() || !activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Everything is tested again because Awake may have destroyed or disabled the component, or
    // deactivated its object.
    if (!c.IsDestroyed() && c.enabled_ && !c.enableNotified_ && activeInHierarchy()) {
        c.enableNotified_ = true;
        c.OnEnable();
        if (!c.started_) scene_->NoteComponentAdded();
    }
}

void GameObject::SetActive(bool on) {
    if (active_ == on || IsDestroyed()) return;
    // Taken before the flag changes: under an inactive parent both answers are false, and no
    // callback runs.
    bool wasActive = activeInHierarchy();
    active_ = on;
    scene_->NoteChanged();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    scene_->NoteChanged();
    if (building_) return;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.IsDestroyed()) continue;
        if (nowActive) {
            WakeComponent(c);
        } else if (c.enableNotified_) {
            // Cleared before the call, so that a callback which leads back here does not get a
            // second OnDisable.
            c.enableNotified_ = false;
            c.OnDisable();
        }
    }
    // A copy, so callbacks that add or move children do not disturb the loop.
    auto children = transform_->children();
    for (Transform* child : children) {
        GameObject& g = child->gameObject();
        // A child switched off by its own flag stays inactive whatever its parents do, so its
        // whole branch is skipped.
        if (g.active_ && !g.IsDestroyed()) g.PropagateActivation(nowActive);
    }
}

void GameObject::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    // A component that never woke, for instance on an object that was never active, gets no
    // OnDestroy.
    if (c.awoken_) c.OnDestroy();
    c.MarkDestroyed();
    scene_->NoteDestroyed();
}

// Children go first, then the components, then the object itself, so a component's OnDestroy still
// finds its own object and transform unmarked. This only marks things as destroyed; the components
// stay in the list.
void GameObject::DestroyNow() {
    if (IsDestroyed()) return;
    auto children = transform_->children();
    for (Transform* child : children) child->gameObject().DestroyNow();
    for (size_t i = 0; i < components_.size(); ++i) DestroyComponentNow(*components_[i]);
    transform_->Detach();
    transform_->MarkDestroyed();
    MarkDestroyed();
    scene_->NoteDestroyed();
}

}  // namespace Engine
