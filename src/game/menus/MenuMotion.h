#pragma once

#include <memory>

namespace Zentrel {

// Whether a menu is animating, owned by the animations themselves: each holds a Move for as long
// as it runs, and the menu is moving while any Move is held. Two animations that overlap cannot
// end each other's move early, and a tween that is killed ends its move when it is dropped.
// Readers see it as a bool (`UIManager::isMenuMoving`); only Begin starts a move.
class MenuMotion {
public:
    // One animation's hold. Copies share it (a tween's callback may be copied); End() or the last
    // copy's destruction releases it, once.
    class Move {
    public:
        Move() = default;
        void End() const;
        bool Held() const;

    private:
        friend class MenuMotion;
        struct Hold;
        std::shared_ptr<Hold> hold_;
    };

    constexpr MenuMotion() = default;
    MenuMotion(const MenuMotion&) = delete;
    MenuMotion& operator=(const MenuMotion&) = delete;

    operator bool() const { return Running(); }

    [[nodiscard]] static Move Begin();
    static bool Running();
    // A fresh UI is still: every hold ends here, and those still alive end nothing later.
    static void Reset();
};

}  // namespace Zentrel
