#pragma once

namespace Zentrel {

struct AudioSourceSettings;

// The one window from the board's rules up to the game they stand in: the little they ask of it
// and what they tell it, at the moment it happens. The rules stand below the screens, the sound and
// the saves; the game scene fills this in, and without one (a board alone) nothing is asked and
// nothing is told. Every call is made in place, so the order of a turn's steps is the rules' own.
class BoardHost {
public:
    static inline BoardHost* current = nullptr;

    virtual ~BoardHost() = default;

    // The level's opening cascade still runs: no turn and no redo yet.
    virtual bool LevelLoading() const = 0;
    // The editor has the board: a direction places nothing.
    virtual bool Editing() const = 0;
    // The player asked for a still screen.
    virtual bool ReducedMotion() const = 0;

    virtual void PlaySound(const AudioSourceSettings* sound, int side) = 0;
    virtual void Achieve(int achievementNumber) = 0;
    // A turn has been taken and told to the move's listeners.
    virtual void TurnTaken() = 0;
    // The diamond sounds and the solving one; the second diamond of an attempt solves the level.
    virtual void DiamondTaken(const AudioSourceSettings* firstDiamond,
                              const AudioSourceSettings* secondDiamond, int side,
                              const AudioSourceSettings* success) = 0;
    // A taken diamond is put back by undo or restart.
    virtual void DiamondGivenBack() = 0;
};

}  // namespace Zentrel
