#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlInput.h"
#include "game/input/InputManager.h"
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

}  // namespace Zentrel::Testing
