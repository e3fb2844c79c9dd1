#pragma once

namespace Zentrel {

// The player aids themselves, whoever asks for them (the aids' keys or their buttons beside the
// undo button): redo plays the last undone turn again, hint asks for the next move of a shortest
// solution. Both rest, as the game screen's buttons do, while a level opens or closes, while the
// menu is open, in the editor's edit mode and while a best solution plays itself back.
class PlayerAids {
public:
    static void Redo();
    static void Hint();

private:
    static bool Resting();
};

}  // namespace Zentrel
