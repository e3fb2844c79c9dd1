#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/UIText.h"
#include "game/sandbox/SandboxButtonOwnLevel.h"
#include "game/sandbox/ShareTuning.h"
#include "game/services/OwnLevels.h"
#include "game/services/PackTuning.h"

namespace Zentrel {

// The editor's "My levels" page: the levels the player has made, the newest first, a page of
// rows at a time, each with its name (the time it was made) and buttons to open it in the
// editor, to play it, and to delete it. Deleting asks once: the first press turns the button
// into a question, a second press on it deletes. The editor's tools rest while the page is open.
class OwnLevelsPage : public Engine::Component {
public:
    static inline Engine::Ref<OwnLevelsPage> instance;

    struct Row {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::UIText> name;
        Engine::Ref<SandboxButtonOwnLevel> open, play, remove;
        Engine::Ref<Engine::UIText> removeLabel;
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

    bool IsOpen() const;
    void Open();
    void Close();
    void Act(SandboxButtonOwnLevel::Action action, int row);

    // The levels listed now, the newest first; the page shows first() onwards.
    const std::vector<OwnLevels::Entry>& entries() const { return entries_; }
    int first() const { return first_; }

private:
    void Refresh();
    void Disarm();
    void SetTools(bool on);
    bool OpenLevel(const OwnLevels::Entry& entry);

    std::vector<OwnLevels::Entry> entries_;
    int first_ = 0;
    // The level whose delete button has asked once, or empty.
    std::filesystem::path armed_;
};

}  // namespace Zentrel
