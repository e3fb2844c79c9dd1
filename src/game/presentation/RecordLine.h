#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"

namespace Engine {
class UIText;
}

namespace Zentrel {

struct LevelRecord;

// The small line under the level select's number: the record of the level it shows, with a
// star when the level was solved in the fewest moves it can take.
class RecordLine : public Engine::Component {
public:
    Engine::Ref<Engine::UIText> text;
    Engine::Rgba normalColor{1, 1, 1, 1};
    Engine::Rgba bestColor{1, 1, 1, 1};

    // The line for a record (nullptr: nothing played yet).
    static std::string Describe(const LevelRecord* record, bool fewest, double seconds);

    void Update() override;
};

}  // namespace Zentrel
