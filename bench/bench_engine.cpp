// One frame of the engine loop with 500 objects and 1,000 running tweens.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

// Steps the whole runtime with objects that each carry a small Update and are moved and scaled by
// long tweens. The tweens are created and stepped once before timing, so the loop measures running
// ones rather than their start-up.
class Spinner : public Engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

void BM_FrameWith500ObjectsAnd1000Tweens(benchmark::State& state) {
    auto& runtime = Engine::Runtime::Get();
    runtime.Reset();
    std::vector<Engine::Transform*> transforms;
    for (int i = 0; i < 500; ++i) {
        auto& g = runtime.scene().CreateGameObject("o");
        g.AddComponent<Spinner>();
        transforms.push_back(&g.transform());
    }
    auto refill = [&] {
        // Two tweens per object make 1,000 in one pass over the 500 objects. At 1,000 seconds
        // each, a tween spans 60,000 steps of 1/60 s.
        while (Engine::TweenManager::Get().ActiveCount() < 1000)
            for (auto* t : transforms) {
                Engine::TransformTweens::Move(*t, {5, 5, 0}, 1000.0f);
                Engine::TransformTweens::Scale(*t, {2, 2, 0}, 1000.0f);
                if (Engine::TweenManager::Get().ActiveCount() >= 1000) break;
            }
    };
    refill();
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    // Taken after the loop, so it shows how many tweens were still running at the end.
    state.counters["tweens"] = static_cast<double>(Engine::TweenManager::Get().ActiveCount());
    runtime.Reset();
}
BENCHMARK(BM_FrameWith500ObjectsAnd1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
