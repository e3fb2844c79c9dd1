#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Director.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/Layer.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/InputManager.h"

namespace Zentrel::Testing {

// A button that notes the simulated clicks it receives: "enter", "down", "up", "exit".
class RecordingButton : public ComponentButton {
public:
    std::vector<std::string> calls;
    void OnEnter() override {
        calls.push_back("enter");
        ComponentButton::OnEnter();
    }
    void OnDown() override {
        calls.push_back("down");
        ComponentButton::OnDown();
    }
    void OnUp() override {
        calls.push_back("up");
        ComponentButton::OnUp();
    }
    void OnExit() override {
        calls.push_back("exit");
        ComponentButton::OnExit();
    }
};

// A UI layer that notes what the router hands it.
class RecordingLayer : public Layer {
public:
    std::vector<std::string> calls;
    void SelectAction(const Engine::CallbackContext& context) override {
        Engine::Vec2 v = context.ReadValue<Engine::Vec2>();
        calls.push_back("select " + std::to_string(static_cast<int>(v.x)) + "," +
                        std::to_string(static_cast<int>(v.y)));
    }
    void SubmitDownAction() override { calls.push_back("submit down"); }
    void SubmitUpAction() override { calls.push_back("submit up"); }
};

// The router over an input system of its own, fed through the same queue the SDL layer uses and
// stepped by the real frame loop. A 1024 x 1024 screen seen by a camera of size 4 makes one world
// unit exactly 128 pixels, with the origin at the screen's centre.
class RouterTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kPixelsPerUnit = 128.0f;

    void SetUp() override {
        Engine::Runtime::Get().Reset();
        Engine::EventSystem::Get().Reset();
        Director::gameMode = GameMode::Game;
        LevelAnimation::isLevelLoading.Reset();
        InputManager::currentContext = InputContext::GameContext;
        InputManager::currentInputDevice = InputDevice::Touch;
        UIManager::currentLayer = nullptr;
        savedScreen_ = Engine::Camera::screenSize;
        Engine::Camera::screenSize = {1024, 1024};
        moves.clear();
        subscription_ =
            InputManager::OnMove.Subscribe([this](Engine::Vec2 d) { moves.push_back(d); });
    }
    void TearDown() override {
        Engine::Runtime::Get().Reset();
        InputManager::OnMove.Unsubscribe(subscription_);
        InputManager::currentContext = InputContext::GameContext;
        Director::gameMode = GameMode::Game;
        UIManager::currentLayer = nullptr;
        Engine::Camera::screenSize = savedScreen_;
    }

    // A camera of its own, for tests that do not build the game scene.
    void AddCamera() {
        Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject("Main Camera");
        g.transform().SetPosition({0, 0, -10});
        g.AddComponent<Engine::Camera>().orthographicSize = 4.0f;
    }
    // The router, with `prepare` run on it before Init.
    template <class Prepare>
    InputManager& StartRouter(Prepare prepare) {
        Engine::GameObject& g = Engine::Runtime::scene().CreateGameObject("Input");
        router = &g.AddComponent<InputManager>(input);
        prepare(*router);
        router->Init();
        return *router;
    }
    InputManager& StartRouter() {
        return StartRouter([](InputManager&) {});
    }
    template <class T = RecordingButton>
    T& AddButton(const char* name) {
        return Engine::Runtime::scene().CreateGameObject(name).AddComponent<T>();
    }

    // Queues the events, then runs one frame.
    template <class... Events>
    void Step(const Events&... events) {
        (input.QueueEvent(events), ...);
        Engine::Runtime::Get().Step(kFrame);
    }
    void StepFor(float seconds) { Engine::Runtime::Get().StepFor(seconds, kFrame); }

    static Engine::Vec2 Pixels(Engine::Vec2 world) {
        return {512 + world.x * kPixelsPerUnit, 512 + world.y * kPixelsPerUnit};
    }

    Engine::InputSystem input;
    InputManager* router = nullptr;
    std::vector<Engine::Vec2> moves;

private:
    Engine::Vec2 savedScreen_;
    size_t subscription_ = 0;
};

}  // namespace Zentrel::Testing
