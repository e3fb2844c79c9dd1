#pragma once

#include <filesystem>
#include <vector>

#include "engine/tween/Ease.h"

namespace Zentrel::Solver {

// A point of a collider's outline, in the piece's own frame.
struct OutlinePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The design-time numbers that decide when pieces meet: the slide and its squash, the triangle's
// step and turn, the jumper's charge and the colliders' shapes, from
// assets/tuning/character.json and assets/catalogue.json. Read here for the solver and the game
// alike (the game's pieces take these numbers, not their rows' own), so the two cannot differ.
struct RulesTiming {
    // The slide (character.json).
    float movementSpeed = 0.0f;
    Engine::Ease movementEase = Engine::Ease::Linear;
    float scaleSpeed = 0.0f;
    Engine::Ease scaleEase = Engine::Ease::OutQuad;
    float scaleResetDuration = 0.0f;
    Engine::Ease scaleResetEase = Engine::Ease::OutBack;
    float scaleResetOvershoot = 0.0f;
    // The character's box collider, full width and height.
    float characterBoxWidth = 0.0f;
    float characterBoxHeight = 0.0f;
    // The triangle's trigger outline and its step.
    std::vector<OutlinePoint> triangleOutline;
    float triangleMoveTime = 0.0f;
    Engine::Ease triangleMoveEase = Engine::Ease::OutQuad;
    float triangleRotateTime = 0.0f;
    Engine::Ease triangleRotateEase = Engine::Ease::OutQuad;
    // How long a jumper charges before it launches.
    float jumperChargeTime = 0.0f;

    // Reads the numbers from the asset folder; throws std::runtime_error naming the file and the
    // value that is missing or wrong.
    static RulesTiming Load(const std::filesystem::path& assetDir);
    // The numbers of the game's own asset folder, read once per process.
    static const RulesTiming& Shipped();
};

}  // namespace Zentrel::Solver
