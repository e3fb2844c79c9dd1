/*
 * Turns level text into scene objects and scene objects back into level text. Loading places the
 * characters, then instantiates the catalogue template of each piece read from the text at its
 * cell; saving indexes the scene's pieces by position and visits the cells in text order. Both
 * directions must apply the same half-cell shifts to Portal and Jumper, or a saved level would
 * reopen with those pieces displaced. LoadLevel adds to the scene without clearing it, so
 * ResetScene has to run first when old pieces should go.
 */
#include "game/board/LevelGameBuilder.h"

#include <cmath>
#include <map>

#include "engine/core/Runtime.h"
#include "game/board/Entity.h"
#include "game/board/GridEntity.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelEditorFactory.h"
#include "game/rules/Jumper.h"
#include "game/rules/Portal.h"
#include "game/utils/DebugUtils.h"
#include "game/utils/VectorUtils.h"

using Engine::Vec2;
using Halvek::Utils::DebugUtils;
using Halvek::Utils::VectorUtils;

namespace Zentrel {

void LevelGameBuilder::ResetScene() {
    // The list is gathered before the first piece goes, so an entry may already be destroyed when
    // its turn comes; the check keeps it from being destroyed twice.
    for (Entity* e : Engine::Runtime::scene().FindObjectsOfType<Entity>(true))
        if (!e->IsDestroyed()) e->DestroyObject();
}

void LevelGameBuilder::LoadLevel(const GameLevel* level) {
    if (!level || !levelEditorFactory) return;
    Engine::Scene& scene = Engine::Runtime::scene();
    const Engine::Template* characterTemplate = levelEditorFactory->GetEntityTemplate("B");
    for (Vec2 p : level->characterPositions) {
        // Without a template for the characters none is placed, but the pieces below are still
        // loaded.
        if (!characterTemplate) break;
        Vec2 s = VectorUtils::RoundToNearestHalf(p);
        scene.Instantiate(*characterTemplate, {s.x, s.y, 0}, {0, 0, 0});
    }
    // A damaged level still opens with what can be read; each token left out is named.
    const Solver::PieceText::Reading reading =
        Solver::PieceText::Read(level->entityData, Solver::PieceTextPolicy::LenientWithWarning);
    for (const std::string& warning : reading.warnings)
        DebugUtils::LogWarning("Level text: " + warning);
    for (const Solver::PieceText::Piece& piece : reading.pieces) {
        const std::string id(1, piece.id);
        auto type = levelEditorFactory->GetEntityType(id);
        const Engine::Template* t = levelEditorFactory->GetEntityTemplate(id);
        if (!type || !t || !*t) {
            DebugUtils::LogWarning("Level text: skipped token \"" + piece.token + "\" at index " +
                                   std::to_string(piece.index) +
                                   ": the catalogue has no piece with this id");
            continue;
        }
        const float theta = static_cast<float>(piece.QuarterTurns() * 90);
        const int x = piece.Column();
        const int y = piece.Row();
        // Cell indices become the cell's centre on a board centred on the origin: with 16 x 8,
        // column 3 and row 2 give (-4.5, -1.5). A Portal turned once faces (0, 1) and moves to
        // (-4.5, -1.0); a Jumper there moves the other way, to (-4.5, -2.0).
        Vec2 c{x + 0.5f - width / 2.0f, y + 0.5f - height / 2.0f};
        const float r = theta * 3.14159265358979f / 180.0f;
        const Vec2 facing{std::cos(r), std::sin(r)};
        if (*type == typeid(Portal)) c += facing * 0.5f;
        if (*type == typeid(Jumper)) c -= facing * 0.5f;
        // The cosine of a quarter turn in floats is not exactly zero, so snapping removes the tiny
        // remainder it leaves in the position.
        c = VectorUtils::RoundToNearestHalf(c);
        scene.Instantiate(*t, {c.x, c.y, 0}, {0, 0, theta});
    }
}

std::optional<std::string> LevelGameBuilder::CalculateEntityData() const {
    // Keys are snapped to halves, so doubling them gives exact integers.
    auto key = [](Vec2 p) {
        Vec2 s = VectorUtils::RoundToNearestHalf(p);
        return std::pair<int, int>{static_cast<int>(std::lround(s.x * 2)),
                                   static_cast<int>(std::lround(s.y * 2))};
    };
    std::map<std::pair<int, int>, const GridEntity*> table;
    for (GridEntity* e : Engine::Runtime::scene().FindObjectsOfType<GridEntity>(true)) {
        Vec2 p = e->Position2D();
        Vec2 facing = e->transform().right();
        // Undoes the shifts of LoadLevel, so that a Portal or Jumper is keyed by the centre of its
        // own cell and not by the edge it stands on.
        if (dynamic_cast<Jumper*>(e)) p += facing * 0.5f;
        if (dynamic_cast<Portal*>(e)) p -= facing * 0.5f;
        if (!table.emplace(key(p), e).second) {
            DebugUtils::LogError("Two pieces stand in the same cell; the level cannot be written.");
            return std::nullopt;
        }
    }
    std::string text;
    const Vec2 half = halfGrid();
    for (int i = 0; i < width * height; ++i) {
        // The text starts at the highest y and runs left to right: i = 0 is cell (0, 7), with
        // centre (-7.5, 3.5) and key (-15, 7), and i = 17 is cell (1, 6).
        const int x = i % width, y = height - 1 - i / width;
        // The centre of the cell as the reader places it. The board's own answer is the same
        // while it is reset (the switch to play-testing), but not while the editor's board stands,
        // where a level is written too (kept, or copied as a code).
        Vec2 centre = VectorUtils::RoundToNearestHalf(
                          Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) -
                      half;
        auto it = table.find(key(centre));
        if (it != table.end()) {
            const GridEntity& e = *it->second;
            std::string id = levelEditorFactory ? levelEditorFactory->GetEntityID(typeid(e)) : "A";
            int angle =
                static_cast<int>(std::nearbyint(e.transform().eulerAngles().z / 90.0f)) * 90;
            // The remainder of a negative number is negative in C++, so -90 is lifted to 270 and
            // written as 3, while 360 becomes 0.
            angle = ((angle % 360) + 360) % 360;
            text += id + std::to_string(angle / 90) + ",";
        } else {
            text += "A0,";
        }
        if (y != 0 && x == width - 1) text += "\n";
    }
    return text;
}

}  // namespace Zentrel
