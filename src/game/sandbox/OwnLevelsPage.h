#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/UIText.h"
#include "game/menus/Layer.h"
#include "game/sandbox/LevelThumbnail.h"
#include "game/sandbox/SandboxButtonOwnLevel.h"
#include "game/sandbox/ShareTuning.h"
#include "game/services/OwnLevels.h"
#include "game/services/PackTuning.h"

namespace Zentrel {

// The editor's "My levels" page: the levels the player has made, the newest first, a page of
// rows at a time, each with its name (the time it was made) and buttons to open it in the
// editor, to play it, and to delete it, and Pick, which chooses it for the pack that Make pack at
// the foot writes. Deleting asks once: the first press turns the button into a question, a second
// press on it deletes. The editor's tools rest while the page is open.
//
// While open it is the layer that keys and pads move through: the arrows or the stick walk its
// buttons (along a row, and up and down the rows to the foot), confirm presses the one lit; opened
// by them, the page lights the first row's Open.
class OwnLevelsPage : public Layer {
public:
    static inline Engine::Ref<OwnLevelsPage> instance;

    struct Row {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::UIText> name;
        Engine::Ref<SandboxButtonOwnLevel> open, play, remove;
        Engine::Ref<Engine::UIText> removeLabel;
        Engine::Ref<LevelThumbnail> thumbnail;
        // Chooses the row's level for a pack; its label says whether it is chosen.
        Engine::Ref<SandboxButtonOwnLevel> pick;
        Engine::Ref<Engine::UIText> pickLabel;
    };

    const ShareTuning* tuning = nullptr;
    const PackTuning* packTuning = nullptr;
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::UIText> emptyText;
    Engine::Ref<Engine::GameObject> older, newer;
    std::vector<Row> rows;

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void Update() override;
    // Shrinks the open page so that it stays whole on the screen.
    void FitToCanvas();

    bool IsOpen() const;
    void Open();
    void Close();
    void Act(SandboxButtonOwnLevel::Action action, int row);

    // The button lit by keys, a pad or the pointer, or null; the buttons tell the page.
    ComponentButton* highlighted() const { return highlighted_.Get(); }
    void Highlight(ComponentButton* button);
    void Unlight(ComponentButton* button);

    void SelectAction(const Engine::CallbackContext& context) override;
    void SubmitDownAction() override;
    void SubmitUpAction() override;

    // The levels listed now, the newest first; the page shows first() onwards.
    const std::vector<OwnLevels::Entry>& entries() const { return entries_; }
    int first() const { return first_; }

private:
    void Refresh();
    void Disarm();
    void SetTools(bool on);
    bool OpenLevel(const OwnLevels::Entry& entry);
    // The buttons on show, a line of them per row and the foot last.
    std::vector<std::vector<ComponentButton*>> Grid() const;
    ComponentButton* FirstLit(const std::vector<std::vector<ComponentButton*>>& grid) const;
    void MoveHighlight(ComponentButton* to);

    Engine::Ref<ComponentButton> highlighted_;
    // The layer that had the keys before the page opened.
    Engine::Ref<Layer> previousLayer_;

    std::vector<OwnLevels::Entry> entries_;
    int first_ = 0;
    // The level whose delete button has asked once, or empty.
    std::filesystem::path armed_;
};

}  // namespace Zentrel
