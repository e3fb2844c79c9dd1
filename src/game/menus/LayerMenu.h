#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Ease.h"
#include "game/menus/ButtonArray.h"
#include "game/menus/Layer.h"

namespace Zentrel {

class AreaAchievement;
class ComponentButton;
class GameButtonMenu;
class GameButtonReplay;
class GameButtonUndo;
struct AudioSourceSettings;

// The main menu. The game screen's menu button grows into a panel with the top row of buttons,
// and below it the level select opens; the board behind is blurred and dimmed. While it is open
// the input has the UI context and this layer is current, so directions move a highlight between
// its buttons (held, they repeat) and the confirm action presses the highlighted one.
class LayerMenu : public Layer {
public:
    // True when the panel starts to unfold, false once it has folded back into the button.
    static inline Engine::Event<bool> OnMenuChange;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    // The candidates for the top row, in order; entry 4 is the achievements button.
    std::vector<ButtonArray> topButtons;
    std::vector<Engine::Ref<ComponentButton>> activeButtons;
    int peakTopButtons = 62;
    int gapTopButtons = 120;
    // The button highlighted last (never cleared) and the one highlighted now.
    static inline Engine::Ref<ComponentButton> lastSelected;
    static inline Engine::Ref<ComponentButton> selectedButton;
    Engine::Ref<Engine::RectTransform> levelSelectArea;
    std::vector<Engine::Ref<ComponentButton>> levelButtons;
    Engine::Ref<Engine::RectTransform> levelNumber;
    static constexpr Engine::Vec2 openedlevelSelectSize{264, 124};
    static constexpr Engine::Vec2 closedlevelSelectSize{0, 124};
    Engine::Ref<AreaAchievement> areaAchievement;
    const AudioSourceSettings* menuClose = nullptr;
    const AudioSourceSettings* menuOpen = nullptr;
    Engine::Ref<Engine::Image> menuCloser;
    Engine::Ref<GameButtonMenu> menuButton;
    Engine::Ref<GameButtonReplay> replayButton;
    Engine::Ref<GameButtonUndo> undoButton;
    static constexpr Engine::Vec2 buttonMenuSize{52, 52};
    static constexpr Engine::Vec2 closedMenuSize{124, 124};
    Engine::Vec2 openedMenuSize{120, 120};
    static constexpr float buttonTime = 0.25f;
    // Where the closed menu button stands on the canvas.
    static constexpr Engine::Vec2 menuButtonPosition{-780, 420};

    void Start() override;
    void OnDestroy() override;

    void OpenMenu();
    void CloseMenu();
    // Builds the top row and the navigation links between the menu's buttons.
    void CalculateMenu();
    // The closed state, at once.
    void CloseMenuItems();

    void SelectAction(const Engine::CallbackContext& context) override;
    void SubmitDownAction() override;
    void SubmitUpAction() override;

    void ChangeButtonSize(Engine::Transform& t, Engine::Vec2 target, float duration,
                          Engine::Ease ease, float delay);
    void ChangeLevelSelectSize(Engine::Vec2 size, float duration, Engine::Ease ease);
    void ChangeMenuCloserAlpha(float alpha, float duration);
    void ChangeTopButtonsSize(Engine::Vec2 size, float duration, Engine::Ease ease);
    // The level select folds away under the settings page and opens again after it, where it
    // opens at all.
    void FoldLevelSelect(bool fold);
    // The heart row folds away under the open menu and back when it closes.
    void FoldHearts(bool fold, float duration);

    // Open: nothing moves and the menu is the current layer.
    bool IsOpen() const;
    // The level select opens with the menu only in the game's own levels.
    bool LevelSelectOpens() const;

private:
    void HoldAction(Engine::Vec2 direction, float interval, const Engine::CallbackContext& context);
    // The down link of a top button leads to a disabled level button: point the top buttons up to
    // the first that already leads to the first usable level button at that one instead. Answers
    // whether a link changed.
    bool RelinkDown();
    static Engine::Transform& TransformOf(ComponentButton& button);
};

}  // namespace Zentrel
