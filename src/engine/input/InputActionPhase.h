#pragma once

namespace Engine {

// Value: continuous; started on leaving rest, performed on every change, canceled back at rest.
// Button: started when actuated, performed once at the press point, canceled on release.
// PassThrough: performed on every change of any bound control, with no started or canceled.
enum class InputActionType { Value, Button, PassThrough };

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

}  // namespace Engine
