/*
 * Splits a page fragment into a level code and an edit flag, so "#edit:AB" gives "AB" with edit
 * set.
 */
#include "engine/platform/PageHost.h"

namespace Engine {

std::optional<PageHost::LevelLink> PageHost::ParseLink(const std::string& fragment) {
    std::string text = fragment;
    if (!text.empty() && text.front() == '#') text.erase(0, 1);
    LevelLink link;
    constexpr std::string_view kEdit = "edit:";
    if (text.compare(0, kEdit.size(), kEdit) == 0) {
        link.edit = true;
        text.erase(0, kEdit.size());
    }
    // Tested after the prefix is cut, so "#edit:" alone is no link.
    if (text.empty()) return std::nullopt;
    link.code = text;
    return link;
}

}  // namespace Engine
