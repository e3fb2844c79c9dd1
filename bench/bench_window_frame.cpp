// Frames shown in a real window, side by side with the floor: a bare SDL window of the same size
// that only clears and presents. "Gpu" is the window drawing through SDL's renderer, "Software"
// the same window with --renderer software (the software target and one texture upload a frame).
// "Playing" makes a turn every 20 frames on a busy level, so slides, triangles and trails keep
// moving; "Resting" is that level with nothing moving; "Menu" has the main menu open, the camera
// blur on over the board (whose glints go on), while a small image of the canvas fades in and out.
// CPU time is the whole process's (a GL driver's threads count too), per frame; the counters give
// frame time percentiles in milliseconds and the share of frames slower than 60 a second.
// Vertical sync is off, so a frame costs what it costs. It needs a display (Xvfb will do);
// scripts/measure_frames.sh runs it at 1920 x 1080 and 3840 x 2160 with each program in a process
// of its own.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BusyLevel.h"

#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/PngFile.h"
#include "engine/render/RectTransform.h"
#include "game/flow/Director.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameScene.h"
#include "game/input/InputContext.h"
#include "game/input/InputManager.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"

namespace {

using namespace Zentrel;
using Clock = std::chrono::steady_clock;

// Per-frame wall times, as percentiles.
class FrameTimes {
public:
    void Start() { start_ = Clock::now(); }
    void Stop() {
        times_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
    }
    void Report(benchmark::State& state) {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        auto at = [this](double q) {
            return times_[std::min(times_.size() - 1, static_cast<size_t>(q * times_.size()))];
        };
        state.counters["p50_ms"] = at(0.5);
        state.counters["p95_ms"] = at(0.95);
        state.counters["p99_ms"] = at(0.99);
        // Frames that took longer than a refresh at 60 Hz, in percent: with vertical sync on,
        // each would have shown the frame before once more.
        const auto late = std::count_if(times_.begin(), times_.end(),
                                        [](double ms) { return ms > 1000.0 / 60.0; });
        state.counters["late_pct"] =
            100.0 * static_cast<double>(late) / static_cast<double>(times_.size());
    }

private:
    Clock::time_point start_;
    std::vector<double> times_;
};

void BM_Floor(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError("no renderer");
    } else {
        FrameTimes times;
        for (auto _ : state) {
            times.Start();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            times.Stop();
        }
        times.Report(state);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

enum class Scene { Playing, Resting, Menu };

void Game(benchmark::State& state, const std::string& name, bool gpu, Scene scene) {
    Engine::SdlWindow window;
    Engine::SdlWindow::Settings settings;
    settings.width = static_cast<int>(state.range(0));
    settings.height = static_cast<int>(state.range(1));
    settings.vsync = false;
    settings.gpu = gpu;
    std::string error;
    if (!window.Open(settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (gpu && !window.drawsOnGpu()) {
        state.SkipWithError("no GPU renderer here");
        return;
    }
    Engine::SdlFont fonts;
    if (fonts.OpenDefault(error)) window.SetFontRasterizer(&fonts);
    GameContent content;
    content.Load(GameContent::DefaultAssetDir());
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.Reset();
    Engine::Camera::screenSize = window.DrawableSize();
    // The game's class-wide state outlives the scenes of earlier runs: each run starts it afresh.
    Director::gameMode = GameMode::Game;
    UIManager::isMenuMoving = false;
    UIManager::currentLayer = nullptr;
    InputContextState::current = InputContext::GameContext;
    LevelAnimation::isLevelLoading = false;
    GameLevel level = Bench::BusyLevel();
    level.moveCount = 1000000;  // moves never run out
    GameScene::Build(runtime.scene(), content, level);
    runtime.SetRenderHook([&window] { window.RenderFrame(Engine::Runtime::scene()); });
    runtime.Step(1.0f / 60.0f);
    while (LevelAnimation::isLevelLoading) runtime.Step(1.0f / 60.0f);
    // The main menu opened as a press of its button does, and given the time to unfold.
    Engine::Image* fading = nullptr;  // a small image of the canvas
    if (scene == Scene::Menu) {
        for (LayerMenu* menu : runtime.scene().FindObjectsOfType<LayerMenu>()) menu->OpenMenu();
        for (int i = 0; i < 120; ++i) runtime.Step(1.0f / 60.0f);
        for (Engine::Image* image : runtime.scene().FindObjectsOfType<Engine::Image>()) {
            const auto* rect = image->gameObject().GetComponent<Engine::RectTransform>();
            if (!fading && rect && image->color.a == 1 && rect->sizeDelta.x > 20 &&
                rect->sizeDelta.x * rect->sizeDelta.y < 300 * 300)
                fading = image;
        }
        if (!fading) {
            state.SkipWithError("the menu has no image to fade");
            return;
        }
    }
    FrameTimes times;
    int frame = 0;
    const uint64_t shownBefore = window.framesShown();
    for (auto _ : state) {
        times.Start();
        SDL_Event e;
        while (SDL_PollEvent(&e)) window.HandleEvent(e);
        // Behind the menu the board stands still while the canvas animates.
        if (scene == Scene::Menu)
            fading->color.a = 0.5f + 0.5f * static_cast<float>(++frame % 30) / 30.0f;
        if (scene == Scene::Playing && ++frame % 20 == 0)
            InputManager::OnMove.Invoke(frame % 40 ? Engine::Vec2{0, 1} : Engine::Vec2{0, -1});
        runtime.Step(1.0f / 60.0f);
        times.Stop();
    }
    times.Report(state);
    // ZENTREL_PICTURE_DIR keeps each run's last picture, to hold the renderers' side by side.
    if (const char* dir = std::getenv("ZENTREL_PICTURE_DIR")) {
        Engine::Bitmap picture;
        if (window.ReadPicture(picture))
            Engine::PngFile::Write(
                std::string(dir) + "/" + name + "-" + std::to_string(state.range(0)) + ".png",
                picture);
    }
    state.counters["shown"] = benchmark::Counter(
        static_cast<double>(window.framesShown() - shownBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    runtime.Reset();
}

void BM_GpuPlaying(benchmark::State& s) {
    Game(s, "GpuPlaying", true, Scene::Playing);
}
void BM_GpuResting(benchmark::State& s) {
    Game(s, "GpuResting", true, Scene::Resting);
}
void BM_GpuMenu(benchmark::State& s) {
    Game(s, "GpuMenu", true, Scene::Menu);
}
void BM_SoftwarePlaying(benchmark::State& s) {
    Game(s, "SoftwarePlaying", false, Scene::Playing);
}
void BM_SoftwareMenu(benchmark::State& s) {
    Game(s, "SoftwareMenu", false, Scene::Menu);
}
void BM_SoftwareResting(benchmark::State& s) {
    Game(s, "SoftwareResting", false, Scene::Resting);
}

// A fixed number of frames (ZENTREL_BENCH_FRAMES, else 600) in one run of each case: the peak
// memory of the process is then that run's, not the largest of several runs after each other.
void Sizes(benchmark::internal::Benchmark* b) {
    const char* frames = std::getenv("ZENTREL_BENCH_FRAMES");
    const int n = frames ? std::max(1, std::atoi(frames)) : 600;
    b->Args({1920, 1080})->Args({3840, 2160});
    b->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(n);
}

}  // namespace

BENCHMARK(BM_Floor)->Apply(Sizes);
BENCHMARK(BM_GpuPlaying)->Apply(Sizes);
BENCHMARK(BM_GpuResting)->Apply(Sizes);
BENCHMARK(BM_GpuMenu)->Apply(Sizes);
BENCHMARK(BM_SoftwarePlaying)->Apply(Sizes);
BENCHMARK(BM_SoftwareResting)->Apply(Sizes);
BENCHMARK(BM_SoftwareMenu)->Apply(Sizes);
