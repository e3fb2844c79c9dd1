#include "solver/TurnRules.h"

#include <bit>
#include <bitset>
#include <limits>

namespace Zentrel::Solver {

namespace {

constexpr int kNever = std::numeric_limits<int>::max();

// One character's part of a turn, as it would run with the other character out of the way.
struct CharacterRun {
    int endCell = 0;
    std::uint64_t taken = 0;      // the pickups taken before the turn and by this run
    std::uint8_t openHalves = 0;  // the open halves before the turn and by this run's triggers
    int firstDanger = kNever;     // path position of the first triangle cell it enters
    int solvedAt = kNever;        // path position where its own pickups make the second diamond
    bool endless = false;
    bool unpairedPortal = false;
    bool dependsOnOther = false;  // a read would change with the other's triggers
};

// Follows one character through a turn: its slide, the pickups on the way, and whatever
// portals and jumpers do with it afterwards. otherHalves are the halves the other character's
// triggers open during the same turn; every read made after the turn's first instant is
// checked against them.
CharacterRun RunCharacter(const LevelModel& level, const State& state, int start,
                          Direction direction, std::uint8_t otherHalves) {
    CharacterRun run;
    run.taken = state.taken;
    run.openHalves = state.openHalves;
    int diamonds = std::popcount(state.taken & level.DiamondMask());
    int position = 0;

    // Path positions only need to grow with time: they order this character's own events.
    auto visit = [&](int cell) {
        if (run.firstDanger == kNever && level.IsDanger(cell)) run.firstDanger = position;
        const int pickup = level.PickupAt(cell);
        if (pickup >= 0 && !((run.taken >> pickup) & 1)) {
            run.taken |= std::uint64_t{1} << pickup;
            const PieceKind kind = level.PickupKind(pickup);
            if (kind == PieceKind::Diamond && ++diamonds >= 2 && run.solvedAt == kNever) {
                run.solvedAt = position;
            }
            if (kind == PieceKind::WallInteractableTrigger) {
                run.openHalves |= level.TriggerHalf(pickup);
            }
        }
        ++position;
    };
    // The start of a slide reads its stop point and, when that is its own cell, whether a
    // jumper holds the character there.
    auto startDepends = [&](int cell, Direction d, int target, bool stays) {
        for (std::uint8_t extra = otherHalves; extra; extra = (extra - 1) & otherHalves) {
            const std::uint8_t open = run.openHalves | extra;
            const int otherTarget = level.StopCell(cell, d, open);
            const bool otherStays =
                otherTarget == cell && level.TransporterAt(cell, open) == TransporterKind::Jumper;
            if (otherStays != stays || (!stays && otherTarget != target)) return true;
        }
        return false;
    };
    auto transporterDepends = [&](int cell, TransporterKind answer) {
        for (std::uint8_t extra = otherHalves; extra; extra = (extra - 1) & otherHalves) {
            if (level.TransporterAt(cell, run.openHalves | extra) != answer) return true;
        }
        return false;
    };

    // A character standing on a triangle's cell at the start of the turn is in its way too.
    if (level.IsDanger(start)) run.firstDanger = 0;
    position = 1;

    // A segment is fixed by where it starts, its direction and the locks it sees; meeting one
    // again means the character is handed round for ever.
    std::bitset<LevelModel::kCellCount * 4 * 4> seen;
    auto segmentKey = [](int cell, Direction d, std::uint8_t open) {
        return (static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(d)) * 4 + open;
    };

    int cell = start;
    Direction d = direction;
    bool firstInstant = true;
    seen.set(segmentKey(cell, d, run.openHalves));
    for (;;) {
        const int target = level.StopCell(cell, d, run.openHalves);
        // A jumper that faces a blocked way launches only once: the character just stays.
        const bool stays =
            target == cell && level.TransporterAt(cell, run.openHalves) == TransporterKind::Jumper;
        if (!firstInstant && otherHalves && startDepends(cell, d, target, stays)) {
            run.dependsOnOther = true;
        }
        if (stays) break;

        const int step = DeltaX(d) + LevelModel::kWidth * DeltaY(d);
        for (int c = cell;; c += step) {
            visit(c);
            if (c == target) break;
        }
        cell = target;
        firstInstant = false;

        const TransporterKind end = level.TransporterAt(cell, run.openHalves);
        if (otherHalves && transporterDepends(cell, end)) run.dependsOnOther = true;
        if (end == TransporterKind::None) break;
        if (end == TransporterKind::Portal) {
            const int partner = level.PortalPartner(cell);
            if (partner == LevelModel::kNoCell) {
                run.unpairedPortal = true;
                break;
            }
            cell = partner;
            visit(cell);
        }
        d = level.FacingAt(cell);
        const std::size_t key = segmentKey(cell, d, run.openHalves);
        if (seen.test(key)) {
            run.endless = true;
            break;
        }
        seen.set(key);
    }
    run.endCell = cell;
    return run;
}

}  // namespace

State TurnRules::Start(const LevelModel& level) {
    State state;
    for (int i = 0; i < 2; ++i) {
        state.cells[i] = static_cast<std::uint8_t>(level.CharacterCell(i));
        if (level.IsTriangleHome(level.CharacterCell(i))) {
            state.alive[i] = false;
            state.lost = true;
        }
    }
    state.movesLeft = level.MoveCount();
    return state;
}

TurnResult TurnRules::Step(const LevelModel& level, const State& state, Direction direction) {
    if (state.solved || state.lost || !state.alive[0] || !state.alive[1] || state.movesLeft <= 0) {
        return {state, TurnOutcome::Refused};
    }
    const Direction directions[2] = {direction, level.Reversed() ? Opposite(direction) : direction};
    CharacterRun runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i] = RunCharacter(level, state, state.cells[i], directions[i], 0);
    }
    // Only when a trigger fired is the turn run again, to see whether the other character's
    // reads notice it.
    const std::uint8_t opened[2] = {
        static_cast<std::uint8_t>(runs[0].openHalves & ~state.openHalves),
        static_cast<std::uint8_t>(runs[1].openHalves & ~state.openHalves)};
    for (int i = 0; i < 2; ++i) {
        if (opened[1 - i]) {
            runs[i] = RunCharacter(level, state, state.cells[i], directions[i], opened[1 - i]);
        }
    }

    TurnResult result{state, TurnOutcome::Moved};
    State& next = result.state;
    next.turns = state.turns + 1;
    next.cells = {static_cast<std::uint8_t>(runs[0].endCell),
                  static_cast<std::uint8_t>(runs[1].endCell)};
    next.taken = runs[0].taken | runs[1].taken;
    next.openHalves = runs[0].openHalves | runs[1].openHalves;
    const std::uint64_t newExtraMoves = next.taken & ~state.taken & level.ExtraMoveMask();
    next.movesLeft = state.movesLeft - 1 + std::popcount(newExtraMoves);

    for (const CharacterRun& run : runs) {
        if (run.endless || run.unpairedPortal) {
            next.lost = true;
            result.outcome = TurnOutcome::Stuck;
            return result;
        }
    }
    if (runs[0].dependsOnOther || runs[1].dependsOnOther) {
        next.lost = true;
        result.outcome = TurnOutcome::Ambiguous;
        return result;
    }

    // A danger is harmless only when the same character made the second diamond before it.
    const bool bothDiamonds = std::popcount(next.taken & level.DiamondMask()) >= 2;
    bool anyDead = false;
    for (int i = 0; i < 2; ++i) {
        const CharacterRun& run = runs[i];
        const bool safe =
            run.firstDanger == kNever || (bothDiamonds && run.firstDanger > run.solvedAt);
        if (!safe) {
            next.alive[i] = false;
            anyDead = true;
        }
    }
    if (anyDead) {
        next.lost = true;
        result.outcome = TurnOutcome::Killed;
    } else if (bothDiamonds) {
        next.solved = true;
        result.outcome = TurnOutcome::Solved;
    }
    return result;
}

TurnResult TurnRules::Play(const LevelModel& level, const std::vector<Direction>& inputs) {
    TurnResult result{Start(level), TurnOutcome::Refused};
    for (Direction direction : inputs) {
        result = Step(level, result.state, direction);
        if (result.outcome != TurnOutcome::Moved) break;
    }
    return result;
}

}  // namespace Zentrel::Solver
