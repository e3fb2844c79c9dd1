#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/menus/ComponentButton.h"

namespace Zentrel {

// One entry of the editor's piece panel: selecting it chooses what the draw tool places. The mode
// changer entry toggles the edited level's reversed flag instead of placing anything.
class SandboxButtonEntity : public ComponentButton {
public:
    bool willPlaceOut = false;  // drawn only on the outer ring
    bool modeChanger = false;
    std::string typeName;
    const Engine::Template* pieceTemplate = nullptr;
    Engine::Ref<Engine::GameObject> hoverObject;
    std::string modeOnSprite;
    std::string modeOffSprite;

    void OnEnter() override;
    void OnExit() override;
    void OnDown() override;
    void OnUp() override;
    void OnSelect() override;
    void NormalButton() override { ShowHover(false); }
    void DisableButton() override { ShowHover(false); }
    void HoverButton() override { ShowHover(true); }

    // The template to draw; the mode changer toggles the reversed flag and gives none.
    const Engine::Template* GetEntity();
    // The kind named by typeName; none for the mode changer.
    std::optional<std::type_index> GetEntityType() const;
    // The mode changer's icon follows the reversed flag.
    void SetSprite();

private:
    void ShowHover(bool on);
};

}  // namespace Zentrel
