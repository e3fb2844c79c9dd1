#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/Layer.h"

namespace Zentrel {

class InputPrompt;
class SandboxButtonEntity;

// The editor's UI layer: a column of side buttons at the right edge (clean third, play/pause
// last) and, at the left, a panel of piece entries in two pages with an arrow for each page. One
// entry is selected: the piece the draw tool places. The menu grows in when the editor opens and
// shrinks away for play-testing and for the main menu; the router hands it the editor's Select
// and play-pause actions while it is the current layer.
class LayerSandbox : public Layer {
public:
    static constexpr float buttonTime = 0.25f;
    static constexpr size_t kMyLevelsButton = 0;
    static constexpr size_t kCopyCodeButton = 1;
    static constexpr size_t kCleanButton = 2;
    static constexpr size_t kPasteCodeButton = 3;
    static constexpr size_t kUndoButton = 4;
    static constexpr size_t kRedoButton = 5;
    static constexpr size_t kSideButtonCount = 7;

    // Every entry of both pages; the mode changer is the last.
    std::vector<Engine::Ref<ComponentButton>> allEntityButtons;
    // The panel's background, which grows and shrinks with the menu, and its prompts.
    Engine::Ref<Engine::RectTransform> entitySelectArea;
    std::vector<Engine::Ref<InputPrompt>> entitySelectPrompts;
    // The frame the panel stands in: it shrinks on a canvas too short for the open panel (a
    // larger UI scale), so that the panel always fits between the screen's top and bottom.
    Engine::Ref<Engine::RectTransform> entityPanelFrame;
    // The frame of the side column at the right edge, which shrinks with the panel.
    Engine::Ref<Engine::RectTransform> sideColumnFrame;
    // The window the entries show through: an entry fades as it slides past its edge.
    Engine::Ref<Engine::RectTransform> entityViewport;
    // The sliding panel: its anchored y is 0 on the first page and 720 on the second.
    Engine::Ref<Engine::RectTransform> entityPanel;
    std::vector<Engine::Ref<ComponentButton>> firstPageEntityButtons;
    std::vector<Engine::Ref<ComponentButton>> secondPageEntityButtons;
    // [0] shows the first page, [1] the second.
    std::vector<Engine::Ref<ComponentButton>> arrows;
    std::vector<Engine::Ref<ComponentButton>> currentEntityButtons;
    Engine::Vec2 openedEntitySelectSize{124, 904};
    Engine::Vec2 closedEntitySelectSize{124, 0};
    // The side column: "My levels", copy code, clean, paste code, undo, redo and play/pause last.
    // Empty slots are skipped; more buttons may join, the play/pause button staying last.
    std::vector<Engine::Ref<ComponentButton>> sideButtons =
        std::vector<Engine::Ref<ComponentButton>>(kSideButtonCount);
    // Where the column stands from the right edge and how far apart its buttons are.
    float sideButtonX = -84;
    float sideButtonPitch = 120;

    static inline std::vector<Engine::Ref<ComponentButton>> _allEntityButtons;

    // The selected entry. Setting it lets every other entry drop its highlight.
    static Engine::Ref<ComponentButton> selectedButton() { return selectedButton_; }
    static void SetSelectedButton(ComponentButton* button);
    // The selected entry as a piece entry, or null.
    static SandboxButtonEntity* SelectedEntity();

    void Awake() override;
    // Lays out the side column; a scene that starts in the editor gives this layer navigation and
    // opens its menu.
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The editor map's Select moves the selection among the entries, with hold-to-repeat; a step
    // onto the other page slides the panel there.
    void SelectAction(const Engine::CallbackContext& context) override;
    // The page of that entry comes on show, as its arrow would bring it.
    void ShowPageOf(ComponentButton& entry);
    void PlayPauseDownAction() override;
    void PlayPauseUpAction() override;

    // The side buttons (but the one given, which stays as it is), the entries of the page on show
    // and the arrows grow in, staggered, while the background grows; then an entry is selected
    // if none was. isMenuMoving holds until the background is done. Closing runs the other way.
    void OpenEditorMenu(ComponentButton* playPauseButton);
    void CloseEditorMenu(ComponentButton* playPauseButton);
    // Scales the button to target after delay; its prompt follows once the delay is over.
    void ChangeButtonSize(ComponentButton& button, Engine::Vec2 target, float time,
                          Engine::Ease ease, float delay);
    // The background's grow or shrink; none without a background.
    Engine::TweenPtr ChangeEntitySelectSize(Engine::Vec2 size, float time, Engine::Ease ease,
                                            float overshoot = 1.70158f);
    // The page on show: the first while the panel rests at 0.
    void SetCurrentEntities();
    // The delay between two side buttons' grow or shrink: the column is done when the background
    // is, however many buttons it holds.
    float SideButtonStagger() const;
    // Stacks the side buttons that are present down the column, in their order, about its middle.
    void LayOutSideButtons();

    ComponentButton* PlayPauseButton() const;
    // The play/pause button offers play again.
    void ResetPlayPause();

private:
    void HoldAction(Engine::Vec2 direction, float repeatRate,
                    const Engine::CallbackContext& context);
    void FadeEntriesOutsideViewport();
    void FitPanelToScreen();

    static inline Engine::Ref<ComponentButton> selectedButton_;
};

}  // namespace Zentrel
