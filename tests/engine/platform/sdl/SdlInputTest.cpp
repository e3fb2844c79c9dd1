/*
 * Checks how SDL events become the state of the engine's mouse, touchscreen, keyboard and gamepad.
 * Events reach SdlInput either straight from a test through Feed or out of SDL's own queue through
 * Pump; both then update the InputSystem with a later time, and the tests read the result there.
 * The fixture starts SDL and opens a window for each test, and takes both down again afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/platform/sdl/SdlInput.h"

using Engine::Key;
using Engine::Vec2;

namespace {

// SDL's dummy video driver with one 640 x 480 window; events are built here and handed over.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver inside SDL_Init, so the variable has to be set before that
        // call.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The hidden window never has the focus; pads are heard anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        sdl = std::make_unique<Engine::SdlInput>(input);
        sdl->SetWindow(window);
        sdl->Init();
    }
    // GoogleTest calls this even when SetUp failed, so both pointers may still be null.
    void TearDown() override {
        sdl.reset();  // it closes its controllers while SDL still runs
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Hands every event SDL has queued to the input layer, then updates the input system.
    void Pump() {
        // Whatever is queued falls into a single update, while Feed gives its one event an update
        // of its own.
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
        input.Update(now += 0.02);
    }
    void Feed(const SDL_Event& e) {
        sdl->HandleEvent(e);
        input.Update(now += 0.02);
    }
    static SDL_Event Motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
        SDL_Event e{};
        // The key code stays 0, so a key can only be recognised by its scancode.
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        return e;
    }

    // Declared before sdl, which is built on it, and so destroyed after it.
    Engine::InputSystem input;
    std::unique_ptr<Engine::SdlInput> sdl;
    SDL_Window* window = nullptr;
    double now = 0;
};

TEST_F(SdlInputTest, PointersCountPixelsUpFromTheBottomLeft) {
    Feed(Motion(100, 30, 5, 2));
    // SDL counts y down from the top: 480 - 30 = 450, and a move of 2 down becomes -2.
    EXPECT_EQ(input.mouse().position(), Vec2(100, 450));
    EXPECT_EQ(input.mouse().delta(), Vec2(5, -2));

    // SDL's mouse copy of a touch is no mouse movement.
    SDL_Event copy = Motion(10, 10, 90, 20);
    copy.motion.which = SDL_TOUCH_MOUSEID;
    Feed(copy);
    EXPECT_EQ(input.mouse().position(), Vec2(100, 450));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    // Finger positions are fractions of the window: 0.25 * 640 = 160 across, and 480 - 0.25 * 480
    // = 360 up.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Feed(finger);
    ASSERT_NE(input.touchscreen(), nullptr);
    EXPECT_TRUE(input.touchscreen()->isPressed());
    EXPECT_EQ(input.touchscreen()->primaryTouchPosition(), Vec2(160, 360));
}

TEST_F(SdlInputTest, AWarpMovesTheCursorWithoutLookingLikeTheMouseMoving) {
    Feed(Motion(100, 100, 1, 1));
    // A height of 400 from the bottom is y = 80 in SDL's count, where the movement fed below
    // carries on.
    input.mouse().WarpCursorPosition({320, 400});
    Pump();
    EXPECT_EQ(input.mouse().position(), Vec2(320, 400));
    EXPECT_EQ(input.mouse().delta(), Vec2(0, 0));
    // The player's next movement is seen again.
    Feed(Motion(330, 80, 10, 0));
    EXPECT_EQ(input.mouse().position(), Vec2(330, 400));
    EXPECT_EQ(input.mouse().delta(), Vec2(10, 0));
}

TEST_F(SdlInputTest, KeysArriveByPositionOncePerPress) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    const Case cases[] = {{SDL_SCANCODE_RIGHT, Key::RightArrow}, {SDL_SCANCODE_Q, Key::Q},
                          {SDL_SCANCODE_0, Key::Digit0},         {SDL_SCANCODE_KP_0, Key::Numpad0},
                          {SDL_SCANCODE_KP_9, Key::Numpad9},     {SDL_SCANCODE_F12, Key::F12},
                          {SDL_SCANCODE_ESCAPE, Key::Escape},    {SDL_SCANCODE_TAB, Key::Tab}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        Feed(KeyEvent(SDL_KEYDOWN, c.scancode));
        EXPECT_TRUE(input.keyboard().IsPressed(c.key));
        Feed(KeyEvent(SDL_KEYUP, c.scancode));
        EXPECT_FALSE(input.keyboard().IsPressed(c.key));
    }
    // The letters type what SDL's layout says they type.
    EXPECT_EQ(input.keyboard().CharacterOf(Key::Q),
              static_cast<char32_t>(SDL_GetKeyFromScancode(SDL_SCANCODE_Q)));
}

TEST_F(SdlInputTest, APluggedControllerReportsItsSticksUpPositive) {
    // SetUp itself asks SDL only for video, so it is SdlInput::Init that has brought the
    // controllers up.
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x054C;  // Sony
    desc.product_id = 0x09CC;
    desc.name = "Virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    if (!SDL_IsGameController(index)) GTEST_SKIP() << "no controller mapping for a virtual pad";
    Pump();  // the device-added event
    ASSERT_NE(input.currentGamepad(), nullptr);
    Engine::Gamepad& pad = *input.currentGamepad();
    EXPECT_EQ(pad.family(), Engine::GamepadFamily::PlayStation);

    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // Values set on a virtual joystick become events only at a joystick update; Pump then collects
    // them.
    SDL_JoystickUpdate();
    Pump();
    // The full -32768 must give 1: divided by 32767 without a clamp it would be about 1.00003,
    // which EXPECT_FLOAT_EQ rejects.
    EXPECT_FLOAT_EQ(pad.leftStick().y, 1.0f);
    EXPECT_TRUE(pad.IsPressed(Engine::GamepadButton::South));

    SDL_JoystickClose(joystick);
    // Detaching the device queues a removal event, and Pump delivers it to SdlInput.
    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_EQ(input.currentGamepad(), nullptr);
}

}  // namespace
