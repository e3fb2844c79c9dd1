#pragma once

namespace Zentrel {

struct GameLevel;

// The services' one window up to the screens they serve (hints, a solution played back): the
// level the scene driver has on the board, a fresh start of it, and the main menu folded away.
// The services stand below the driver and the menus; the game scene fills this in, and without
// one there is no level to serve and nothing is started. Every call is made in place, so the order
// of a replay's steps is the services' own.
class ServiceHost {
public:
    static inline ServiceHost* current = nullptr;

    virtual ~ServiceHost() = default;

    // The level being played (the game mode's, or the editor's level being play-tested), as its
    // file holds it; nullptr without a driver or before its first start.
    virtual const GameLevel* PlayedLevel() const = 0;
    // Whether the scene driver is there to start levels.
    virtual bool HasDriver() const = 0;
    // The driver starts the level again, as it does at every change of level or mode; nothing
    // without a driver.
    virtual void StartLevel() = 0;
    // The main menu folds away, when it is open.
    virtual void CloseMenu() = 0;

    // The level being played, asked of the host when there is one.
    static const GameLevel* Played() { return current ? current->PlayedLevel() : nullptr; }
};

}  // namespace Zentrel
