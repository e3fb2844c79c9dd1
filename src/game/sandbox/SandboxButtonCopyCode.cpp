/*
 * Encodes the level on the board, puts the code on the clipboard and reports either the code or
 * the reason for failing.
 */
#include "game/sandbox/SandboxButtonCopyCode.h"

#include "engine/core/Application.h"
#include "game/board/ShareCode.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/EditorMessage.h"

namespace Zentrel {

std::optional<std::string> SandboxButtonCopyCode::CopyCode(const ShareTuning& tuning) {
    const ShareTuning::Message& m = tuning.message;
    std::optional<GameLevel> level = EditedLevel::Now();
    // Stands as the reason when there is no level at all, since Encode is not called then.
    std::string why = "the board cannot be written as a level";
    std::optional<std::string> code = level ? ShareCode::Encode(*level, why) : std::nullopt;
    if (!code) {
        EditorMessage::Show(ShareTuning::Fill(m.cannotCopy, "why", why), true);
        return std::nullopt;
    }
    // A refused clipboard gives none, even though the code itself was made.
    if (!Engine::Application::SetClipboardText(*code)) {
        EditorMessage::Show(m.copyRefused, true);
        return std::nullopt;
    }
    EditorMessage::Show(ShareTuning::Fill(m.copied, "code", *code));
    return code;
}

}  // namespace Zentrel
