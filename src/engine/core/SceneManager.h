#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class Scene;

// Scenes by index: each index has a builder that creates the scene's objects. Loading replaces
// every object that is not persistent; the load itself happens at the start of the next frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int index, std::string name, Builder builder);
    static void LoadScene(int index);
    // Loads at once (start-up and tests); the frame loop uses this for pending loads.
    static void LoadSceneNow(int index);
    static bool HasPendingLoad() { return pending_ >= 0; }
    static void ProcessPendingLoad();
    static int ActiveSceneIndex() { return active_; }
    static std::string ActiveSceneName();
    // Called after each load with the new scene's index.
    static void AddSceneLoadedListener(std::function<void(int)> fn);
    static void Reset();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    static inline std::map<int, Entry> scenes_;
    static inline std::vector<std::function<void(int)>> loaded_;
    static inline int pending_ = -1;
    static inline int active_ = -1;
};

}  // namespace Engine
