/*
 * Builds the splash by hand: a camera, the objects that outlive the scene, and a canvas with a
 * logo and word mark. HalvekOpening then animates what is built here, so the values set are its
 * starting points. When its fade ends it reveals the main canvas, initialises the input router and
 * loads the game scene.
 */
#include "game/scene/SplashScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "game/router/InputManager.h"
#include "game/scene/HalvekOpening.h"
#include "game/services/DontDestroy.h"
#include "game/services/VSync.h"

using Engine::GameObject;

namespace Zentrel {

void SplashScene::Build(Engine::Scene& scene, Engine::InputSystem& input,
                        const DiscordManager::Settings* presence) {
    GameObject& cameraObject = scene.CreateGameObject("Splash Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Engine::Camera>().backgroundColor = {0.05f, 0.05f, 0.08f, 1};

    // What lives for the whole run.
    GameObject& persistent = scene.CreateGameObject("Persistent");
    persistent.AddComponent<DontDestroy>();
    persistent.AddComponent<VSync>();
    auto& router = persistent.AddComponent<InputManager>(input);
    // Needs no DontDestroy, since DiscordManager's own Awake keeps its object. Apply copies the
    // settings, so the pointer need not outlive this call.
    if (presence)
        scene.CreateGameObject("DiscordManager").AddComponent<DiscordManager>().Apply(*presence);
    GameObject& mainCanvas = scene.CreateGameObject("MainCanvas");
    mainCanvas.AddComponent<DontDestroy>();
    auto& mainGroup = mainCanvas.AddComponent<Engine::CanvasGroup>();
    // Invisible until the opening fades this group to 1.
    mainGroup.alpha = 0.0f;

    GameObject& canvas = scene.CreateGameObject("SplashCanvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& group = canvas.AddComponent<Engine::CanvasGroup>();
    GameObject& logo = scene.CreateGameObject("Logo", &canvas.transform());
    auto& logoRect = logo.AddComponent<Engine::RectTransform>();
    // The logo grows from nothing to 360 by 360, then rises from y 40 to 92.
    logoRect.sizeDelta = {0, 0};
    logoRect.anchoredPosition = {0, 40};
    logo.AddComponent<Engine::Image>().sprite = "halvek_logo";
    GameObject& word = scene.CreateGameObject("WordMark", &canvas.transform());
    auto& wordRect = word.AddComponent<Engine::RectTransform>();
    wordRect.sizeDelta = {520, 130};
    wordRect.anchoredPosition = {0, -170};
    auto& wordImage = word.AddComponent<Engine::Image>();
    wordImage.sprite = "halvek_wordmark";
    // Alpha 0 hides the word mark until the opening fades it in.
    wordImage.color = {1, 1, 1, 0};
    wordImage.preserveAspect = true;

    // Start reads these links, so they must be set before it runs; it skips the step belonging to
    // a null one.
    auto& opening = canvas.AddComponent<HalvekOpening>();
    opening.logo = &logoRect;
    opening.halvekText = &wordImage;
    opening.halvekCanvas = &group;
    opening.mainCanvas = &mainGroup;
    opening.inputManager = &router;
}

}  // namespace Zentrel
