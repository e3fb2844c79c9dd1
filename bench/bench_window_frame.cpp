// Frames shown in a real window, side by side with the floor: a bare SDL window of the same size
// that only clears and presents. "Gpu" is the window drawing through SDL's renderer, "Software"
// the same window with --renderer software (the software target and one texture upload a frame).
// Each screen is reached as a player reaches it (the headless game's keys and clicks, then the
// window draws every frame the game steps) and kept busy as a player keeps it:
//   Playing        a busy level, a turn every 20 frames, so slides, triangles and trails move
//   Resting        that level with nothing moving
//   Cascades       level 1, solved by its one move each time it has opened: the closing and
//                  opening cascades, one after the other
//   Menu           the main menu opened with Escape, the highlight moved every half second
//   LevelSelect    the menu on a level of the game, the pointer holding an arrow of its level
//                  select (turning round at either end), so the level behind changes
//   Settings       the settings page, the highlight moved from line to line every half second
//   Achievements   the achievements panel, likewise
//   EditorDrawing  the editor on the busy level, a wall picked and the brush drawn over the cells
//   EditorResting  the editor with nothing moving
//   MyLevels       the editor's My levels page
//   PlayTesting    the editor's play-test of the busy level, a turn every 20 frames
//   Hidden         the busy level in a window that has been hidden: the run is one wait on the
//                  window's events as long as its frames at 60 a second, as the main loop sleeps
//                  (nothing is drawn; no frame times)
// CPU time is the whole process's (a GL driver's threads count too), per frame; the counters give
// frame time percentiles in milliseconds, the share of frames slower than 60 a second and the
// frames shown per frame stepped.
// StartWindowed and StartFullScreen run the game's start (the command line's window run, to its
// first frame, then closed) beside FloorStartWindowed and FloorStartFullScreen, which open a bare
// window, clear, present and close it.
// Vertical sync is off, so a frame costs what it costs. It needs a display (Xvfb will do);
// scripts/measure_frames.sh runs it at 1920 x 1080 and 3840 x 2160 with each case in a process
// of its own.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BusyLevel.h"
#include "TestFolder.h"

#include "app/CommandLine.h"
#include "app/WindowGame.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/platform/sdl/SdlEvents.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "game/flow/GameContent.h"
#include "game/menus/ComponentButton.h"
#include "game/services/AchievementManager.h"
#include "game/services/SaveManager.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace {

using namespace Zentrel;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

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

enum class Screen {
    Playing,
    Resting,
    Cascades,
    Menu,
    LevelSelect,
    Settings,
    Achievements,
    EditorDrawing,
    EditorResting,
    MyLevels,
    PlayTesting,
    Hidden
};

bool InEditor(Screen s) {
    return s == Screen::EditorDrawing || s == Screen::EditorResting || s == Screen::MyLevels ||
           s == Screen::PlayTesting;
}

// The tokens that bring a player from the start of the level to the screen.
const char* WayTo(Screen s) {
    switch (s) {
        case Screen::Menu:
        case Screen::LevelSelect:
            return "menu";
        case Screen::Settings:
            return "menu click:settings";
        case Screen::Achievements:
            return "menu click:achievements";
        case Screen::EditorDrawing:
            return "pick:WallDefault";
        case Screen::MyLevels:
            return "click:mylevels";
        case Screen::PlayTesting:
            return "playpause";
        default:
            return "";
    }
}

// A folder of its own for the run's saves, gone at the end.
class SavesFolder {
public:
    SavesFolder() : path_(Testing::MakeTestFolder("zentrel-bench")) {}
    ~SavesFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void Press(Engine::InputSystem& input, int frame, int every, Engine::Key a, Engine::Key b) {
    // Pressed on one frame, let go on the next; `a` and `b` in turn.
    const Engine::Key key = (frame / every) % 2 ? b : a;
    if (frame % every == 0) input.QueueEvent(Engine::InputEvent::KeyDown(key));
    if (frame % every == 1) input.QueueEvent(Engine::InputEvent::KeyUp(key));
}

void Game(benchmark::State& state, const std::string& name, bool gpu, Screen screen) {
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
    // The shipped menu row leaves the achievements button out; the panel is measured behind a
    // button of its own at the row's end, as the menu tests show it.
    if (screen == Screen::Achievements)
        content.scene.menu.topButtons.push_back({"achievements", true});
    Engine::Camera::screenSize = window.DrawableSize();
    SavesFolder data;
    AchievementManager::OpenDefault(data.path());

    std::optional<GameLevel> level = Bench::BusyLevel();
    level->moveCount = 1000000;  // moves never run out
    std::optional<int> start;
    state.counters["keeps"] = window.keepsPicture();
    if (screen == Screen::Cascades) {
        level = GameLevel::Load(GameContent::DefaultAssetDir() / "levels" / "level01.json", error);
        if (!level) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    if (screen == Screen::LevelSelect) {
        level.reset();  // a level of the game's own, in the middle
        start = 45;
    }
    std::optional<App::HeadlessGame> game;
    game.emplace(content, data.path(), level, start, std::vector<float>{kFrame},
                 InEditor(screen) ? GameMode::SandboxEdit : GameMode::Game);
    if (screen == Screen::LevelSelect) {
        // Every level reached, so that both arrows go somewhere.
        SaveManager::SetLastLevel(90);
    }
    Engine::Runtime& runtime = Engine::Runtime::Get();
    runtime.SetRenderHook([&window] { window.RenderFrame(Engine::Runtime::scene()); });
    std::vector<App::PlayToken> tokens;
    App::PlayToken::Parse(WayTo(screen), tokens, error);
    for (const App::PlayToken& t : tokens) {
        std::string warning;
        if (!game->Apply(t, &warning)) {
            state.SkipWithError(warning.c_str());
            return;
        }
        game->Settle();
    }
    game->StepFor(1.0f);
    Engine::InputSystem& input = game->input();
    Engine::SdlInput sdlInput(input);

    // The level select: the pointer on an arrow, held.
    const char* arrow = "previous";
    auto holdArrow = [&] {
        input.QueueEvent(Engine::InputEvent::MouseButtonUp(Engine::MouseButton::Left));
        runtime.Step(kFrame);
        std::string warning;
        if (!game->PointAt(arrow, &warning)) return false;
        input.QueueEvent(Engine::InputEvent::MouseButtonDown(Engine::MouseButton::Left));
        return true;
    };
    auto arrowUsable = [&] {
        const char* object =
            std::string(arrow) == "previous" ? "PreviousLevelButton" : "NextLevelButton";
        Engine::GameObject* g = runtime.scene().Find(object);
        const ComponentButton* b = g ? g->GetComponent<ComponentButton>() : nullptr;
        return b && b->interactable();
    };
    if (screen == Screen::LevelSelect && !holdArrow()) {
        state.SkipWithError("the level select's arrow is not shown");
        return;
    }
    // The editor's brush, down over the left half's cells.
    if (screen == Screen::EditorDrawing)
        input.QueueEvent(Engine::InputEvent::MouseButtonDown(Engine::MouseButton::Left));
    if (screen == Screen::Hidden) {
        // Hidden as the desktop hides it: the window hears of it among its events.
        SDL_HideWindow(window.sdlWindow());
        for (int i = 0; i < 100 && !window.hidden(); ++i) {
            SDL_Delay(1);
            SDL_Event e;
            while (SDL_PollEvent(&e)) window.HandleEvent(e);
        }
        if (!window.hidden()) {
            state.SkipWithError("the window was not hidden");
            return;
        }
    }

    FrameTimes times;
    int frame = 0;
    int turned = 0;
    const uint64_t shownBefore = window.framesShown();
    const int solvedBefore = game->solvedCount();
    for (auto _ : state) {
        times.Start();
        if (screen == Screen::Hidden) {
            // The game waits on its events with no limit while it is hidden, so the run's whole
            // time is one wait, taken in the first frame: a frame's CPU is then a 60th of a
            // second of a hidden game's, not the cost of waking up every 60th as a wait with a
            // limit of one frame would.
            if (frame++ == 0) {
                bool running = true;
                Engine::SdlEvents::SleepWhileHidden(
                    window, sdlInput, running, {},
                    static_cast<int>(1000 * kFrame * static_cast<float>(state.max_iterations)));
            }
            continue;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) window.HandleEvent(e);
        switch (screen) {
            case Screen::Playing:
            case Screen::PlayTesting:
                Press(input, frame, 20, Engine::Key::UpArrow, Engine::Key::DownArrow);
                break;
            case Screen::Cascades:
                Press(input, frame, 20, Engine::Key::RightArrow, Engine::Key::RightArrow);
                break;
            case Screen::Menu:
                Press(input, frame, 30, Engine::Key::RightArrow, Engine::Key::LeftArrow);
                break;
            case Screen::Settings:
            case Screen::Achievements:
                // From line to line; left and right would change a setting.
                Press(input, frame, 30, Engine::Key::DownArrow, Engine::Key::UpArrow);
                break;
            case Screen::LevelSelect:
                // At either end the arrow turns grey: the other one is held then.
                if (frame % 10 == 0 && !arrowUsable()) {
                    arrow = std::string(arrow) == "previous" ? "next" : "previous";
                    ++turned;
                    holdArrow();
                }
                break;
            case Screen::EditorDrawing:
                if (frame % 4 == 0)
                    if (const Engine::Camera* camera =
                            Engine::Renderer::MainCamera(runtime.scene())) {
                        // Row by row over the cells inside the walls, back and forth.
                        const int cell = (frame / 4) % 36, row = cell / 6, col = cell % 6;
                        const int x = 1 + (row % 2 ? 5 - col : col), y = 1 + row;
                        const Engine::Vec2 to = camera->WorldToScreenPoint({x - 7.5f, y - 3.5f});
                        input.QueueEvent(
                            Engine::InputEvent::MouseMove(to, to - input.mouse().position()));
                    }
                break;
            default:
                break;
        }
        ++frame;
        runtime.Step(kFrame);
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
    if (screen == Screen::Cascades) state.counters["levels"] = game->solvedCount() - solvedBefore;
    if (screen == Screen::LevelSelect) state.counters["turns"] = turned;
    game.reset();
    AchievementManager::SetStore(nullptr);
}

#define SCREEN(S)                           \
    void BM_Gpu##S(benchmark::State& s) {   \
        Game(s, "Gpu" #S, true, Screen::S); \
    }
SCREEN(Playing)
SCREEN(Resting)
SCREEN(Cascades)
SCREEN(Menu)
SCREEN(LevelSelect)
SCREEN(Settings)
SCREEN(Achievements)
SCREEN(EditorDrawing)
SCREEN(EditorResting)
SCREEN(MyLevels)
SCREEN(PlayTesting)
SCREEN(Hidden)
#undef SCREEN

void BM_SoftwarePlaying(benchmark::State& s) {
    Game(s, "SoftwarePlaying", false, Screen::Playing);
}
void BM_SoftwareResting(benchmark::State& s) {
    Game(s, "SoftwareResting", false, Screen::Resting);
}
void BM_SoftwareMenu(benchmark::State& s) {
    Game(s, "SoftwareMenu", false, Screen::Menu);
}

// The floor's start: a bare window opened, one frame cleared and presented in step with the
// display, the window closed.
void FloorStart(benchmark::State& state, bool fullscreen) {
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError("no display");
            return;
        }
        SDL_DisplayMode desktop{};
        int w = 1280, h = 720;
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
        if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            w = desktop.w;
            h = desktop.h;
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        SDL_Window* window =
            SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        // Presenting in step with the display, as the game's window does.
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                   : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!renderer) {
            state.SkipWithError("no renderer");
            return;
        }
    }
}

// The game's start as the command line makes it, to the first frame on screen, then closed.
void GameStart(benchmark::State& state, bool fullscreen) {
    for (auto _ : state) {
        state.PauseTiming();
        SavesFolder data;  // a first start, as a new player's
        std::vector<std::string> args{"--frames", "1", "--data-dir", data.path().string()};
        if (!fullscreen) args.push_back("--windowed");
        std::string error;
        const auto cl = App::CommandLine::Parse(args, error);
        state.ResumeTiming();
        std::ostringstream err;
        if (!cl || App::WindowGame::Run(*cl, err) != 0) {
            state.SkipWithError((error + err.str()).c_str());
            return;
        }
    }
}

void BM_FloorStartWindowed(benchmark::State& s) {
    FloorStart(s, false);
}
void BM_FloorStartFullScreen(benchmark::State& s) {
    FloorStart(s, true);
}
void BM_StartWindowed(benchmark::State& s) {
    GameStart(s, false);
}
void BM_StartFullScreen(benchmark::State& s) {
    GameStart(s, true);
}

// A fixed number of frames (ZENTREL_BENCH_FRAMES, else 600) in one run of each case: the peak
// memory of the process is then that run's, not the largest of several runs after each other.
void Sizes(benchmark::internal::Benchmark* b) {
    const char* frames = std::getenv("ZENTREL_BENCH_FRAMES");
    const int n = frames ? std::max(1, std::atoi(frames)) : 600;
    b->Args({1920, 1080})->Args({3840, 2160});
    b->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(n);
}

// A few starts in a run (ZENTREL_BENCH_STARTS, else 5), the size that of the screen it runs on
// (the window's own size when windowed, the desktop's when full screen).
void Starts(benchmark::internal::Benchmark* b) {
    const char* starts = std::getenv("ZENTREL_BENCH_STARTS");
    const int n = starts ? std::max(1, std::atoi(starts)) : 5;
    b->Args({1920, 1080})->Args({3840, 2160});
    b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(n);
}

}  // namespace

BENCHMARK(BM_Floor)->Apply(Sizes);
BENCHMARK(BM_GpuPlaying)->Apply(Sizes);
BENCHMARK(BM_GpuResting)->Apply(Sizes);
BENCHMARK(BM_GpuCascades)->Apply(Sizes);
BENCHMARK(BM_GpuMenu)->Apply(Sizes);
BENCHMARK(BM_GpuLevelSelect)->Apply(Sizes);
BENCHMARK(BM_GpuSettings)->Apply(Sizes);
BENCHMARK(BM_GpuAchievements)->Apply(Sizes);
BENCHMARK(BM_GpuEditorDrawing)->Apply(Sizes);
BENCHMARK(BM_GpuEditorResting)->Apply(Sizes);
BENCHMARK(BM_GpuMyLevels)->Apply(Sizes);
BENCHMARK(BM_GpuPlayTesting)->Apply(Sizes);
BENCHMARK(BM_GpuHidden)->Apply(Sizes);
BENCHMARK(BM_SoftwarePlaying)->Apply(Sizes);
BENCHMARK(BM_SoftwareResting)->Apply(Sizes);
BENCHMARK(BM_SoftwareMenu)->Apply(Sizes);
BENCHMARK(BM_FloorStartWindowed)->Apply(Starts);
BENCHMARK(BM_FloorStartFullScreen)->Apply(Starts);
BENCHMARK(BM_StartWindowed)->Apply(Starts);
BENCHMARK(BM_StartFullScreen)->Apply(Starts);
