#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "game/input/InputDeviceInterface.h"
#include "game/menus/UIManager.h"
#include "game/router/InputManager.h"
#include "game/rules/RulesFixture.h"

namespace Zentrel::Testing {

namespace {

// The whole way of a key: SDL's queue, the SDL input layer, the input system, the router, the
// move driver and both characters of a real game scene.
class SdlInputEndToEndTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sdl = std::make_unique<Engine::SdlInput>(input);
        sdl->Init();
    }
    void TearDown() override {
        RulesTest::TearDown();
        sdl.reset();
        SDL_Quit();
    }

    static void PushKey(Uint32 type, SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // What the event loop does before each frame.
    void PumpAndStep() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
        Step();
    }

    Engine::InputSystem input;
    std::unique_ptr<Engine::SdlInput> sdl;
};

}  // namespace

TEST_F(SdlInputEndToEndTest, TheRightArrowMovesBothCharacters) {
    Start({}, CellCentre(1, 3), CellCentre(9, 3));
    Engine::Runtime::scene().CreateGameObject("Input").AddComponent<InputManager>(input).Init();

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    PumpAndStep();
    PushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
    PumpAndStep();
    Settle();

    EXPECT_EQ(Left().Position2D(), CellCentre(6, 3));
    EXPECT_EQ(Right().Position2D(), CellCentre(14, 3));
    EXPECT_EQ(Mover().move, 4);
}

// The system's pointer, as SDL shows it: gone while the keys are in use, back with the mouse.
TEST_F(SdlInputEndToEndTest, TheKeysHideTheSystemPointerAndTheMouseShowsItAgain) {
    Start({}, CellCentre(1, 3), CellCentre(9, 3));
    InputManager::currentInputDevice = InputDevice::Touch;  // as a run starts
    Engine::SdlWindow window;  // not opened: the pointer is SDL's, not the window's
    Engine::SdlPlatform platform(window);
    Engine::Application::SetPlatform(&platform);
    Engine::GameObject& ui = Engine::Runtime::scene().CreateGameObject("UI");
    ui.AddComponent<UIManager>().inputDeviceInterface = &ui.AddComponent<InputDeviceInterface>();
    Engine::Runtime::scene().CreateGameObject("Input").AddComponent<InputManager>(input).Init();
    PumpAndStep();
    ASSERT_EQ(InputManager::currentInputDevice, InputDevice::Mouse);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    PumpAndStep();
    PushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
    PumpAndStep();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 30;
    motion.motion.xrel = 3;
    ASSERT_EQ(SDL_PushEvent(&motion), 1) << SDL_GetError();
    PumpAndStep();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    Engine::Application::SetPlatform(nullptr);
}

}  // namespace Zentrel::Testing
