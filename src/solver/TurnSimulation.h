#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "solver/Direction.h"
#include "solver/LevelModel.h"
#include "solver/State.h"
#include "solver/TurnResult.h"

namespace Zentrel::Solver {

// One turn played on the game's own clock: fixed steps of 0.02 s, on which the slides, their
// squash and recovery, the triangles' steps and the jumpers' charge advance in the order they
// were started, and after which the colliders are tested. It mirrors the game's arithmetic
// (float positions, double tween clocks with the same end tolerance, the same easing code and
// the same separating-axis test), so that a contact decided here is the contact the game sees.
//
// What each fixed step does, in the game's order:
// - every running timed item advances by one step; a slide touches the pickups of every cell its
//   centre has entered since the last step, and when it ends, a portal or jumper under the
//   character takes it on (a portal at once, a jumper after its charge);
// - then every live character whose collider is on is tested against every triangle; one that
//   has just begun to overlap a triangle dies where it stands.
// Once the second diamond is taken the colliders are off and the turn counts as solved.
class TurnSimulation {
public:
    TurnSimulation(const LevelModel& level, const State& state, Direction input);
    TurnResult Run();

    // Fixed steps after which a turn that has not come to rest counts as stuck: the ten seconds
    // the headless game waits for a board to settle.
    static constexpr int kMaxSteps = 500;

    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

private:
    struct Piece {
        Point position;
        Point scale{1.0f, 1.0f};
        bool alive = true;
        bool moving = false;
        // The slide's sweep of pickups.
        int sweepX = 0, sweepY = 0;
        int stepX = 0, stepY = 0;
        bool sweepStarted = false;
    };
    enum class ItemKind : std::uint8_t { Slide, Squash, Recover, Charge, TriangleStep };
    // A tween or sequence of the game: it first moves at the fixed step after it was made.
    struct Item {
        ItemKind kind = ItemKind::Slide;
        int owner = 0;  // the character, or the triangle
        bool active = true;
        bool started = false;
        double time = 0.0;
        double duration = 0.0;
        Point from, to;
        Direction direction = Direction::Up;  // a slide's way, or a jumper's facing
        float directionX = 0.0f, directionY = 0.0f;
        bool fired = false;  // the jumper's launch, or the triangle's turn having started
        float turnFrom = 0.0f;
    };
    struct Triangle {
        Point position;
        float angle = 0.0f;          // degrees
        std::vector<Point> outline;  // world, refreshed after each move
    };

    int CellOf(Point p) const;
    Point Centre(int cell) const;
    void Start(int who, Direction direction, float dx, float dy);
    void MoveTo(int who, int target, Direction direction, float dx, float dy);
    void Advance(Item& item);
    void AdvanceSlide(Item& item);
    void AdvanceScale(Item& item);
    void AdvanceCharge(Item& item);
    void AdvanceTriangle(Item& item);
    void EndSlide(int who);
    void Sweep(int who);
    void Touch(int cell);
    // Under the strict reading, a slide that meets a triangle's cell kills its character.
    bool StrictHit(int who, int cell);
    void Kill(int who);
    void StopItems(int who, ItemKind kind);
    void TestContacts();
    void RefreshOutline(Triangle& t);
    bool Busy() const;
    void Add(Item item);

    const LevelModel& level;
    const RulesTiming& timing;
    State state;
    std::array<Piece, 2> pieces{};
    std::vector<Triangle> triangles;
    // In the order they were made; a deque, so that an item being advanced stays put while it
    // makes new ones.
    std::deque<Item> items;
    Direction input;
    std::vector<std::uint8_t> touching;  // character * triangles + triangle
    int diamonds = 0;
    bool collidersOn = true;
    bool solved = false;
    bool strictHit = false;
};

}  // namespace Zentrel::Solver
