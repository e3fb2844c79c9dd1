// One frame of the tween manager with 1,000 running float tweens: the steady state the game sits
// in while a board of pieces animates. The tweens loop forever, so none starts or ends during the
// run; "allocs" counts heap allocations per frame and should stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/tween/Tweens.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacements of the global allocator. Kept out of line: inlined into callers, g++ 12
// mistakes their malloc/free pairing for a mismatch with new/delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Engine;

void BM_UpdateThousandFloatTweens(benchmark::State& state) {
    constexpr int kTweens = 1000;
    auto& manager = TweenManager::Get();
    manager.Clear();
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        auto t = Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + i,
                                   0.5f + 0.001f * i);
        t->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    }
    manager.Update(0.016f, 0.016f);  // start-up reads the start values here, outside the timing

    const long before = gAllocations.load();
    for (auto _ : state) {
        manager.Update(0.016f, 0.016f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    const long allocations = gAllocations.load() - before;

    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    manager.Clear();
}
BENCHMARK(BM_UpdateThousandFloatTweens);

}  // namespace
