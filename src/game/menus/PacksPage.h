#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/UIText.h"
#include "game/menus/MenuButtonPack.h"
#include "game/services/PackLibrary.h"
#include "game/services/PackTuning.h"

namespace Zentrel {

// The level select's page of level packs: a row for each pack (its title, author and how many
// of its levels are solved, or why the file cannot be played) with a button to play it, and at
// the foot the way back to the game's own levels, older, newer and close. Opened from the level
// select; it goes when the menu closes. Playing a pack closes the menu on its first unsolved
// level.
class PacksPage : public Engine::Component {
public:
    static inline Engine::Ref<PacksPage> instance;

    struct Row {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::UIText> name;
        Engine::Ref<MenuButtonPack> play;
    };

    const PackTuning* tuning = nullptr;
    Engine::Rgba textColor{1, 1, 1, 1};
    Engine::Rgba errorColor{1, 0.5f, 0.5f, 1};
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::UIText> emptyText;
    Engine::Ref<MenuButtonPack> opener, shipped, older, newer, close;
    std::vector<Row> rows;

    void OnEnable() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }
    void Update() override;

    bool IsOpen() const;
    void Open();
    void Close();
    void Act(MenuButtonPack::Action action, int row);

    const std::vector<PackLibrary::Entry>& entries() const { return entries_; }

private:
    void Refresh();
    void Link();
    void Play(const LevelPack& pack);

    std::vector<PackLibrary::Entry> entries_;
    int first_ = 0;
};

}  // namespace Zentrel
