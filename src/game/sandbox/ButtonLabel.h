#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"

namespace Engine {
class Scene;
class GameObject;
}  // namespace Engine

namespace Zentrel {

class ComponentButton;
struct GameContent;

// A short label for the icon button in use, on a strip like the level record's: the button the
// pointer has rested on for a moment, the menu's button that keys or a pad have lit, or the
// editor's piece they have just chosen. It stands under the button, or above it at the foot of
// the screen, and stays on screen.
class ButtonLabel : public Engine::Component {
public:
    // assets/tuning/labels.json.
    struct Tuning {
        // Seconds the pointer rests on a button before its label shows; seconds a piece chosen
        // with keys keeps its label.
        float delay = 0.5f;
        float keyShowTime = 1.5f;
        // Canvas units: from the button to the strip, and around the text; the text's width is
        // taken as this many font sizes a letter.
        float gap = 10;
        float padding = 28;
        float letterWidth = 0.6f;
        // By the button's object name.
        std::map<std::string, std::string> texts;

        static Tuning Load(const std::filesystem::path& file,
                           const std::filesystem::path& paletteFile);
    };

    static inline Engine::Ref<ButtonLabel> instance;

    Tuning tuning;
    // The level record's strip, which the label copies.
    Engine::Vec2 size{264, 44};
    float fontSize = 16;
    Engine::Rgba color{1, 1, 1, 1};
    Engine::Ref<Engine::RectTransform> strip;
    Engine::Ref<Engine::UIText> text;

    // The label on the canvas. Its strip is made when it starts, after the pages that other
    // buttons make when they start, so that it is drawn over them.
    static ButtonLabel& Build(Engine::Scene& scene, Engine::GameObject& canvas,
                              const GameContent& content);

    // The text shown now, or empty.
    std::string Shown() const;

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void Start() override;
    void LateUpdate() override;

private:
    // The button to label now, or null.
    static bool CoveredByOwnLevels(const ComponentButton& button);
    ComponentButton* Target();
    const std::string* TextOf(const ComponentButton* button) const;
    void PlaceUnder(const ComponentButton& button, const std::string& label);

    Engine::Ref<Engine::Component> hovered_;
    float hoveredSince_ = 0;
    Engine::Ref<ComponentButton> chosen_;
    float chosenSince_ = -1e9f;
};

}  // namespace Zentrel
