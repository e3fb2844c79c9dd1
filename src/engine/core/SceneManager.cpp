/*
 * Keeps the registered scenes and switches between them. LoadScene only notes an index;
 * ProcessPendingLoad later hands it to LoadSceneNow, which clears the objects that are not
 * persistent, runs the builder and tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
    scenes_[index] = Entry{std::move(name), std::move(builder)};
}

// A later request before the load replaces the earlier one.
void SceneManager::LoadScene(int index) { pending_ = index; }

void SceneManager::LoadSceneNow(int index) {
    // Dropped first, so that a load requested by the builder or a listener is kept for the next
    // ProcessPendingLoad.
    pending_ = -1;
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::Write(Log::Level::Error, "No scene with index " + std::to_string(index));
        return;
    }
    Scene& scene = Runtime::scene();
    scene.Clear(true);
    active_ = index;
    it->second.builder(scene);
    // Copied, so a listener may add others during the loop.
    auto listeners = loaded_;
    for (auto& fn : listeners) fn(index);
}

void SceneManager::ProcessPendingLoad() {
    if (pending_ >= 0) LoadSceneNow(pending_);
}

std::string SceneManager::ActiveSceneName() {
    auto it = scenes_.find(active_);
    return it == scenes_.end() ? std::string() : it->second.name;
}

void SceneManager::AddSceneLoadedListener(std::function<void(int)> fn) {
    loaded_.push_back(std::move(fn));
}

void SceneManager::Reset() {
    scenes_.clear();
    loaded_.clear();
    pending_ = -1;
    active_ = -1;
}

}  // namespace Engine
