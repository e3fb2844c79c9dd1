/*
 * Decides whether a binding passes a mask, using AnyGroup to walk the ';'-separated group lists on
 * both sides.
 */
#include "engine/input/InputBinding.h"

#include "engine/input/TextCase.h"

namespace Engine {

namespace {

// The loop runs one step past the end so that the last group, which has no ';' after it, is
// handled too: "A; B" yields "A" and "B". Empty pieces are skipped.
template <class F>
bool AnyGroup(std::string_view groups, F&& f) {
    size_t start = 0;
    for (size_t i = 0; i <= groups.size(); ++i) {
        if (i < groups.size() && groups[i] != ';') continue;
        std::string_view group = TrimSpaces(groups.substr(start, i - start));
        start = i + 1;
        if (!group.empty() && f(group)) return true;
    }
    return false;
}

}  // namespace

bool InputBinding::HasGroup(std::string_view group) const {
    return AnyGroup(groups, [&](std::string_view mine) { return EqualsIgnoreCase(mine, group); });
}

InputBinding InputBinding::MaskByGroup(std::string_view group) {
    InputBinding mask;
    mask.groups = std::string(group);
    return mask;
}

// An empty field in the mask sets no condition; filled ones must all hold.
bool InputBinding::Matches(const InputBinding& binding) const {
    if (!groups.empty() &&
        !AnyGroup(groups, [&](std::string_view wanted) { return binding.HasGroup(wanted); })) {
        return false;
    }
    if (!path.empty() && !EqualsIgnoreCase(path, binding.effectivePath())) return false;
    return true;
}

}  // namespace Engine
