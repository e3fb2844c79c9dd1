#pragma once

#include <optional>
#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GridXY.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/sandbox/InteractionMode.h"

namespace Zentrel {

class Character;
class Diamond;
class Entity;
class ExtraMove;
class GridEntity;
class Portal;
class WallInteractableTrigger;
struct AudioSourceSettings;

// The level editor's logic. On every physics step while editing it turns the cell under the
// selection frame into one action of the tool held: place, replace, turn a quarter, or erase.
// It keeps the pieces a level may hold once per side (twice for portals, once on the board for
// the extra move) and removes the older one when a new one is drawn; before play-testing it
// removes what cannot work.
class SandboxManager : public Engine::Component {
public:
    // Placement of a portal or jumper: where it stands and how it is turned.
    struct Placement {
        Engine::Vec2 position;
        Engine::Vec3 rotation;
    };

    // ---- class-wide press state; it outlives scene reloads and mode switches ----
    static InteractionMode interactionMode() { return interactionMode_; }
    // Setting None ends the press (EndInteraction); Draw and Erase reset nothing.
    static void SetInteractionMode(InteractionMode mode);
    static inline bool isFirstInteract = false;
    static inline Engine::Vec2 lastPosition{0, 0};
    static bool reversed() { return reversed_; }
    static void SetReversed(bool value);
    static inline const AudioSourceSettings* staticCleanSFX = nullptr;

    // ---- design-time sounds ----
    const AudioSourceSettings* drawSFX = nullptr;
    const AudioSourceSettings* rotateSFX = nullptr;
    const AudioSourceSettings* eraseSFX = nullptr;
    const AudioSourceSettings* cleanSFX = nullptr;

    // ---- the registry; slots whose piece is gone read as empty ----
    Engine::Ref<Character> leftCharacter, rightCharacter;
    Engine::Ref<Diamond> leftDiamond, rightDiamond;
    std::vector<Engine::Ref<Portal>> leftPortals, rightPortals;
    Engine::Ref<WallInteractableTrigger> leftWallInteractableTrigger, rightWallInteractableTrigger;
    Engine::Ref<ExtraMove> currentExtraMove;
    std::set<std::pair<int, int>> blockedCoordinates;

    SandboxManager();

    void Start() override;
    void FixedUpdate() override;

    static void EndInteraction();
    void DrawEntity();
    void EraseEntity();
    void DrawCharacter(const Engine::Template& characterTemplate, Engine::Vec2 position);
    void DrawNonCharacter(const Engine::Template& pieceTemplate, Engine::Vec2 position,
                          std::type_index kind);
    void UpdateCharacter(int side, Character& character);
    void InstantiateGridEntity(const Engine::Template& pieceTemplate, Engine::Vec2 position,
                               std::type_index kind);
    static void DestroyGridEntity(GridEntity* piece);
    void HandleSpecialEntity(GridEntity& piece, int side);
    void UpdateDiamond(int side, Diamond& diamond);
    void UpdatePortal(int side, Portal& portal);
    void UpdateWallTrigger(int side, WallInteractableTrigger& trigger);
    void UpdateExtraMove(ExtraMove& extraMove);

    // The selected entry of the editor menu: its template, its kind, its ring flag.
    static const Engine::Template* GetSelectedEntity();
    static std::optional<std::type_index> GetSelectedEntityType();
    static bool GetSelectedWillBeOut();

    // ---- placement geometry ----
    static bool IsValidContext();
    static int GetEntitySide(Engine::Vec2 position);
    static bool IsOutGrid(Engine::Vec2 position);
    static Placement AdjustPortal(Engine::Vec2 cellCentre);
    static Placement AdjustJumper(Engine::Vec2 cellCentre);
    static Engine::Vec3 GetRotation(Engine::Vec2 cellCentre);
    static bool IsThereACharacter(Engine::Vec2 cellCentre, Character** character = nullptr);

    // ---- board-wide operations ----
    void SetSandboxManagerVariables();
    void ApplyFinalRules();
    static void ValidateOddPortals(std::vector<Engine::Ref<Portal>>& portals);
    static void ValidateWallPair(int side);
    static void ValidateJumpers();
    static void ValidateTriangles();
    static void CleanArea();

private:
    static void PlaySFX(const AudioSourceSettings* settings);
    // Centre of the cell under the selection frame, when the frame and the pointer are both on
    // the board.
    static std::optional<Engine::Vec2> TargetCell();

    static inline InteractionMode interactionMode_ = InteractionMode::None;
    static inline bool reversed_ = false;
};

}  // namespace Zentrel
