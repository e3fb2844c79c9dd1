/*
 * Turns raw control readings into an action's started, performed and canceled notifications.
 * Bindings are resolved against the connected devices into a flat list of entries, one per bound
 * control, plus a list of composites that gather the entries of their parts. A control change
 * updates the entries' raw values, builds processed candidates from them, feeds the slow taps
 * among these and then picks one plain candidate to follow, or reports each change for a
 * pass-through action. Notifications go out through Fire, whose handlers may disable, rebind or
 * destroy the action. A false result therefore has to travel straight up the call chain without
 * any member being touched.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputProcessor.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {

// The two effective getters return references, so their "nothing set" answers need objects that
// outlive the call.
const std::optional<InputBinding> kNoMask;
const std::optional<std::vector<int>> kNoDevices;

// The interaction a list names, if it is one this system knows.
std::optional<SlowTapInteraction> ParseInteraction(std::string_view text,
                                                   const InputSettings& settings) {
    // The first known interaction wins and unknown names are passed over, so an unknown name ahead
    // of a slow tap does not hide it.
    for (const NameAndParameters& entry : NameAndParameters::ParseList(text)) {
        if (SlowTapInteraction::Names(entry.name))
            return SlowTapInteraction::FromParameters(entry, settings);
    }
    return std::nullopt;
}

}  // namespace

// ---- construction -------------------------------------------------------------------------------

InputAction::InputAction(InputSystem& system, std::string name, InputActionType type,
                         std::string binding, std::string interactions, std::string processors,
                         std::string expectedControlType)
    : InputAction(system, nullptr,
                  Definition{std::move(name), "", type, std::move(expectedControlType),
                             std::move(processors), std::move(interactions), false}) {
    // This runs after the delegated constructor has registered the action. The interactions went
    // into the definition, not into the binding, and reach it through the fallback in Resolve. An
    // empty path leaves the action without bindings, ready for AddBinding or AddCompositeBinding.
    if (!binding.empty()) AddBinding(std::move(binding));
}

InputAction::InputAction(InputSystem& system, Definition definition)
    : InputAction(system, nullptr, std::move(definition)) {}

InputAction::InputAction(InputSystem& system, InputActionMap* map, Definition definition)
    : system_(&system), map_(map), definition_(std::move(definition)) {
    // Action-wide processors are parsed once here because the definition's list is applied to
    // every candidate. Interactions are only checked for unknown names at this point; Resolve
    // parses them again with the settings of that moment.
    actionProcessors_ = NameAndParameters::ParseList(definition_.processors);
    for (const NameAndParameters& processor : actionProcessors_) {
        if (!InputProcessor::IsKnown(processor.name)) {
            Log::Write(Log::Level::Warning, "input: action " + definition_.name +
                                                " has an unknown processor " + processor.name);
        }
    }
    for (const NameAndParameters& interaction :
         NameAndParameters::ParseList(definition_.interactions)) {
        if (!SlowTapInteraction::Names(interaction.name)) {
            Log::Write(Log::Level::Warning, "input: action " + definition_.name +
                                                " has an unknown interaction " + interaction.name);
        }
    }
    // The system is given the raw pointer, so the destructor has to take it back.
    system_->Register(this);
}

InputAction::~InputAction() {
    ++bindingsRevision_;
    if (system_ != nullptr) system_->Unregister(this);
}

// ---- enabling -----------------------------------------------------------------------------------

void InputAction::Enable() {
    if (enabled_ || system_ == nullptr) return;
    enabled_ = true;
    // A new epoch tells a Fire still on the call stack that the state it was working on has been
    // replaced.
    ++epoch_;
    phase_ = InputActionPhase::Waiting;
    value_ = {};
    driverBinding_ = driverDevice_ = driverControl_ = -1;
    defaultActive_ = false;
    // Entries are dropped before Resolve so that nothing is carried over from an earlier enabling:
    // each control starts from a zero reading. As the phase is Waiting by now, Resolve returns
    // before its settling step and no handler runs from here.
    entries_.clear();
    composites_.clear();
    Resolve();
    // Value actions always look at the controls' state when they come on; others only when asked.
    initialCheckPending_ =
        definition_.initialStateCheck || definition_.type == InputActionType::Value;
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Read before anything is reset, since it decides whether the handlers are owed a cancel.
    bool inProgress = IsInProgress();
    enabled_ = false;
    initialCheckPending_ = false;
    ++epoch_;
    entries_.clear();
    composites_.clear();
    driverBinding_ = driverDevice_ = driverControl_ = -1;
    defaultActive_ = false;
    // Zeroed before the notification so that a canceled handler reading the action finds it at
    // rest.
    value_ = value_.Zero();
    // A handler may enable the action again or destroy it. Fire then answers false, and writing
    // Disabled afterwards would overwrite the new state or touch freed memory.
    if (inProgress && !Fire(InputActionPhase::Canceled, InputActionPhase::Disabled, -1, -1)) return;
    phase_ = InputActionPhase::Disabled;
}

bool InputAction::IsInProgress() const {
    return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
}

bool InputAction::IsPressed() const {
    return IsInProgress() && value_.Read<bool>(PressPoint());
}

// Falls back to the default settings when there is no system, so a kept context can still read its
// value as a button.
float InputAction::PressPoint() const {
    return system_ != nullptr ? system_->settings().defaultButtonPressPoint
                              : InputSettings{}.defaultButtonPressPoint;
}

// ---- bindings -----------------------------------------------------------------------------------

int InputAction::AddBinding(std::string path, std::string interactions, std::string processors,
                            std::string groups) {
    InputBinding binding;
    binding.path = std::move(path);
    binding.interactions = std::move(interactions);
    binding.processors = std::move(processors);
    binding.groups = std::move(groups);
    // The definition's name is written into the binding, whereas AppendBinding stores the binding
    // exactly as it was handed in.
    binding.action = definition_.name;
    WarnAboutBinding(binding);
    bindings_.push_back(std::move(binding));
    BindingsChanged();
    return static_cast<int>(bindings_.size()) - 1;
}

void InputAction::AppendBinding(InputBinding binding) {
    WarnAboutBinding(binding);
    bindings_.push_back(std::move(binding));
    BindingsChanged();
}

InputAction::CompositeSyntax InputAction::AddCompositeBinding(std::string composite,
                                                              std::string interactions,
                                                              std::string processors) {
    InputBinding binding;
    // The name holds just the composite's kind, while the path keeps the full text with its
    // parameters, from which Resolve reads the mode.
    binding.name = NameAndParameters::Parse(composite).name;
    binding.path = std::move(composite);
    binding.interactions = std::move(interactions);
    binding.processors = std::move(processors);
    binding.action = definition_.name;
    binding.isComposite = true;
    WarnAboutBinding(binding);
    bindings_.push_back(std::move(binding));
    BindingsChanged();
    return CompositeSyntax(*this, static_cast<int>(bindings_.size()) - 1);
}

InputAction::CompositeSyntax& InputAction::CompositeSyntax::With(std::string part, std::string path,
                                                                 std::string groups,
                                                                 std::string processors) {
    InputBinding binding;
    binding.name = std::move(part);
    binding.path = std::move(path);
    binding.groups = std::move(groups);
    binding.processors = std::move(processors);
    binding.action = action_->definition_.name;
    binding.isPartOfComposite = true;
    action_->WarnAboutBinding(binding);
    // A part goes after the composite's last part, even if other bindings were added since.
    auto& list = action_->bindings_;
    // With the composite at index 2 and its parts at 3 and 4, the search starts at 3 and stops at
    // 5, where the new part goes in.
    size_t at = static_cast<size_t>(index_) + 1;
    while (at < list.size() && list[at].isPartOfComposite) ++at;
    // Inserting shifts every later binding up by one, so indices obtained earlier for those
    // bindings no longer name them.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(binding));
    action_->BindingsChanged();
    return *this;
}

// Only logs. A faulty binding is still stored, which keeps the indices stable, and it is Resolve
// or BuildCandidates that passes over what cannot be used.
void InputAction::WarnAboutBinding(const InputBinding& binding) const {
    auto warn = [&](const std::string& what) {
        Log::Write(Log::Level::Warning, "input: binding " + binding.effectivePath() +
                                            " of action " + definition_.name + ": " + what);
    };
    // A composite's path names a kind of composite and not a control, so it is checked against the
    // known kinds instead of being parsed as a control path.
    if (binding.isComposite) {
        if (!Vector2Composite::Names(NameAndParameters::Parse(binding.effectivePath())))
            warn("unknown composite");
    } else if (!ControlPath::Parse(binding.effectivePath()).valid()) {
        warn("not a control path");
    }
    if (binding.isPartOfComposite && !Vector2Composite::PartFromName(binding.name))
        warn("unknown part " + binding.name);
    for (const NameAndParameters& processor : NameAndParameters::ParseList(binding.processors)) {
        if (!InputProcessor::IsKnown(processor.name)) warn("unknown processor " + processor.name);
    }
    for (const NameAndParameters& interaction :
         NameAndParameters::ParseList(binding.interactions)) {
        if (!SlowTapInteraction::Names(interaction.name))
            warn("unknown interaction " + interaction.name);
    }
}

// Finds the first binding of the group that can name a control, which may be a part of a
// composite. The composite's own row is skipped; -1 means no match.
int InputAction::GetBindingIndex(std::string_view group) const {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        if (!bindings_[i].isComposite && bindings_[i].HasGroup(group)) return static_cast<int>(i);
    }
    return -1;
}

bool InputAction::ApplyBindingOverride(int bindingIndex, std::string path) {
    if (bindingIndex < 0 || bindingIndex >= static_cast<int>(bindings_.size())) {
        Log::Write(Log::Level::Warning, "input: no binding " + std::to_string(bindingIndex) +
                                            " on action " + definition_.name);
        return false;
    }
    InputBinding& binding = bindings_[static_cast<size_t>(bindingIndex)];
    // Repeating the current override changes nothing and avoids a needless resolve. Only the
    // override is compared, so a path equal to the binding's original one is still stored as an
    // override and answers true.
    if (binding.overridePath && *binding.overridePath == path) return false;
    binding.overridePath = std::move(path);
    WarnAboutBinding(binding);
    BindingsChanged();
    return true;
}

bool InputAction::RemoveBindingOverride(int bindingIndex) {
    if (bindingIndex < 0 || bindingIndex >= static_cast<int>(bindings_.size())) return false;
    InputBinding& binding = bindings_[static_cast<size_t>(bindingIndex)];
    if (!binding.overridePath) return false;
    binding.overridePath.reset();
    BindingsChanged();
    return true;
}

void InputAction::RemoveAllBindingOverrides() {
    bool any = false;
    for (InputBinding& binding : bindings_) {
        // The flag is taken before the reset, and the action is resolved once after the loop
        // instead of once per binding.
        any = any || binding.overridePath.has_value();
        binding.overridePath.reset();
    }
    if (any) BindingsChanged();
}

void InputAction::SetBindingMask(std::optional<InputBinding> mask) {
    // An empty mask does not mean "no mask": it hands the decision back to the map and then to the
    // asset.
    bindingMask_ = std::move(mask);
    BindingsChanged();
}

void InputAction::SetDevices(std::optional<std::vector<int>> deviceIds) {
    devices_ = std::move(deviceIds);
    BindingsChanged();
}

const std::optional<InputBinding>& InputAction::EffectiveMask() const {
    // The nearest setting replaces the outer ones and is not combined with them: the action's own
    // mask, then the map's, then the asset's. The result refers to the owner's member, so it
    // should not be held across a change of mask.
    if (bindingMask_) return bindingMask_;
    if (map_ != nullptr && map_->bindingMask()) return map_->bindingMask();
    if (map_ != nullptr && map_->asset() != nullptr) return map_->asset()->bindingMask();
    return kNoMask;
}

const std::optional<std::vector<int>>& InputAction::EffectiveDevices() const {
    // Same order as for the mask. A list that is set but empty differs from no list: it wins over
    // the map and asset and lets no device through.
    if (devices_) return devices_;
    if (map_ != nullptr && map_->devices()) return map_->devices();
    if (map_ != nullptr && map_->asset() != nullptr) return map_->asset()->devices();
    return kNoDevices;
}

void InputAction::BindingsChanged() {
    ++bindingsRevision_;
    // A disabled action has nothing to refresh, since Enable resolves from scratch. For an enabled
    // one this can run canceled handlers, so the binding list must be in its final state before
    // the call.
    if (enabled_) Resolve();
}

// ---- resolution ---------------------------------------------------------------------------------

void InputAction::Resolve() {
    if (system_ == nullptr) return;
    // Entries are about to be rebuilt, so loops in Evaluate that hold indices into them must stop.
    // The new epoch makes the Fire they are waiting on answer false.
    ++epoch_;
    const InputSettings& settings = system_->settings();
    std::vector<Entry> oldEntries = std::move(entries_);
    std::vector<Composite> oldComposites = std::move(composites_);
    // A moved-from vector has no guaranteed content, hence the explicit clear.
    entries_.clear();
    composites_.clear();

    // Runs parallel to bindings_: parsed_[b] belongs to bindings_[b].
    parsed_.assign(bindings_.size(), {});
    std::optional<SlowTapInteraction> actionTap =
        ParseInteraction(definition_.interactions, settings);
    for (size_t b = 0; b < bindings_.size(); ++b) {
        parsed_[b].processors = NameAndParameters::ParseList(bindings_[b].processors);
        // Parts get no tap of their own; a slow tap on a composite watches the combined vector.
        if (!bindings_[b].isPartOfComposite) {
            // A binding's own interactions replace the action's. If its list is not empty but
            // names nothing known, the binding has no tap even when the action defines one.
            parsed_[b].tap = bindings_[b].interactions.empty()
                                 ? actionTap
                                 : ParseInteraction(bindings_[b].interactions, settings);
        }
    }

    const std::optional<InputBinding>& mask = EffectiveMask();
    const std::optional<std::vector<int>>& allowed = EffectiveDevices();
    std::vector<const Device*> devices = system_->devices();
    std::vector<int> controls;
    // Index of the composite that the following parts belong to. A plain binding resets it to -1,
    // so a part that comes after one has no owner and is skipped.
    int composite = -1;
    for (size_t b = 0; b < bindings_.size(); ++b) {
        const InputBinding& binding = bindings_[b];
        int bindingIndex = static_cast<int>(b);
        if (binding.isComposite) {
            Composite entry;
            entry.binding = bindingIndex;
            NameAndParameters kind = NameAndParameters::Parse(binding.effectivePath());
            // An unknown kind is still added so that its parts have an owner; BuildCandidates
            // leaves it out later.
            entry.known = Vector2Composite::Names(kind);
            entry.mode = Vector2Composite::ModeOf(kind);
            entry.interactive = parsed_[b].tap.has_value();
            if (entry.interactive) entry.tap = *parsed_[b].tap;
            // Carries a running tap across the rebuild, so that plugging in a device or changing a
            // mask does not restart a hold.
            for (const Composite& old : oldComposites) {
                if (old.binding == bindingIndex && old.interactive && entry.interactive)
                    entry.tap = old.tap;
            }
            composite = static_cast<int>(composites_.size());
            composites_.push_back(entry);
            continue;
        }
        if (!binding.isPartOfComposite) composite = -1;
        int part = -1;
        if (binding.isPartOfComposite) {
            auto name = Vector2Composite::PartFromName(binding.name);
            if (composite < 0 || !name) continue;
            part = *name;
        }
        // The mask is tested on plain bindings and on parts, not on the composite row, which was
        // handled above. A composite whose parts are all masked out stays in the list with every
        // part at zero.
        if (mask && !mask->Matches(binding)) continue;
        ControlPath path = ControlPath::Parse(binding.effectivePath());
        if (!path.valid()) continue;
        for (const Device* device : devices) {
            if (allowed &&
                std::find(allowed->begin(), allowed->end(), device->id()) == allowed->end())
                continue;
            // Match appends, so the controls of the previous device have to be cleared first.
            controls.clear();
            path.Match(*device, controls);
            for (int control : controls) {
                Entry entry;
                entry.binding = bindingIndex;
                entry.composite = part >= 0 ? composite : -1;
                entry.part = part;
                entry.deviceId = device->id();
                entry.control = control;
                // A newly bound control counts as at rest even if it is held. It is noticed at its
                // next change, or by RunInitialStateCheck, which compares the device's value with
                // this one.
                entry.raw = device->Value(control).Zero();
                entry.interactive = part < 0 && parsed_[b].tap.has_value();
                if (entry.interactive) entry.tap = *parsed_[b].tap;
                // What the action saw of a control that stays bound is kept.
                for (const Entry& old : oldEntries) {
                    if (old.binding == entry.binding && old.deviceId == entry.deviceId &&
                        old.control == control) {
                        entry.raw = old.raw;
                        if (old.interactive && entry.interactive) entry.tap = old.tap;
                    }
                }
                entries_.push_back(entry);
            }
        }
    }

    // Settle the action against the new set: it may have lost the control it was following.
    if (!enabled_ || !IsInProgress()) return;
    // Records that some tap was running before the rebuild, whether or not it survived;
    // AnyTapStarted below tells if one still is.
    bool lostTap = false;
    for (const Entry& old : oldEntries) lostTap = lostTap || (old.interactive && old.tap.started());
    for (const Composite& old : oldComposites)
        lostTap = lostTap || (old.interactive && old.tap.started());
    // With no entry flagged as changed, taps are not advanced and a pass-through action reports
    // nothing. Plain candidates are still compared again, so an action whose control vanished is
    // canceled or moves to another held control.
    if (!Evaluate(std::vector<char>(entries_.size(), 0))) return;
    if (!IsInProgress() || defaultActive_ || AnyTapStarted() || !lostTap) return;
    // Reached when a tap was the only thing keeping the action in progress and its control is
    // gone. No control is named, as none caused this.
    value_ = value_.Zero();
    Fire(InputActionPhase::Canceled, InputActionPhase::Waiting, -1, -1, "slowTap");
}

// ---- evaluation ---------------------------------------------------------------------------------

void InputAction::OnControlsChanged(int deviceId, const std::vector<int>& controls) {
    if (!enabled_ || system_ == nullptr) return;
    const Device* device = system_->FindDevice(deviceId);
    if (device == nullptr) return;
    // Every action hears every event: most are bound to none of its controls and stop here,
    // without the list of changes.
    std::vector<char> changed;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.deviceId != deviceId) continue;
        if (std::find(controls.begin(), controls.end(), entry.control) == controls.end()) continue;
        // All readings are stored before the single Evaluate below, so two parts of a composite
        // that change in the same event give one combined vector and not an intermediate one.
        entry.raw = device->Value(entry.control);
        if (changed.empty()) changed.assign(entries_.size(), 0);
        changed[i] = 1;
    }
    if (!changed.empty()) Evaluate(changed);
}

void InputAction::RunInitialStateCheck() {
    // Cleared before any handler can run: a handler that disables and enables the action again
    // sets the flag anew, and that request must not be lost.
    initialCheckPending_ = false;
    if (!enabled_ || system_ == nullptr) return;
    std::vector<char> changed(entries_.size(), 0);
    bool any = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        const Device* device = system_->FindDevice(entry.deviceId);
        // After Enable the stored readings are zero, so only controls away from rest pass this
        // test.
        if (device == nullptr || device->Value(entry.control).SameAs(entry.raw)) continue;
        entry.raw = device->Value(entry.control);
        changed[i] = 1;
        any = true;
    }
    if (any) Evaluate(changed);
}

bool InputAction::AnyTapStarted() const {
    for (const Entry& entry : entries_) {
        if (entry.interactive && entry.tap.started()) return true;
    }
    for (const Composite& composite : composites_) {
        if (composite.interactive && composite.tap.started()) return true;
    }
    return false;
}

std::vector<InputAction::Candidate> InputAction::BuildCandidates(
    const std::vector<char>& changed) const {
    const InputSettings& settings = system_->settings();
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Entries of a composite are gathered below and do not stand as candidates on their own.
        if (entry.composite >= 0) continue;
        Candidate candidate;
        candidate.entry = static_cast<int>(i);
        candidate.binding = entry.binding;
        candidate.deviceId = entry.deviceId;
        candidate.control = entry.control;
        // The binding's processors run first and the action's run on their result; swapping them
        // could change the value.
        InputValue value = InputProcessor::Apply(
            parsed_[static_cast<size_t>(entry.binding)].processors, entry.raw, settings);
        candidate.value = InputProcessor::Apply(actionProcessors_, value, settings);
        candidate.changed = changed[i] != 0;
        candidate.interactive = entry.interactive;
        candidates.push_back(candidate);
    }
    for (size_t c = 0; c < composites_.size(); ++c) {
        const Composite& composite = composites_[c];
        if (!composite.known) continue;
        Candidate candidate;
        candidate.composite = static_cast<int>(c);
        candidate.binding = composite.binding;
        candidate.interactive = composite.interactive;
        std::array<float, Vector2Composite::PartCount> parts{};
        // Starts below zero so that a part at rest, with magnitude 0, can still supply the control
        // to name.
        float strongest = -1.0f;
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (entry.composite != static_cast<int>(c)) continue;
            float part =
                InputProcessor::Apply(parsed_[static_cast<size_t>(entry.binding)].processors,
                                      entry.raw, settings)
                    .Magnitude();
            // Several controls may feed one part, and the strongest counts: two keys bound to the
            // same part at 0 and 1 give 1.
            parts[static_cast<size_t>(entry.part)] =
                std::max(parts[static_cast<size_t>(entry.part)], part);
            // The control named in the notification: the part that changed, else the strongest.
            bool first = changed[i] != 0 && !candidate.changed;
            // With parts at 0.9 (unchanged), 0.3 (changed) and 1.0 (unchanged), the first is taken
            // provisionally, the second replaces it because it changed, and the third is ignored.
            if (first || (!candidate.changed && part > strongest)) {
                candidate.deviceId = entry.deviceId;
                candidate.control = entry.control;
                strongest = part;
            }
            candidate.changed = candidate.changed || changed[i] != 0;
        }
        Vec2 vector =
            Vector2Composite::Evaluate(composite.mode, parts, settings.defaultButtonPressPoint);
        InputValue value =
            InputProcessor::Apply(parsed_[static_cast<size_t>(composite.binding)].processors,
                                  InputValue::Vector(vector), settings);
        candidate.value = InputProcessor::Apply(actionProcessors_, value, settings);
        candidates.push_back(candidate);
    }
    // Composites were appended after all plain entries, so this restores binding order. Being
    // stable, it keeps the controls of one binding in entry order, which settles ties and the
    // order of pass-through notifications.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.binding < b.binding; });
    return candidates;
}

bool InputAction::Evaluate(const std::vector<char>& changed) {
    std::vector<Candidate> candidates = BuildCandidates(changed);
    double now = system_->time();

    // Interactions watch each of their candidates on its own.
    bool anyDefault = false;
    for (const Candidate& candidate : candidates) {
        if (!candidate.interactive) {
            anyDefault = true;
            continue;
        }
        // A tap is fed only when its own control or composite changed, so events on other bindings
        // do not disturb it.
        if (!candidate.changed) continue;
        // Indices stay valid here: a handler that re-resolves the action ends this loop.
        SlowTapInteraction& tap = candidate.entry >= 0
                                      ? entries_[static_cast<size_t>(candidate.entry)].tap
                                      : composites_[static_cast<size_t>(candidate.composite)].tap;
        SlowTapInteraction::Result result = tap.Process(candidate.value.Magnitude(), now);
        if (result == SlowTapInteraction::Result::None) continue;
        // Set before Fire, which copies it into the context.
        startTime_ = tap.startTime();
        if (result == SlowTapInteraction::Result::Started) {
            value_ = candidate.value;
            if (!Fire(InputActionPhase::Started, InputActionPhase::Started, candidate.deviceId,
                      candidate.control, "slowTap")) {
                return false;
            }
            continue;
        }
        bool performedTap = result == SlowTapInteraction::Result::Performed;
        value_ = performedTap ? candidate.value : candidate.value.Zero();
        // A finished tap does not stay Performed. The phase returns to Started while another tap
        // or a plain control is still active, and to Waiting otherwise.
        InputActionPhase after = AnyTapStarted() || defaultActive_ ? InputActionPhase::Started
                                                                   : InputActionPhase::Waiting;
        if (!Fire(performedTap ? InputActionPhase::Performed : InputActionPhase::Canceled, after,
                  candidate.deviceId, candidate.control, "slowTap")) {
            return false;
        }
    }
    // The default pass is also needed when no plain candidate is left but one was being followed,
    // since that is where its cancel is sent.
    if (!anyDefault && !defaultActive_) return true;
    return EvaluateDefault(candidates);
}

bool InputAction::EvaluateDefault(const std::vector<Candidate>& candidates) {
    // The followed control is remembered by binding, device and control rather than by position,
    // because entries are renumbered on each resolve.
    auto isDriver = [&](const Candidate& c) {
        return c.binding == driverBinding_ && c.deviceId == driverDevice_ &&
               c.control == driverControl_;
    };
    auto follow = [&](const Candidate& c) {
        driverBinding_ = c.binding;
        driverDevice_ = c.deviceId;
        driverControl_ = c.control;
        value_ = c.value;
    };

    if (definition_.type == InputActionType::PassThrough) {
        for (const Candidate& candidate : candidates) {
            // There is no test of the magnitude, so a control returning to rest is also reported
            // as performed, with its resting value.
            if (candidate.interactive || !candidate.changed) continue;
            follow(candidate);
            if (!Fire(InputActionPhase::Performed, InputActionPhase::Performed, candidate.deviceId,
                      candidate.control)) {
                return false;
            }
        }
        return true;
    }

    // Follow the strongest candidate; on a tie keep the one followed, else prefer one that moved.
    const Candidate* best = nullptr;
    float bestMagnitude = 0.0f;
    for (const Candidate& candidate : candidates) {
        if (candidate.interactive) continue;
        float magnitude = candidate.value.Magnitude();
        // A candidate at rest is not followed; if all are at rest, best stays null and the action
        // is canceled below.
        if (magnitude <= 0.0f) continue;
        bool better = best == nullptr || magnitude > bestMagnitude;
        // Take candidates at 0.6, 1.0 and 1.0 with the last one followed. The second beats the
        // first on strength, then the third takes over on the tie. Without this the action would
        // jump between two fully pressed controls.
        if (!better && magnitude == bestMagnitude && !isDriver(*best)) {
            better = isDriver(candidate) || (candidate.changed && !best->changed);
        }
        if (better) {
            best = &candidate;
            bestMagnitude = magnitude;
        }
    }

    double now = system_->time();
    InputActionPhase rest = AnyTapStarted() ? InputActionPhase::Started : InputActionPhase::Waiting;
    if (best == nullptr) {
        if (!defaultActive_) return true;
        // The driver and value are reset before the notification so that canceled handlers see the
        // action at rest.
        defaultActive_ = false;
        driverBinding_ = driverDevice_ = driverControl_ = -1;
        value_ = value_.Zero();
        return Fire(InputActionPhase::Canceled, rest, -1, -1);
    }

    if (definition_.type == InputActionType::Value) {
        if (!defaultActive_) {
            defaultActive_ = true;
            startTime_ = now;
            follow(*best);
            if (!Fire(InputActionPhase::Started, InputActionPhase::Started, best->deviceId,
                      best->control)) {
                return false;
            }
            // A value action rests in Started between changes, so its first movement sends started
            // and performed in one go and each later change sends performed alone.
            return Fire(InputActionPhase::Performed, InputActionPhase::Started, best->deviceId,
                        best->control);
        }
        // Stays quiet when something else moved, such as a weaker control, and the followed value
        // is the same.
        if (isDriver(*best) && best->value.SameAs(value_)) return true;
        follow(*best);
        return Fire(InputActionPhase::Performed, InputActionPhase::Started, best->deviceId,
                    best->control);
    }

    // Button: started when actuated, performed once at the press point, back to started below the
    // release point, so that crossing the press point again performs again.
    float pressPoint = system_->settings().defaultButtonPressPoint;
    // The gap between the two points keeps a trembling trigger from performing repeatedly. With a
    // press point of 0.5 and a threshold of 0.8 the release point is 0.4: readings of 0.6, 0.45,
    // 0.55 perform once, while 0.6, 0.3, 0.55 perform twice.
    float releasePoint = pressPoint * system_->settings().buttonReleaseThreshold;
    if (!defaultActive_) {
        defaultActive_ = true;
        startTime_ = now;
        follow(*best);
        if (!Fire(InputActionPhase::Started, InputActionPhase::Started, best->deviceId,
                  best->control)) {
            return false;
        }
        // A light push leaves the action Started, waiting for a later reading to reach the press
        // point.
        if (bestMagnitude < pressPoint) return true;
        return Fire(InputActionPhase::Performed, InputActionPhase::Performed, best->deviceId,
                    best->control);
    }
    // The value follows each reading, but handlers hear of it only when the press point is
    // crossed.
    follow(*best);
    if (phase_ == InputActionPhase::Started && bestMagnitude >= pressPoint) {
        return Fire(InputActionPhase::Performed, InputActionPhase::Performed, best->deviceId,
                    best->control);
    }
    if (phase_ == InputActionPhase::Performed && bestMagnitude < releasePoint)
        phase_ = InputActionPhase::Started;
    return true;
}

bool InputAction::Fire(InputActionPhase phase, InputActionPhase after, int deviceId, int control,
                       std::string_view interaction) {
    // Held in a local so that it can still be asked after a handler has destroyed the action.
    std::weak_ptr<char> alive = alive_;
    unsigned epoch = epoch_;
    // Handlers see the phase being reported; the phase to settle in is written after they have all
    // run.
    phase_ = phase;
    // The context keeps the interaction as a view and may be stored by a handler, so callers need
    // to pass text that outlives the call, such as a literal.
    CallbackContext context(*this, phase, system_ != nullptr ? system_->time() : 0.0, startTime_,
                            deviceId, control, interaction);
    ActionEvent& event = phase == InputActionPhase::Started     ? started
                         : phase == InputActionPhase::Performed ? performed
                                                                : canceled;
    // This must come before the epoch test, which reads a member and would touch freed memory if
    // the action were gone.
    if (!event.Invoke(context) || alive.expired()) return false;
    // A handler disabled, enabled or re-resolved the action. If the epoch was 7 and Disable made
    // it 8, the phase is already Disabled and writing the planned one would undo that.
    if (epoch != epoch_) return false;
    phase_ = after;
    return true;
}

}  // namespace Engine
