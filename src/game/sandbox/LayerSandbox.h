#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Ease.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/Layer.h"

namespace Zentrel {

class SandboxButtonEntity;

// The editor's UI layer: the column of side buttons (clean third, play/pause last) and the piece
// entries, of which one is selected. The router hands it the editor's play-pause action while it
// is the current layer.
class LayerSandbox : public Layer {
public:
    static constexpr float buttonTime = 0.25f;
    static constexpr size_t kMyLevelsButton = 0;
    static constexpr size_t kCopyCodeButton = 1;
    static constexpr size_t kCleanButton = 2;
    static constexpr size_t kPasteCodeButton = 3;
    static constexpr size_t kSideButtonCount = 5;

    // Every entry of the piece panel; the mode changer is the last.
    std::vector<Engine::Ref<ComponentButton>> allEntityButtons;
    // Five slots: "My levels", copy code, clean, paste code and play/pause last.
    std::vector<Engine::Ref<ComponentButton>> sideButtons =
        std::vector<Engine::Ref<ComponentButton>>(kSideButtonCount);

    static inline std::vector<Engine::Ref<ComponentButton>> _allEntityButtons;

    // The selected entry. Setting it lets every other entry drop its highlight.
    static Engine::Ref<ComponentButton> selectedButton() { return selectedButton_; }
    static void SetSelectedButton(ComponentButton* button);
    // The selected entry as a piece entry, or null.
    static SandboxButtonEntity* SelectedEntity();

    void Awake() override;
    // A scene that starts in the editor gives this layer navigation and opens its menu.
    void Start() override;
    void OnDestroy() override;

    // The editor map's Select moves the selection among the entries, with hold-to-repeat.
    void SelectAction(const Engine::CallbackContext& context) override;
    void PlayPauseDownAction() override;
    void PlayPauseUpAction() override;

    // Grows the side buttons (but the play/pause button, which stays) and makes sure an entry is
    // selected; closing shrinks them. isMenuMoving holds while they move.
    void OpenEditorMenu(ComponentButton* playPauseButton);
    void CloseEditorMenu(ComponentButton* playPauseButton);
    void ChangeButtonSize(ComponentButton& button, Engine::Vec2 target, float time,
                          Engine::Ease ease, float delay);

    ComponentButton* PlayPauseButton() const;
    // The play/pause button offers play again.
    void ResetPlayPause();

private:
    void HoldAction(Engine::Vec2 direction, float repeatRate,
                    const Engine::CallbackContext& context);

    static inline Engine::Ref<ComponentButton> selectedButton_;
};

}  // namespace Zentrel
