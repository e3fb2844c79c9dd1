/*
 * Plays a turn by advancing a list of timed items in fixed steps until nothing is active or the
 * step limit is reached. The constructor rebuilds the board from the state; Run then launches both
 * characters, adds a step item for each triangle and loops over Advance and TestContacts. A slide
 * moves its piece, Sweep collects what it passes, and EndSlide may chain into a portal or a
 * jumper's charge, which lead back through Start. The items share the pieces, the triangles and
 * the working copy of the state, so their order in the list matters.
 */
#include "solver/TurnSimulation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/tween/EaseFunctions.h"

namespace Zentrel::Solver {

namespace {

// The game's fixed step, and the tolerance its tweens allow at their ends.
constexpr float kStep = 0.02f;
// kStep as a float lies slightly under 0.02, so 50 steps sum to just short of 1.0; this slack lets
// a one-second tween end on step 50 and not 51.
constexpr double kTimeEpsilon = 1e-5;
// Overlaps thinner than this count as touching, as in the game's trigger test.
constexpr float kSkin = 1e-4f;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

using Vec = TurnSimulation::Point;

Vec Rotate(Vec v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Returns b itself at t == 1, since a + (b - a) can round to a neighbouring float. A t above 1
// from an overshooting ease runs past b.
float Lerp(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}

float Eased(Engine::Ease ease, double position, double duration, float overshoot) {
    const double t = duration > 0.0 ? position / duration : 1.0;
    return Engine::EaseFunctions::Evaluate(ease, static_cast<float>(t), overshoot);
}

bool AtEnd(double position, double duration) {
    return duration <= kTimeEpsilon || position >= duration - kTimeEpsilon;
}

// The separating-axis test of two convex outlines, written as the game's physics writes it.
bool SeparatedOnAxes(const Vec* a, int na, const Vec* b, int nb) {
    for (int i = 0; i < na; ++i) {
        const Vec p = a[i], q = a[(i + 1) % na];
        Vec axis{-(q.y - p.y), q.x - p.x};
        const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y);
        if (len < 1e-9f) continue;
        // Unit length keeps the projections in world units, which the comparison with kSkin needs.
        axis = {axis.x / len, axis.y / len};
        float minA = std::numeric_limits<float>::max(), maxA = -minA;
        float minB = minA, maxB = -minA;
        for (int k = 0; k < na; ++k) {
            const float d = a[k].x * axis.x + a[k].y * axis.y;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (int k = 0; k < nb; ++k) {
            const float d = b[k].x * axis.x + b[k].y * axis.y;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // With maxA = 0.5 and minB = 0.49995 the overlap of 0.00005 is under kSkin, so the shapes
        // count as apart.
        if (maxA <= minB + kSkin || maxB <= minA + kSkin) return true;
    }
    return false;
}

float Area(const Vec* p, int n) {
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec u = p[i], v = p[(i + 1) % n];
        twice += u.x * v.y - v.x * u.y;
    }
    return std::abs(twice) * 0.5f;
}

bool Overlap(const Vec* a, int na, const Vec* b, int nb) {
    // A flattened outline encloses nothing and touches nothing: a box squashed to zero height by a
    // sideways slide stops colliding until it recovers.
    if (na < 3 || nb < 3 || Area(a, na) < 1e-8f || Area(b, nb) < 1e-8f) return false;
    // Both calls are needed, as each takes its axes from its first outline alone.
    return !SeparatedOnAxes(a, na, b, nb) && !SeparatedOnAxes(b, nb, a, na);
}

}  // namespace

TurnSimulation::TurnSimulation(const LevelModel& level, const State& state, Direction input)
    : level(level), timing(level.Timing()), state(state), input(input) {
    for (int i = 0; i < 2; ++i) {
        pieces[i].position = Centre(state.cells[i]);
        pieces[i].alive = state.alive[i];
    }
    // Two steps bring a triangle home, so parity is enough: from angle 0 it goes one cell down and
    // turns to 180, and its next backward step goes up again.
    const int odd = state.turns % 2;
    for (int i = 0; i < level.TriangleCount(); ++i) {
        const int home = level.TriangleHome(i);
        Triangle t;
        const float start = static_cast<float>((level.RotationAt(home) * 90) % 360);
        t.position = Centre(home);
        // The game puts a triangle back on its cell and its angle within a turn after each step.
        t.angle = odd ? std::fmod(start + 180.0f, 360.0f) : start;
        if (odd) {
            const Vec up = Rotate({0, 1}, start);
            t.position = {t.position.x + -up.x, t.position.y + -up.y};
        }
        RefreshOutline(t);
        triangles.push_back(std::move(t));
    }
    // Cleared flags mean that an overlap present at the first test counts as newly begun.
    touching.assign(2 * triangles.size(), 0);
    // Diamonds from earlier turns count too, so Touch can recognise the second one whichever turn
    // it falls in.
    diamonds = std::popcount(state.taken & level.DiamondMask());
}

TurnSimulation::Point TurnSimulation::Centre(int cell) const {
    const WorldPoint p = LevelModel::CellCentre(LevelModel::CellX(cell), LevelModel::CellY(cell));
    return {p.x, p.y};
}

int TurnSimulation::CellOf(Point p) const {
    // Cells are one unit wide and the board's corner lies at (-8, -4), so x = -7.5 gives column 0.
    // Without floor, x = -8.3 would be cut from -0.3 to 0 and pass as on the board.
    const int x = static_cast<int>(std::floor(p.x + 8.0f));
    const int y = static_cast<int>(std::floor(p.y + 4.0f));
    if (x < 0 || x >= LevelModel::kWidth || y < 0 || y >= LevelModel::kHeight)
        return LevelModel::kNoCell;
    return LevelModel::CellIndex(x, y);
}

TurnResult TurnSimulation::Run() {
    if (state.solved || state.lost || !state.alive[0] || !state.alive[1] || state.movesLeft <= 0)
        return {state, TurnOutcome::Refused};
    // On a reversed level character 1 takes the opposite of the input; its target comes from the
    // direction, its squash from dx and dy.
    const Direction right = level.Reversed() ? Opposite(input) : input;
    const float dx = static_cast<float>(DeltaX(input)), dy = static_cast<float>(DeltaY(input));
    // The turn's order: the left slide, the right slide, then every triangle's step.
    Start(0, input, dx, dy);
    if (level.Reversed())
        Start(1, right, -dx, -dy);
    else
        Start(1, right, dx, dy);
    for (int i = 0; i < static_cast<int>(triangles.size()); ++i) {
        Item step;
        step.kind = ItemKind::TriangleStep;
        step.owner = i;
        step.duration = static_cast<double>(timing.triangleMoveTime) +
                        static_cast<double>(timing.triangleRotateTime);
        Add(step);
    }
    // Spent even if neither character can move; an extra move swept up during the turn adds one
    // back in Touch.
    state.movesLeft -= 1;

    int steps = 0;
    for (; steps < kMaxSteps && Busy(); ++steps) {
        // Items made during this step first move on the next one.
        const std::size_t count = items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (items[i].active) Advance(items[i]);
        TestContacts();
    }

    state.turns += 1;
    for (int i = 0; i < 2; ++i) state.alive[i] = pieces[i].alive;
    TurnResult result{state, TurnOutcome::Moved};
    // A character that died or is still under way keeps the cell it had before the turn.
    for (int i = 0; i < 2; ++i)
        if (pieces[i].alive && !pieces[i].moving)
            result.state.cells[i] = static_cast<std::uint8_t>(CellOf(pieces[i].position));
    // The strict reading forgives nothing, not even after the last diamond.
    if (strictHit) {
        result.state.lost = true;
        result.outcome = TurnOutcome::Killed;
        return result;
    }
    // Solved even if a slide runs on for ever or the other character died earlier in the turn.
    if (solved) {
        result.state.solved = true;
        result.outcome = TurnOutcome::Solved;
        return result;
    }
    // Still busy here means the step limit was reached. This comes before the death check, so a
    // turn with one dead and one endlessly moving character is Stuck.
    if (Busy()) {
        result.state.lost = true;
        result.outcome = TurnOutcome::Stuck;
        return result;
    }
    if (!pieces[0].alive || !pieces[1].alive) {
        result.state.lost = true;
        result.outcome = TurnOutcome::Killed;
        return result;
    }
    return result;
}

// Squash recovery and triangle steps hold the turn open too, so a triangle can still reach a
// character that has already stopped.
bool TurnSimulation::Busy() const {
    for (const Piece& p : pieces)
        if (p.moving) return true;
    return std::any_of(items.begin(), items.end(), [](const Item& i) { return i.active; });
}

void TurnSimulation::Add(Item item) {
    items.push_back(item);
}

void TurnSimulation::Start(int who, Direction direction, float dx, float dy) {
    Piece& p = pieces[who];
    // A dead character is not launched again.
    if (!p.alive) return;
    const int cell = CellOf(p.position);
    // A blocked way gives the cell itself. Away from a jumper that still makes a zero-length
    // slide, whose end lets a portal under the character act.
    const int target =
        level.HasCell(cell) ? level.StopCell(cell, direction, state.openHalves) : cell;
    // A jumper that faces a blocked way launches once: the character just stays.
    if (target == cell && level.TransporterAt(cell, state.openHalves) == TransporterKind::Jumper) {
        // EndSlide left moving set for the charge; if it stayed set, Busy would hold and the turn
        // would run to the step limit.
        p.moving = false;
        return;
    }
    MoveTo(who, target, direction, dx, dy);
}

void TurnSimulation::MoveTo(int who, int target, Direction direction, float dx, float dy) {
    Piece& p = pieces[who];
    p.moving = true;
    const int cell = CellOf(p.position);
    // Sweep resumes from this cell, and clearing sweepStarted makes it touch the cell where the
    // slide begins, such as a portal's exit.
    p.sweepX = LevelModel::CellX(cell);
    p.sweepY = LevelModel::CellY(cell);
    p.stepX = DeltaX(direction);
    p.stepY = DeltaY(direction);
    p.sweepStarted = false;
    // The recovery from the last squash jumps to its end; the piece starts at full size.
    StopItems(who, ItemKind::Recover);
    p.scale = {1.0f, 1.0f};
    Item slide;
    slide.kind = ItemKind::Slide;
    slide.owner = who;
    slide.to = Centre(target);
    slide.direction = direction;
    slide.directionX = dx;
    slide.directionY = dy;
    Add(slide);
}

void TurnSimulation::Advance(Item& item) {
    item.time += static_cast<double>(kStep);
    switch (item.kind) {
        case ItemKind::Slide:
            AdvanceSlide(item);
            break;
        case ItemKind::Squash:
        case ItemKind::Recover:
            AdvanceScale(item);
            break;
        case ItemKind::Charge:
            AdvanceCharge(item);
            break;
        case ItemKind::TriangleStep:
            AdvanceTriangle(item);
            break;
    }
}

void TurnSimulation::AdvanceSlide(Item& item) {
    Piece& p = pieces[item.owner];
    // The start point and duration are fixed on the first update. At a speed of 12 a slide of 6
    // cells lasts 0.5 s and ends on its 25th step.
    if (!item.started) {
        item.started = true;
        item.from = p.position;
        const float ddx = item.to.x - item.from.x, ddy = item.to.y - item.from.y;
        const float distance = std::sqrt(ddx * ddx + ddy * ddy);
        item.duration = timing.movementSpeed > 0.0f ? static_cast<double>(distance) /
                                                          static_cast<double>(timing.movementSpeed)
                                                    : 0.0;
        // The squash starts with the slide and first moves on the next step.
        Item squash;
        squash.kind = ItemKind::Squash;
        squash.owner = item.owner;
        // A sideways slide aims at {0.75, 0}, a vertical one at {0, 0.75}; the sign of the
        // direction drops out.
        squash.to = {0.75f * std::fabs(item.directionX), 0.75f * std::fabs(item.directionY)};
        Add(squash);
    }
    const bool end = AtEnd(item.time, item.duration);
    if (end) {
        p.position = item.to;
    } else {
        const float e = Eased(timing.movementEase, item.time, item.duration,
                              Engine::EaseFunctions::kDefaultOvershoot);
        if (e != 0.0f)
            p.position = {Lerp(item.from.x, item.to.x, e), Lerp(item.from.y, item.to.y, e)};
    }
    // Runs after the position is set, also on the last step, so cells crossed by the jump to the
    // end are still collected.
    Sweep(item.owner);
    // Sweep may have killed the character; going on to EndSlide could mark it as moving again on a
    // portal or jumper, and nothing would clear that.
    if (!end || !p.alive) return;
    item.active = false;
    EndSlide(item.owner);
}

void TurnSimulation::AdvanceScale(Item& item) {
    Piece& p = pieces[item.owner];
    const bool squash = item.kind == ItemKind::Squash;
    if (!item.started) {
        item.started = true;
        item.from = p.scale;
        if (squash) {
            const float ddx = item.to.x - item.from.x, ddy = item.to.y - item.from.y;
            const float distance = std::sqrt(ddx * ddx + ddy * ddy);
            // The squash runs at a speed: from {1, 1} to {0.75, 0} is about 1.03 units, divided by
            // scaleSpeed. The recovery has a fixed time instead.
            item.duration = timing.scaleSpeed > 0.0f ? static_cast<double>(distance) /
                                                           static_cast<double>(timing.scaleSpeed)
                                                     : 0.0;
        } else {
            item.duration = static_cast<double>(timing.scaleResetDuration);
        }
    }
    if (AtEnd(item.time, item.duration)) {
        p.scale = item.to;
        item.active = false;
        return;
    }
    const float e =
        squash ? Eased(timing.scaleEase, item.time, item.duration,
                       Engine::EaseFunctions::kDefaultOvershoot)
               : Eased(timing.scaleResetEase, item.time, item.duration, timing.scaleResetOvershoot);
    // TestContacts multiplies the box by this scale, so an overshooting recovery makes the
    // character briefly larger than its full size to triangles.
    p.scale = e == 0.0f ? item.from
                        : Point{Lerp(item.from.x, item.to.x, e), Lerp(item.from.y, item.to.y, e)};
}

void TurnSimulation::AdvanceCharge(Item& item) {
    item.started = true;
    if (item.time + kTimeEpsilon < static_cast<double>(timing.jumperChargeTime)) return;
    // The launch; the rest of the jumper's sequence is only its spring settling.
    item.active = false;
    // Start works out the stopping cell now, so a lock opened during the charge already counts.
    Start(item.owner, item.direction, item.directionX, item.directionY);
}

void TurnSimulation::AdvanceTriangle(Item& item) {
    Triangle& t = triangles[item.owner];
    if (!item.started) {
        item.started = true;
        // It steps backward along its up, the way it points now.
        const Vec up = Rotate({0, 1}, t.angle);
        item.from = t.position;
        item.to = {t.position.x + -up.x, t.position.y + -up.y};
    }
    const double moveTime = static_cast<double>(timing.triangleMoveTime);
    if (AtEnd(item.time, moveTime)) {
        t.position = item.to;
    } else {
        const float e = Eased(timing.triangleMoveEase, item.time, moveTime,
                              Engine::EaseFunctions::kDefaultOvershoot);
        if (e != 0.0f)
            t.position = {Lerp(item.from.x, item.to.x, e), Lerp(item.from.y, item.to.y, e)};
    }
    // Then the half turn, which starts when the step's time on the timeline is reached.
    const bool sequenceEnd = AtEnd(item.time, item.duration);
    // On the last step the turn's clock is set to its full length, so rounding in the sum of the
    // two times cannot leave it unfinished.
    const double turnAt =
        sequenceEnd ? static_cast<double>(timing.triangleRotateTime) : item.time - moveTime;
    if (sequenceEnd || moveTime <= item.time + kTimeEpsilon) {
        // The start angle is kept once; reading t.angle on each step would add the half turn to an
        // angle already turning.
        if (!item.fired) {
            item.fired = true;
            item.turnFrom = t.angle;
        }
        const double rotateTime = static_cast<double>(timing.triangleRotateTime);
        const float to = item.turnFrom + 180.0f;
        if (AtEnd(turnAt, rotateTime)) {
            // Wrapped only at the end, so the blend runs straight: 270 goes to 450 and then
            // becomes 90.
            t.angle = sequenceEnd ? std::fmod(to, 360.0f) : to;
        } else {
            const float e = Eased(timing.triangleRotateEase, turnAt, rotateTime,
                                  Engine::EaseFunctions::kDefaultOvershoot);
            if (e != 0.0f) t.angle = Lerp(item.turnFrom, to, e);
        }
    }
    if (sequenceEnd) {
        // Back on its cell's centre, as the game puts it.
        auto half = [](float v) { return std::nearbyint(v * 2.0f) / 2.0f; };
        // Rounds to the nearest half, so 2.4999998 becomes 2.5 and small drift is gone.
        t.position = {half(t.position.x), half(t.position.y)};
        item.active = false;
    }
    RefreshOutline(t);
}

void TurnSimulation::RefreshOutline(Triangle& t) {
    t.outline.clear();
    for (const OutlinePoint& p : timing.triangleOutline) {
        const Vec r = Rotate({p.x, p.y}, t.angle);
        t.outline.push_back({r.x + t.position.x, r.y + t.position.y});
    }
}

void TurnSimulation::EndSlide(int who) {
    Piece& p = pieces[who];
    // The squash stops where it is and the recovery to full size begins.
    for (Item& i : items)
        if (i.active && i.owner == who && i.kind == ItemKind::Squash) i.active = false;
    Item recover;
    recover.kind = ItemKind::Recover;
    recover.owner = who;
    recover.to = {1.0f, 1.0f};
    Add(recover);
    p.moving = false;

    const int cell = CellOf(p.position);
    if (!level.HasCell(cell)) return;
    switch (level.TransporterAt(cell, state.openHalves)) {
        case TransporterKind::None:
            return;
        case TransporterKind::Portal: {
            const int partner = level.PortalPartner(cell);
            // A portal without a partner leaves the character where it is.
            if (partner == LevelModel::kNoCell) return;
            p.moving = true;
            // Set before Start, which reads the cell from the position. The cells between the two
            // portals are not swept.
            p.position = Centre(partner);
            const Vec facing = Rotate({1, 0}, static_cast<float>(level.RotationAt(partner) * 90));
            Start(who, level.FacingAt(partner), facing.x, facing.y);
            return;
        }
        case TransporterKind::Jumper: {
            // The charge is an item of this character, so Kill cancels the launch if a triangle
            // reaches it while it waits.
            p.moving = true;
            const Vec facing = Rotate({1, 0}, static_cast<float>(level.RotationAt(cell) * 90));
            Item charge;
            charge.kind = ItemKind::Charge;
            charge.owner = who;
            charge.direction = level.FacingAt(cell);
            charge.directionX = facing.x;
            charge.directionY = facing.y;
            Add(charge);
            return;
        }
    }
}

void TurnSimulation::StopItems(int who, ItemKind kind) {
    for (Item& i : items) {
        if (!i.active || i.owner != who || i.kind != kind) continue;
        i.active = false;
        // Completing the recovery shows its end value; the slide and squash stop where they are.
        if (kind == ItemKind::Recover) pieces[who].scale = i.to;
    }
}

void TurnSimulation::Sweep(int who) {
    Piece& p = pieces[who];
    const int here = CellOf(p.position);
    const int hereX = LevelModel::CellX(here), hereY = LevelModel::CellY(here);
    if (!p.sweepStarted) {
        p.sweepStarted = true;
        Touch(LevelModel::CellIndex(p.sweepX, p.sweepY));
        if (StrictHit(who, LevelModel::CellIndex(p.sweepX, p.sweepY))) return;
    }
    // One step may cross several cells: from column 3 to column 6 it touches 4, 5 and 6. The bound
    // ends a walk that never meets the centre's cell.
    for (int step = 0; step < 32 && (p.sweepX != hereX || p.sweepY != hereY); ++step) {
        p.sweepX += p.stepX;
        p.sweepY += p.stepY;
        if (p.sweepX < 0 || p.sweepX >= LevelModel::kWidth || p.sweepY < 0 ||
            p.sweepY >= LevelModel::kHeight)
            continue;
        Touch(LevelModel::CellIndex(p.sweepX, p.sweepY));
        // The pickup in a danger cell is taken before the hit; the cells beyond it are not
        // touched.
        if (StrictHit(who, LevelModel::CellIndex(p.sweepX, p.sweepY))) return;
    }
}

// Run checks strictHit before solved, so this death outweighs a second diamond in the same turn.
bool TurnSimulation::StrictHit(int who, int cell) {
    if (!level.Strict() || !level.HasCell(cell) || !level.IsDanger(cell)) return false;
    strictHit = true;
    Kill(who);
    return true;
}

void TurnSimulation::Touch(int cell) {
    if (cell < 0 || !level.HasCell(cell)) return;
    const int pickup = level.PickupAt(cell);
    if (pickup < 0 || ((state.taken >> pickup) & 1)) return;
    state.taken |= std::uint64_t{1} << pickup;
    switch (level.PickupKind(pickup)) {
        case PieceKind::Diamond:
            if (++diamonds >= 2) {
                // The colliders go off: nothing can kill any more, and the level is solved.
                solved = true;
                collidersOn = false;
            }
            break;
        case PieceKind::ExtraMove:
            state.movesLeft += 1;
            break;
        case PieceKind::WallInteractableTrigger:
            // Takes effect for later Start calls; a slide under way keeps the target it was given.
            state.openHalves |= level.TriggerHalf(pickup);
            break;
        default:
            break;
    }
}

void TurnSimulation::Kill(int who) {
    Piece& p = pieces[who];
    p.alive = false;
    p.moving = false;
    // A triangle's item holds its own index in owner, so without the kind check killing character
    // 0 or 1 would also freeze triangle 0 or 1.
    for (Item& i : items)
        if (i.active && i.owner == who && i.kind != ItemKind::TriangleStep) i.active = false;
}

void TurnSimulation::TestContacts() {
    const int n = static_cast<int>(triangles.size());
    if (n == 0) return;
    bool entered[2] = {false, false};
    for (int c = 0; c < 2; ++c) {
        const Piece& p = pieces[c];
        const bool on = collidersOn && p.alive;
        const float hx = timing.characterBoxWidth * 0.5f, hy = timing.characterBoxHeight * 0.5f;
        const Vec box[4] = {{-hx * p.scale.x + p.position.x, -hy * p.scale.y + p.position.y},
                            {hx * p.scale.x + p.position.x, -hy * p.scale.y + p.position.y},
                            {hx * p.scale.x + p.position.x, hy * p.scale.y + p.position.y},
                            {-hx * p.scale.x + p.position.x, hy * p.scale.y + p.position.y}};
        for (int t = 0; t < n; ++t) {
            std::uint8_t& was = touching[static_cast<std::size_t>(c * n + t)];
            bool now = false;
            if (on) {
                const Triangle& tri = triangles[t];
                // Far apart: no need for the full test.
                if (std::fabs(tri.position.x - p.position.x) < 1.5f &&
                    std::fabs(tri.position.y - p.position.y) < 1.5f) {
                    now = Overlap(box, 4, tri.outline.data(), static_cast<int>(tri.outline.size()));
                }
            }
            if (now && !was) entered[c] = true;
            was = now;
        }
    }
    // Deaths wait until both characters are tested, so one step can kill both.
    for (int c = 0; c < 2; ++c)
        if (entered[c]) Kill(c);
}

}  // namespace Zentrel::Solver
