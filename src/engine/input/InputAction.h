#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ActionEvent.h"
#include "engine/input/CallbackContext.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputValue.h"
#include "engine/input/NameAndParameters.h"
#include "engine/input/SlowTapInteraction.h"
#include "engine/input/Vector2Composite.h"

namespace Engine {

class InputActionMap;
class InputSystem;

// An action: a named intention with its bindings to controls. It hears only the controls its
// bindings resolve to, and only while it is enabled; from their readings it raises started,
// performed and canceled in the input system's update (see InputActionPhase.h for what each type
// does). An action lives either in a map of an asset or on its own ("stand-alone").
//
// Conflicts between several bound controls are settled by strength: the action follows the
// strongest one (the one already followed wins a tie), so that a second key on the same action
// neither restarts nor re-performs it. A binding with an interaction is watched on its own, control
// by control, so that one control held down never hides the press of another.
//
// A control that is already actuated when the action is enabled is seen only with the initial
// state check, which Value actions always make and others when their definition asks; otherwise the
// action waits for the control's next change, so that a key held while a button action is switched
// on does not fire it.
class InputAction {
public:
    using CallbackContext = Engine::CallbackContext;

    struct Definition {
        std::string name;
        std::string id;
        InputActionType type = InputActionType::Value;
        std::string expectedControlType;
        std::string processors;
        std::string interactions;
        bool initialStateCheck = false;
    };

    // Builds parts of a composite binding: action.AddCompositeBinding("2DVector").With("up",
    // "<Keyboard>/w").
    class CompositeSyntax {
    public:
        CompositeSyntax& With(std::string part, std::string path, std::string groups = "",
                              std::string processors = "");
        int bindingIndex() const { return index_; }

    private:
        friend class InputAction;
        CompositeSyntax(InputAction& action, int index) : action_(&action), index_(index) {}
        InputAction* action_;
        int index_;
    };

    // A stand-alone action; an optional first binding may be given by its path.
    InputAction(InputSystem& system, std::string name,
                InputActionType type = InputActionType::Value, std::string binding = "",
                std::string interactions = "", std::string processors = "",
                std::string expectedControlType = "");
    InputAction(InputSystem& system, Definition definition);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return definition_.name; }
    const std::string& id() const { return definition_.id; }
    InputActionType type() const { return definition_.type; }
    const std::string& expectedControlType() const { return definition_.expectedControlType; }
    const std::string& processors() const { return definition_.processors; }
    const std::string& interactions() const { return definition_.interactions; }
    bool initialStateCheck() const { return definition_.initialStateCheck; }
    // The map the action belongs to, or nullptr when it stands alone.
    InputActionMap* actionMap() const { return map_; }
    InputSystem* system() const { return system_; }

    ActionEvent started;
    ActionEvent performed;
    ActionEvent canceled;

    void Enable();
    // Cancels the action first if it is in progress.
    void Disable();
    bool enabled() const { return enabled_; }

    InputActionPhase phase() const { return phase_; }
    bool IsInProgress() const;
    // Whether the action's value reaches the press point.
    bool IsPressed() const;
    // The value the action follows now; at rest (zero) while waiting.
    InputValue value() const { return value_; }
    template <class T>
    T ReadValue() const {
        return value_.Read<T>(PressPoint());
    }

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // Moves on whenever any action's bindings change (added, overridden, masked) or an action
    // goes: what is worked out from bindings needs working out again only then.
    static std::uint64_t bindingsRevision() { return bindingsRevision_; }
    // Adds a binding and returns its index.
    int AddBinding(std::string path, std::string interactions = "", std::string processors = "",
                   std::string groups = "");
    CompositeSyntax AddCompositeBinding(std::string composite, std::string interactions = "",
                                        std::string processors = "");
    // The index of the first binding in `group` (composites themselves carry no group), or -1.
    int GetBindingIndex(std::string_view group) const;

    // Replaces a binding's path until removed. Applying the override a binding already has does
    // nothing at all; any other change re-resolves the action, which cancels it if it was following
    // a control the binding no longer names. Returns whether anything changed.
    bool ApplyBindingOverride(int bindingIndex, std::string path);
    bool RemoveBindingOverride(int bindingIndex);
    void RemoveAllBindingOverrides();

    // Restricts the bindings to those the mask lets through; the mask of the action, if set, wins
    // over that of its map, which wins over that of the asset.
    const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // Restricts the bindings to these devices (by id); same precedence as the mask.
    const std::optional<std::vector<int>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<int>> deviceIds);

private:
    friend class InputActionAsset;
    friend class InputActionMap;
    friend class InputSystem;
    friend class CompositeSyntax;

    // A resolved control of a binding, with the reading the action last saw of it.
    struct Entry {
        int binding = -1;
        int composite = -1;  // index into composites_ for a part, else -1
        int part = -1;       // Vector2Composite::Part of a part
        int deviceId = -1;
        int control = -1;
        InputValue raw;
        bool interactive = false;
        SlowTapInteraction tap;
    };
    struct Composite {
        int binding = -1;
        bool known = false;
        Vector2Composite::Mode mode = Vector2Composite::Mode::DigitalNormalized;
        bool interactive = false;
        SlowTapInteraction tap;
    };
    // A binding's parsed processors and interaction.
    struct ParsedBinding {
        std::vector<NameAndParameters> processors;
        std::optional<SlowTapInteraction> tap;
    };
    // One source the action can follow: a plain entry or a whole composite.
    struct Candidate {
        int entry = -1;      // index into entries_, or -1
        int composite = -1;  // index into composites_, or -1
        int binding = -1;
        int deviceId = -1;
        int control = -1;
        InputValue value;
        bool changed = false;
        bool interactive = false;
    };

    InputAction(InputSystem& system, InputActionMap* map, Definition definition);

    float PressPoint() const;
    const std::optional<InputBinding>& EffectiveMask() const;
    const std::optional<std::vector<int>>& EffectiveDevices() const;
    void WarnAboutBinding(const InputBinding& binding) const;
    // Adds a binding exactly as given (used when an asset is read).
    void AppendBinding(InputBinding binding);
    void BindingsChanged();

    // Rebuilds the entries from the bindings, the masks and the devices present, keeping what the
    // action saw of controls that stay bound, and settles the action against the new set.
    void Resolve();
    // Called by the input system with the controls of one device that changed in an event.
    void OnControlsChanged(int deviceId, const std::vector<int>& controls);
    // Called by the input system in the first update after an enable with the initial state check.
    void RunInitialStateCheck();
    // Evaluations answer false when a handler disabled, re-resolved or destroyed the action.
    bool Evaluate(const std::vector<char>& changed);
    std::vector<Candidate> BuildCandidates(const std::vector<char>& changed) const;
    bool EvaluateDefault(const std::vector<Candidate>& candidates);
    bool AnyTapStarted() const;
    // Raises one notification; answers false when the handlers disabled, re-resolved or destroyed
    // the action, which ends the evaluation that raised it.
    bool Fire(InputActionPhase phase, InputActionPhase after, int deviceId, int control,
              std::string_view interaction = {});

    inline static std::uint64_t bindingsRevision_ = 0;

    InputSystem* system_;
    InputActionMap* map_;
    Definition definition_;
    std::vector<NameAndParameters> actionProcessors_;
    std::vector<InputBinding> bindings_;
    std::optional<InputBinding> bindingMask_;
    std::optional<std::vector<int>> devices_;

    bool enabled_ = false;
    bool initialCheckPending_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
    double startTime_ = 0.0;
    // The candidate the action follows, by binding and control; -1 when at rest.
    int driverBinding_ = -1;
    int driverDevice_ = -1;
    int driverControl_ = -1;
    // Whether the bindings without interaction hold the action in progress.
    bool defaultActive_ = false;

    std::vector<ParsedBinding> parsed_;
    std::vector<Entry> entries_;
    std::vector<Composite> composites_;
    // Changes on every enable, disable and resolve, so that an evaluation can tell that a handler
    // pulled the ground from under it.
    unsigned epoch_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Engine
