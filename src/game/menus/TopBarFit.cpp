#include "game/menus/TopBarFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"

namespace Zentrel {

namespace {

// How far the buttons of the top-right group reach into the screen from its right edge, at the
// group's present scale; a button's own pop or shrink does not count.
float RightReach(const Engine::RectTransform& group, Engine::Vec2 canvasSize, float scale) {
    float reach = 0;
    for (Engine::Transform* child : group.transform().children()) {
        const Engine::GameObject& g = child->gameObject();
        if (!g.activeInHierarchy()) continue;
        const auto* r = g.GetComponent<Engine::RectTransform>();
        if (!r || r->sizeDelta.x <= 0 || r->anchorMin != r->anchorMax) continue;
        const float centre =
            r->LocalToCanvas(canvasSize).Apply({(0.5f - r->pivot.x) * r->sizeDelta.x, 0}).x;
        reach = std::max(reach, canvasSize.x - (centre - r->sizeDelta.x * 0.5f * scale));
    }
    return reach;
}

}  // namespace

float TopBarFit::ScaleFor(float canvasWidth, float leftWidth, float rightWidth, float heartsHalf,
                          float menuRowEnd, float gap, float margin) {
    float k = 1;
    const float side = std::max(leftWidth, rightWidth);
    if (side > 0) k = std::min(k, (canvasWidth * 0.5f - heartsHalf - gap) / side);
    if (menuRowEnd > 0) k = std::min(k, (canvasWidth - margin) / menuRowEnd);
    return std::clamp(k, 0.25f, 1.0f);
}

void TopBarFit::LateUpdate() {
    if (!topLeft || !topRight) return;
    const Engine::Canvas* canvas = topLeft->canvas();
    if (!canvas) return;
    const Engine::Vec2 size = canvas->size();
    const float now = std::max(1e-3f, topRight->transform().localScale().x);
    // Widths at full size, each group scaling about its own corner. The top-left group is the
    // closed menu button, and the panel that grows from its left edge when the menu opens.
    const float frameHalf = topLeft->sizeDelta.x * 0.5f;
    const float buttonCentre = LayerMenu::menuButtonPosition.x + frameHalf;
    const float left = buttonCentre + LayerMenu::buttonMenuSize.x * 0.5f;
    const float right = RightReach(*topRight, size, now) / now;
    float rowEnd = 0;
    if (UIManager* ui = UIManager::instance.Get(); ui && ui->menuLayer)
        rowEnd =
            buttonCentre - LayerMenu::closedMenuSize.x * 0.5f + ui->menuLayer->openedMenuSize.x;
    // The hearts (and the editor's minus and plus) stand in the world about its middle: how far
    // the outermost one shown reaches, then that in canvas units.
    float hearts = 0;
    if (HeartContainer* h = HeartContainer::instance.Get()) {
        float reach = 0, y = 0;
        auto extend = [&](const Engine::SpriteRenderer* r) {
            if (!r || !r->gameObject().activeInHierarchy() || r->color.a <= 0) return;
            const float scale = std::fabs(r->transform().lossyScale().x);
            if (scale < 1e-3f) return;  // a heart not shown
            const Engine::Vec2 p = r->transform().position().XY();
            reach = std::max(reach, std::fabs(p.x) + 0.5f * scale);
            y = p.y;
        };
        for (const auto& r : h->heartSpriteRenderers) extend(r.Get());
        for (const auto& r : h->operationSpriteRenderers) extend(r.Get());
        // The camera that shows the canvas, as the canvas's world conversions use it; looked up
        // once, not every frame.
        if (!camera_) {
            const auto cameras = Engine::Runtime::scene().FindObjectsOfType<Engine::Camera>();
            if (cameras.size() >= 2) camera_ = cameras[1];
        }
        if (reach > 0 && camera_)
            for (float x : {-reach, reach})
                hearts = std::max(
                    hearts, std::fabs((camera_->WorldToViewportPoint({x, y}).x - 0.5f) * size.x));
    }
    const float k = ScaleFor(size.x, left, right, hearts, rowEnd, gap, margin);
    for (Engine::RectTransform* group : {topLeft.Get(), topRight.Get()})
        if (std::fabs(group->transform().localScale().x - k) > 1e-4f)
            group->transform().SetLocalScale({k, k, 1});
}

}  // namespace Zentrel
