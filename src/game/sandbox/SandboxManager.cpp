/*
 * Draws and erases pieces on the edited board and keeps their numbers within limits. FixedUpdate
 * runs the current interaction mode: DrawEntity and EraseEntity take the cell under the selection
 * frame and use lastPosition to handle it once while the frame stays there. Slots remember the
 * pieces limited in number, so that a new one pushes out the old. Portals and jumpers stand on
 * cell edges, half a cell from the centre, and the checks shift them back by that half.
 * ApplyFinalRules removes pieces left without their partner or support.
 */
#include "game/sandbox/SandboxManager.h"

#include <cmath>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/board/Finder.h"
#include "game/board/GridEntity.h"
#include "game/board/GridSystem.h"
#include "game/board/IRotatable.h"
#include "game/input/InputContext.h"
#include "game/input/InputUtils.h"
#include "game/menus/UIManager.h"
#include "game/presentation/AudioManager.h"
#include "game/rules/Character.h"
#include "game/rules/Diamond.h"
#include "game/rules/Enemy.h"
#include "game/rules/ExtraMove.h"
#include "game/rules/Interactable.h"
#include "game/rules/Jumper.h"
#include "game/rules/Portal.h"
#include "game/rules/Transporter.h"
#include "game/rules/Triangle.h"
#include "game/rules/Wall.h"
#include "game/rules/WallCorner.h"
#include "game/rules/WallInteractable.h"
#include "game/rules/WallInteractableTrigger.h"
#include "game/rules/WallPipe.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/GridLines.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/state/PlayState.h"
#include "game/utils/VectorUtils.h"

using Engine::Vec2;
using Engine::Vec3;
using Halvek::Utils::VectorUtils;

namespace Zentrel {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Unit vector for a rotation about z: 0 points right, 90 up, 180 left. The sine of 180 degrees
// comes out slightly off zero, so positions built from this are rounded to halves.
Vec2 Facing(float degrees) {
    return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
}

Vec2 Position2D(const Engine::Transform& t) {
    return {t.position().x, t.position().y};
}

bool StandsAt(const Entity* e, Vec2 p) {
    return e && e->Position2D() == p;
}

SelectionFrame* Frame() {
    return SelectionFrame::inScene.Get();
}

// World centres of the ring's columns and rows, for the checks before play.
bool IsRingColumn(float x) {
    // The halves lie side by side, columns 0 to 7 and 8 to 15, so the ring also has the two middle
    // columns, at -0.5 and 0.5.
    for (float c : {-7.5f, -0.5f, 0.5f, 7.5f})
        if (std::abs(x - c) < 1e-4f) return true;
    return false;
}
bool IsRingRow(float y) {
    return std::abs(y - 3.5f) < 1e-4f || std::abs(y + 3.5f) < 1e-4f;
}

// A cell key: a position snapped to halves, doubled into integers.
using Key = std::pair<int, int>;
// (-7.5, 3) gives (-15, 6); integers make an exact map key where floats could differ in the last
// bit.
Key KeyOf(Vec2 p) {
    Vec2 s = VectorUtils::RoundToNearestHalf(p);
    return {static_cast<int>(std::lround(s.x * 2)), static_cast<int>(std::lround(s.y * 2))};
}

// Which piece stands for which cell, built once per check from the live board pieces. An entry
// stays even when its piece is destroyed later in the same check.
struct TableEntry {
    Engine::Ref<Wall> wall;  // set when the piece is a wall of any kind
};
std::map<Key, TableEntry> PositionTable() {
    std::map<Key, TableEntry> table;
    for (GridEntity* e : Engine::Runtime::scene().FindObjectsOfType<GridEntity>(true)) {
        Vec2 p = e->Position2D();
        const Vec2 facing = e->transform().right();
        // Undoes the half step of AdjustPortal and AdjustJumper, so that both count for the cell
        // they were drawn in. A portal drawn at (-7.5, 0.5) stands at (-7, 0.5) facing right and
        // is counted at (-7.5, 0.5).
        if (dynamic_cast<Portal*>(e)) p -= facing * 0.5f;
        if (dynamic_cast<Jumper*>(e)) p += facing * 0.5f;
        // emplace keeps the first piece found for a key. A null wall means the cell is taken by
        // something that is not a wall.
        table.emplace(KeyOf(p), TableEntry{Engine::Ref<Wall>(dynamic_cast<Wall*>(e))});
    }
    return table;
}

template <class T>
std::vector<T*> SceneObjects() {
    return Engine::Runtime::scene().FindObjectsOfType<T>(true);
}

}  // namespace

SandboxManager::SandboxManager() {
    // The four ring corners of each half, as column and row; DrawEntity refuses them.
    for (auto xy : {std::pair{0, 0}, {7, 0}, {8, 0}, {15, 0}, {0, 7}, {7, 7}, {8, 7}, {15, 7}})
        blockedCoordinates.insert(xy);
}

void SandboxManager::Start() {
    // CleanArea plays this copy, so a cleanSFX set after Start is not heard there.
    staticCleanSFX = cleanSFX;
}

void SandboxManager::SetInteractionMode(InteractionMode mode) {
    interactionMode_ = mode;
    if (mode == InteractionMode::None) EndInteraction();
}

void SandboxManager::SetReversed(bool value) {
    reversed_ = value;
    if (GridLines::instance) GridLines::instance->SetReversedLine(value);
}

void SandboxManager::FixedUpdate() {
    if (!IsValidContext()) return;
    switch (interactionMode_) {
        case InteractionMode::Draw:
            DrawEntity();
            // MarkChanged runs on each step of a held press and Poll only once the tool rests, so
            // a whole drag is taken as one history step.
            EditorHistory::MarkChanged();
            break;
        case InteractionMode::Erase:
            EraseEntity();
            EditorHistory::MarkChanged();
            break;
        case InteractionMode::None:
            // The board at rest: a change made since the last step becomes one.
            EditorHistory::Poll();
            break;
    }
}

void SandboxManager::EndInteraction() {
    // A press let go while a menu covers the editor keeps its state into the next press.
    if (!IsValidContext()) return;
    isFirstInteract = false;
    // Cell centres lie at halves such as 0.5, so {0, 0} matches none and the next press can act on
    // any cell, the last one included.
    lastPosition = {0, 0};
    if (SelectionFrame* frame = Frame()) frame->ResetSelectionMode();
    if (GridLines::instance) GridLines::instance->ShowCantPlace(GetSelectedWillBeOut());
}

// The pointer must be over some cell, but the answer is the centre of the cell where the selection
// frame stands, so a piece lands where the frame shows it. Empty when either is off the grid.
std::optional<Vec2> SandboxManager::TargetCell() {
    if (!GridSystem::GetCellData(InputUtils::GetMouseWorldPosition())) return std::nullopt;
    SelectionFrame* frame = Frame();
    if (!frame) return std::nullopt;
    const CellData* cell = GridSystem::GetCellData(Position2D(frame->transform()));
    if (!cell) return std::nullopt;
    return GridSystem::GetWorldPosition(*cell);
}

void SandboxManager::DrawEntity() {
    if (UIManager::isMenuMoving || !LayerSandbox::selectedButton()) return;
    const std::optional<Vec2> target = TargetCell();
    if (!target) return;
    const Vec2 p = *target;
    // FixedUpdate comes back here while the pointer rests. The cell is remembered before the
    // checks that may refuse it, so it is tried once until the frame moves on or the press ends.
    if (p == lastPosition) return;
    lastPosition = p;
    const Engine::GridXY xy = GridSystem::GetXY(p);
    if (blockedCoordinates.count({xy.x, xy.y})) return;
    if (IsOutGrid(p) != GetSelectedWillBeOut()) {
        // Ring pieces go only on the ring, all others only inside it.
        if (SelectionFrame* frame = Frame()) frame->ResetSelectionMode();
        return;
    }
    // For the mode changer this call flips the reversed flag and returns null, which ends the
    // draw. The lastPosition check above keeps a resting press from flipping it on each step.
    const Engine::Template* pieceTemplate = GetSelectedEntity();
    if (!pieceTemplate || !*pieceTemplate) return;
    const std::optional<std::type_index> kind = GetSelectedEntityType();
    if (!kind) return;
    if (*kind == typeid(Character))
        DrawCharacter(*pieceTemplate, p);
    else
        DrawNonCharacter(*pieceTemplate, p, *kind);
}

// Drawing where the half's character already stands does nothing. Elsewhere in the half it amounts
// to a move: the new one is made, then UpdateCharacter removes the old.
void SandboxManager::DrawCharacter(const Engine::Template& characterTemplate, Vec2 p) {
    const int side = GetEntitySide(p);
    Engine::Ref<Character>& slot = side < 0 ? leftCharacter : rightCharacter;
    if (StandsAt(slot.Get(), p)) return;
    if (GridEntity* existing = GridSystem::GetEntity(p)) {
        auto* wall = dynamic_cast<Wall*>(existing);
        // A wall with openings keeps its cell and the character stands inside it.
        if ((wall && wall->wallHoles.empty()) || dynamic_cast<Interactable*>(existing) ||
            dynamic_cast<Transporter*>(existing) || dynamic_cast<Enemy*>(existing))
            DestroyGridEntity(existing);
    }
    PlaySFX(drawSFX);
    if (SelectionFrame* frame = Frame()) frame->SetSelectionToAdd();
    Engine::GameObject& g =
        Engine::Runtime::scene().Instantiate(characterTemplate, {p.x, p.y, 0}, {0, 0, 0});
    Character* character = g.GetComponent<Character>();
    if (!character) return;
    character->Init(p);
    UpdateCharacter(side, *character);
}

void SandboxManager::UpdateCharacter(int side, Character& character) {
    Engine::Ref<Character>& slot = side < 0 ? leftCharacter : rightCharacter;
    if (slot) slot->DestroyObject();
    slot = &character;
}

// An empty cell gets the piece, a piece of another kind is replaced, and one of the same kind is
// turned if it can rotate. isFirstInteract becomes true once the press has done one of these, so
// dragging on over pieces of the same kind leaves them as they are.
void SandboxManager::DrawNonCharacter(const Engine::Template& pieceTemplate, Vec2 p,
                                      std::type_index kind) {
    GridEntity* existing = GridSystem::GetEntity(p);
    if (!existing) {
        InstantiateGridEntity(pieceTemplate, p, kind);
        isFirstInteract = true;
        return;
    }
    if (std::type_index(typeid(*existing)) != kind) {
        isFirstInteract = true;
        DestroyGridEntity(existing);
        InstantiateGridEntity(pieceTemplate, p, kind);
        return;
    }
    // The same kind: only the first action of a press turns it.
    if (isFirstInteract) {
        if (SelectionFrame* frame = Frame()) frame->ResetSelectionMode();
        return;
    }
    isFirstInteract = true;
    if (!dynamic_cast<IRotatable*>(existing)) return;
    PlaySFX(rotateSFX);
    if (SelectionFrame* frame = Frame()) frame->SetSelectionToRotate();
    Engine::Transform& t = existing->transform();
    if (auto* jumper = dynamic_cast<Jumper*>(existing)) {
        // Moved so that it sits again on the edge behind its new facing.
        const float r = t.localEulerAngles().z * kDegrees;
        // Steps from the middle of one cell edge to the next, clockwise. In cell (2.5, 1.5) at r =
        // 0 the jumper stands at (2, 1.5); the offset (0.5, 0.5) takes it to (2.5, 2), and after
        // the turn it faces down, away from that top edge.
        const Vec2 offset{0.5f * std::cos(r) - 0.5f * std::sin(r),
                          0.5f * std::sin(r) + 0.5f * std::cos(r)};
        const Vec2 moved = VectorUtils::RoundToNearestHalf(existing->Position2D() + offset);
        t.SetPosition({moved.x, moved.y, 0});
        jumper->ResetConnectedWall();
    }
    Vec3 euler = t.localEulerAngles();
    // Must follow the jumper's move, whose offset is worked out from the old angle.
    euler.z += -90.0f;
    t.SetLocalEulerAngles(euler);
    if (auto* triangle = dynamic_cast<Triangle*>(existing)) {
        triangle->RotateEnemyLine();
        triangle->SetResetProperties();
    }
    existing->Init(existing->Position2D());
}

void SandboxManager::InstantiateGridEntity(const Engine::Template& pieceTemplate, Vec2 p,
                                           std::type_index kind) {
    Placement placement{p, {0, 0, 0}};
    if (kind == typeid(Portal)) placement = AdjustPortal(p);
    if (kind == typeid(Jumper)) placement = AdjustJumper(p);
    // Only the open walls leave room for a character in their cell.
    Character* standing = nullptr;
    if (IsThereACharacter(p, &standing) && kind != typeid(WallCorner) && kind != typeid(WallPipe))
        standing->DestroyObject();
    PlaySFX(drawSFX);
    if (SelectionFrame* frame = Frame()) frame->SetSelectionToAdd();
    Engine::GameObject& g = Engine::Runtime::scene().Instantiate(
        pieceTemplate, {placement.position.x, placement.position.y, 0}, placement.rotation);
    GridEntity* piece = g.GetComponent<GridEntity>();
    if (!piece) return;
    piece->Init(placement.position);
    HandleSpecialEntity(*piece, GetEntitySide(p));
}

void SandboxManager::HandleSpecialEntity(GridEntity& piece, int side) {
    if (auto* diamond = dynamic_cast<Diamond*>(&piece))
        UpdateDiamond(side, *diamond);
    else if (auto* portal = dynamic_cast<Portal*>(&piece))
        UpdatePortal(side, *portal);
    else if (auto* trigger = dynamic_cast<WallInteractableTrigger*>(&piece))
        UpdateWallTrigger(side, *trigger);
    else if (auto* extra = dynamic_cast<ExtraMove*>(&piece))
        UpdateExtraMove(*extra);
}

void SandboxManager::UpdateDiamond(int side, Diamond& diamond) {
    Engine::Ref<Diamond>& slot = side < 0 ? leftDiamond : rightDiamond;
    // The slot may be empty or hold a piece already erased; DestroyGridEntity passes over both.
    DestroyGridEntity(slot.Get());
    slot = &diamond;
}

// While drawing, a half holds at most two portals: a third pushes out the oldest, which is at the
// front.
void SandboxManager::UpdatePortal(int side, Portal& portal) {
    std::vector<Engine::Ref<Portal>>& list = side < 0 ? leftPortals : rightPortals;
    // Erased portals still hold their place in the list until they are pushed out in turn.
    if (list.size() == 2) {
        DestroyGridEntity(list.front().Get());
        list.erase(list.begin());
    }
    list.emplace_back(&portal);
}

void SandboxManager::UpdateWallTrigger(int side, WallInteractableTrigger& trigger) {
    Engine::Ref<WallInteractableTrigger>& slot =
        side < 0 ? leftWallInteractableTrigger : rightWallInteractableTrigger;
    DestroyGridEntity(slot.Get());
    slot = &trigger;
}

void SandboxManager::UpdateExtraMove(ExtraMove& extraMove) {
    // One slot serves the whole board, whichever half the piece is in.
    DestroyGridEntity(currentExtraMove.Get());
    currentExtraMove = &extraMove;
}

void SandboxManager::DestroyGridEntity(GridEntity* piece) {
    if (!piece || piece->IsDestroyed()) return;
    // The cell is cleared before the object is destroyed, so the grid does not keep a dead piece.
    GridSystem::RemoveEntityFromItsCell(*piece);
    piece->DestroyObject();
}

void SandboxManager::EraseEntity() {
    if (UIManager::isMenuMoving || !LayerSandbox::selectedButton()) return;
    const std::optional<Vec2> target = TargetCell();
    if (!target) return;
    const Vec2 p = *target;
    if (p == lastPosition) return;
    lastPosition = p;
    if (SelectionFrame* frame = Frame()) frame->SetSelectionToRemove();
    if (GridLines::instance) GridLines::instance->ResetCantPlace();
    // A character standing inside a wall goes first; the next press takes the wall.
    for (Engine::Ref<Character>* slot : {&leftCharacter, &rightCharacter}) {
        if (StandsAt(slot->Get(), p)) {
            PlaySFX(eraseSFX);
            (*slot)->DestroyObject();
            return;
        }
    }
    if (GridEntity* piece = GridSystem::GetEntity(p)) {
        PlaySFX(eraseSFX);
        DestroyGridEntity(piece);
    }
}

const Engine::Template* SandboxManager::GetSelectedEntity() {
    SandboxButtonEntity* entry = LayerSandbox::SelectedEntity();
    return entry ? entry->GetEntity() : nullptr;
}

std::optional<std::type_index> SandboxManager::GetSelectedEntityType() {
    SandboxButtonEntity* entry = LayerSandbox::SelectedEntity();
    return entry ? entry->GetEntityType() : std::nullopt;
}

bool SandboxManager::GetSelectedWillBeOut() {
    SandboxButtonEntity* entry = LayerSandbox::SelectedEntity();
    return entry && entry->willPlaceOut;
}

void SandboxManager::PlaySFX(const AudioSourceSettings* settings) {
    if (AudioManager::instance && settings) AudioManager::instance->PlaySFX(settings, 0, false);
}

// ---- placement geometry -------------------------------------------------------------------------

bool SandboxManager::IsValidContext() {
    return PlayState::mode == GameMode::SandboxEdit &&
           InputContextState::current == InputContext::GameContext;
}

int SandboxManager::GetEntitySide(Vec2 position) {
    return position.x < 0 ? -1 : 1;
}

bool SandboxManager::IsOutGrid(Vec2 position) {
    const Engine::GridXY xy = GridSystem::GetXY(position);
    return xy.x == 0 || xy.x == 7 || xy.x == 8 || xy.x == 15 || xy.y == 0 || xy.y == 7;
}

// Turns the portal from the ring towards the inside of its half and moves it half a cell that way.
// In column 7, centre x = -0.5, z is 180 and the portal lands at x = -1. Columns 0 and 8 keep z =
// 0 and face right.
SandboxManager::Placement SandboxManager::AdjustPortal(Vec2 p) {
    const Engine::GridXY xy = GridSystem::GetXY(p);
    float z = 0;
    if (xy.y == 0)
        z = 90;
    else if (xy.y == 7)
        z = -90;
    else if (xy.x == 7 || xy.x == 15)
        z = 180;
    return {VectorUtils::RoundToNearestHalf(p + Facing(z) * 0.5f), {0, 0, z}};
}

// Looks for support round p in the order above, right, below, left, and turns the jumper away from
// the first found. A missing cell, a wall or a ring cell counts as support. With none at all it
// faces right, and ValidateJumpers decides later whether it stays.
Vec3 SandboxManager::GetRotation(Vec2 p) {
    struct Row {
        Vec2 direction;
        bool vertical;  // the ring test looks at the neighbour's row, else at its column
        float z;
    };
    static const Row rows[] = {
        {{0, 1}, true, -90}, {{1, 0}, false, 180}, {{0, -1}, true, 90}, {{-1, 0}, false, 0}};
    for (const Row& row : rows) {
        const CellData* cell = GridSystem::GetCellData(p + row.direction);
        bool blocked = !cell || dynamic_cast<Wall*>(GridSystem::GetEntity(cell)) != nullptr;
        if (cell && !blocked)
            blocked = row.vertical
                          ? (cell->y == 0 || cell->y == 7)
                          : (cell->x == 0 || cell->x == 7 || cell->x == 8 || cell->x == 15);
        if (blocked) return {0, 0, row.z};
    }
    return {0, 0, 0};
}

// The sign is opposite to AdjustPortal's: a jumper stands on the edge behind it, against its
// support. At (2.5, 2.5) the ring lies above, so z is -90 and the jumper goes to (2.5, 3).
SandboxManager::Placement SandboxManager::AdjustJumper(Vec2 p) {
    const Vec3 rotation = GetRotation(p);
    return {VectorUtils::RoundToNearestHalf(p - Facing(rotation.z) * 0.5f), rotation};
}

bool SandboxManager::IsThereACharacter(Vec2 p, Character** character) {
    const Vec2 r = VectorUtils::RoundToNearestHalf(p);
    // Scans the scene's characters rather than the grid cell, which may hold a wall around the
    // character.
    for (Character* c : SceneObjects<Character>()) {
        if (VectorUtils::RoundToNearestHalf(c->Position2D()) == r) {
            if (character) *character = c;
            return true;
        }
    }
    return false;
}

// ---- board-wide operations ----------------------------------------------------------------------

void SandboxManager::SetSandboxManagerVariables() {
    // The slots are filled from Finder's lists, the first piece found taking each one; later
    // duplicates stay on the board untracked. Portals are all listed, and their order decides
    // which is pushed out first.
    leftCharacter = rightCharacter = nullptr;
    for (auto& c : Finder::allCharacters) {
        if (!c) continue;
        if (c->side == -1 && !leftCharacter) leftCharacter = c;
        if (c->side == 1 && !rightCharacter) rightCharacter = c;
    }
    leftDiamond = rightDiamond = nullptr;
    leftPortals.clear();
    rightPortals.clear();
    leftWallInteractableTrigger = rightWallInteractableTrigger = nullptr;
    currentExtraMove = nullptr;
    for (auto& e : Finder::allEntities) {
        if (!e) continue;
        const bool left = e->side == -1;
        if (auto* d = dynamic_cast<Diamond*>(e.Get())) {
            Engine::Ref<Diamond>& slot = left ? leftDiamond : rightDiamond;
            if (!slot) slot = d;
        } else if (auto* portal = dynamic_cast<Portal*>(e.Get())) {
            (left ? leftPortals : rightPortals).emplace_back(portal);
        } else if (auto* t = dynamic_cast<WallInteractableTrigger*>(e.Get())) {
            auto& slot = left ? leftWallInteractableTrigger : rightWallInteractableTrigger;
            if (!slot) slot = t;
        } else if (auto* m = dynamic_cast<ExtraMove*>(e.Get())) {
            if (!currentExtraMove) currentExtraMove = m;
        }
    }
}

void SandboxManager::ApplyFinalRules() {
    // Jumpers and triangles come last because they are judged by the pieces around them, after
    // portals and wall pairs have been dealt with.
    ValidateOddPortals(leftPortals);
    ValidateOddPortals(rightPortals);
    ValidateWallPair(-1);
    ValidateWallPair(1);
    ValidateJumpers();
    ValidateTriangles();
}

void SandboxManager::ValidateOddPortals(std::vector<Engine::Ref<Portal>>& portals) {
    // Erased portals go before the count, since they would spoil it: with one of two erased, the
    // list counts one and the remaining portal is removed.
    std::erase_if(portals, [](const Engine::Ref<Portal>& p) { return p.IsNull(); });
    // Portals pair within their half: a lone one has nowhere to send a character.
    if (portals.size() % 2 == 1)
        for (auto& p : portals)
            if (p) p->DestroyObject();
}

// Within a half the trigger and its walls need each other: walls without a trigger go, and so does
// a trigger without walls. One trigger is enough for any number of walls.
void SandboxManager::ValidateWallPair(int side) {
    WallInteractableTrigger* trigger = nullptr;
    for (WallInteractableTrigger* t : SceneObjects<WallInteractableTrigger>())
        if (t->side == side) {
            trigger = t;
            break;
        }
    std::vector<WallInteractable*> walls;
    for (WallInteractable* w : SceneObjects<WallInteractable>())
        if (w->side == side) walls.push_back(w);
    if (trigger && walls.empty()) trigger->DestroyObject();
    if (!trigger)
        for (WallInteractable* w : walls) w->DestroyObject();
}

void SandboxManager::ValidateJumpers() {
    const std::vector<Jumper*> jumpers = SceneObjects<Jumper>();
    if (jumpers.empty()) return;
    const std::map<Key, TableEntry> table = PositionTable();
    for (Jumper* jumper : jumpers) {
        if (jumper->IsDestroyed()) continue;
        const Vec2 facing = jumper->transform().right();
        // For a jumper at (2.5, 3) facing down this is (2.5, 3.5), the ring cell above it.
        const Vec2 back = VectorUtils::RoundToNearestHalf(jumper->Position2D() - facing * 0.5f);
        auto it = table.find(KeyOf(back));
        const bool occupied = it != table.end();
        bool keep;
        // Inside the ring the jumper needs a wall behind it that cannot be entered from its side.
        // On the ring, a piece such as a portal takes away the edge it would push off from.
        if (IsRingColumn(back.x) || IsRingRow(back.y))
            keep = !occupied;  // an empty ring cell is the board's edge to push off from
        else
            keep = occupied && it->second.wall && !it->second.wall->CanEnter(facing * -1.0f);
        if (!keep) jumper->DestroyObject();
    }
}

void SandboxManager::ValidateTriangles() {
    const std::vector<Triangle*> triangles = SceneObjects<Triangle>();
    if (triangles.empty()) return;
    const std::map<Key, TableEntry> table = PositionTable();
    std::map<Key, const Triangle*> accepted;
    for (Triangle* triangle : triangles) {
        if (triangle->IsDestroyed()) continue;
        // The cell on the side opposite to the triangle's Up must be a free inner cell that no
        // accepted triangle has claimed. Of two triangles aiming at the same cell, the one found
        // first stays.
        const Vec2 target =
            VectorUtils::RoundToNearestHalf(triangle->Position2D() - triangle->Up());
        const Key key = KeyOf(target);
        bool taken = false;
        for (auto& [k, t] : accepted) taken = taken || k == key;
        if (IsRingColumn(target.x) || IsRingRow(target.y) || table.count(key) || taken)
            triangle->DestroyObject();
        else
            accepted.emplace(key, triangle);
    }
}

void SandboxManager::CleanArea() {
    EditorHistory::MarkChanged();
    // Characters are swept apart from the grid pieces, which must also be taken out of their
    // cells.
    for (Character* c : SceneObjects<Character>())
        if (!c->IsDestroyed()) c->DestroyObject();
    for (GridEntity* e : SceneObjects<GridEntity>()) DestroyGridEntity(e);
    PlaySFX(staticCleanSFX);
}

}  // namespace Zentrel
