/*
 * Draws a level's board in miniature out of UI images. The first Show with a rectangle builds the
 * backing and the two fields once; each Show then places the characters and the pieces read from
 * the level's text, taking icon and colour from the editor's entries. Piece images are kept and
 * reused from one level to the next, and those left over are switched off.
 */
#include "game/sandbox/LevelThumbnail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/board/GameLevel.h"
#include "game/board/LevelGameBuilder.h"
#include "game/menus/SandboxSettings.h"
#include "solver/PieceText.h"

using Engine::Vec2;

namespace Zentrel {

namespace {

constexpr int kWidth = Solver::PieceText::kColumns;
constexpr int kHeight = Solver::PieceText::kRows;
// The fields of tiles every level keeps: columns 1 to 6 and 9 to 14, rows 1 to 6.
constexpr int kFieldColumns[] = {1, 9};
constexpr int kFieldSize = 6;

Engine::RectTransform& AddRect(Engine::GameObject& parent, const char* name) {
    Engine::GameObject& g = parent.scene().CreateGameObject(name, &parent.transform());
    auto& r = g.AddComponent<Engine::RectTransform>();
    // Anchored to the parent's lower left corner with a centred pivot, so anchoredPosition is the
    // distance from that corner to the middle of the image.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    return r;
}

Engine::Image& AddImage(Engine::RectTransform& r, const std::string& sprite, Engine::Rgba colour) {
    auto& image = r.gameObject().AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

}  // namespace

void LevelThumbnail::Build() {
    // Without a rectangle built_ stays false, so a later call can still build.
    if (built_ || !rect) return;
    built_ = true;
    const Vec2 size = rect->sizeDelta;
    // The smaller of the two fits keeps cells square and the whole board inside the rectangle.
    const float cell = std::min(size.x / kWidth, size.y / kHeight);
    auto& backing = AddImage(*rect, "", look.backing);
    backing.preserveAspect = false;
    for (int left : kFieldColumns) {
        Engine::RectTransform& field = AddRect(rect->gameObject(), "Field");
        field.sizeDelta = {cell * kFieldSize, cell * kFieldSize};
        // The middle of a field lies three cells past its first: the left one is centred at 4
        // cells, the right one at 12, both 4 cells up.
        field.anchoredPosition = {(static_cast<float>(left) + kFieldSize * 0.5f) * cell,
                                  (1 + kFieldSize * 0.5f) * cell};
        AddImage(field, "", look.tile).preserveAspect = false;
    }
}

Engine::Image& LevelThumbnail::Piece(size_t index) {
    // Images are made only when the index goes past those at hand, and stay for later levels.
    while (pieces_.size() <= index) {
        Engine::RectTransform& r = AddRect(rect->gameObject(), "Piece");
        pieces_.emplace_back(&AddImage(r, "", {1, 1, 1, 1}));
    }
    return *pieces_[index];
}

void LevelThumbnail::Place(size_t index, const std::string& sprite, Engine::Rgba colour, Vec2 cell,
                           float degrees) {
    Engine::Image& image = Piece(index);
    const float size = std::min(rect->sizeDelta.x / kWidth, rect->sizeDelta.y / kHeight);
    auto* r = image.gameObject().GetComponent<Engine::RectTransform>();
    r->sizeDelta = {size, size};
    // Half a cell is added because a cell's number names its lower left corner, while the position
    // is the image's middle.
    r->anchoredPosition = {(cell.x + 0.5f) * size, (cell.y + 0.5f) * size};
    image.transform().SetLocalEulerAngles({0, 0, degrees});
    image.sprite = sprite;
    image.color = colour;
    image.gameObject().SetActive(true);
    drawn_.push_back(sprite);
}

void LevelThumbnail::Show(const GameLevel* level) {
    Build();
    drawn_.clear();
    size_t used = 0;
    if (level && editor) {
        auto entryOf = [this](const std::string& id) -> const SandboxSettings::Entry* {
            for (const auto& e : editor->entries)
                if (!e.modeChanger && e.templateId == id) return &e;
            return nullptr;
        };
        // The characters stand at their world positions, a cell's centre from the middle.
        const SandboxSettings::Entry* character = entryOf("B");
        // Without an entry for "B" no character is drawn at all, not even the right one, which has
        // a look of its own.
        for (size_t i = 0; i < level->characterPositions.size() && character; ++i) {
            const Vec2 p = level->characterPositions[i];
            const bool right = p.x >= 0;
            // World x = 0 is the middle of the board. Half the board is added to count from the
            // corner, and 0.5 is taken off because Place adds it again.
            Place(used++, right ? look.rightCharacterIcon : character->icon,
                  right ? look.rightCharacterColor : character->iconColor,
                  {p.x + kWidth * 0.5f - 0.5f, p.y + kHeight * 0.5f - 0.5f}, 0);
        }
        // What the game would build: the same reading, its warnings left to the game.
        const Solver::PieceText::Reading reading =
            Solver::PieceText::Read(level->entityData, Solver::PieceTextPolicy::LenientWithWarning);
        for (const Solver::PieceText::Piece& piece : reading.pieces) {
            const SandboxSettings::Entry* e = entryOf(std::string(1, piece.id));
            // A piece the panel has no entry for is left out and uses up no image, so the used
            // images stay in one run from 0.
            if (!e) continue;
            const Vec2 cell{static_cast<float>(piece.Column()), static_cast<float>(piece.Row())};
            Place(used++, e->icon, e->iconColor, cell,
                  static_cast<float>(piece.QuarterTurns() * 90));
        }
    }
    // After a level with 12 images, one with 9 switches off images 9 to 11.
    for (size_t i = used; i < pieces_.size(); ++i)
        if (pieces_[i]) pieces_[i]->gameObject().SetActive(false);
}

}  // namespace Zentrel
