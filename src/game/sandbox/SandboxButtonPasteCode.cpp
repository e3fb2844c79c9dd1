#include "game/sandbox/SandboxButtonPasteCode.h"

#include "engine/core/Application.h"
#include "game/board/ShareCode.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/EditorMessage.h"
#include "game/sandbox/OwnLevelsPage.h"

namespace Zentrel {

bool SandboxButtonPasteCode::PasteCode(const ShareTuning& tuning) {
    const ShareTuning::Message& m = tuning.message;
    const std::string text = Engine::Application::ClipboardText();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        EditorMessage::Show(m.emptyClipboard, true);
        return false;
    }
    std::string why;
    std::optional<GameLevel> level = ShareCode::Decode(text, why);
    if (!level) {
        EditorMessage::Show(ShareTuning::Fill(m.cannotPaste, "why", why), true);
        return false;
    }
    // The editor's tools wake with the pasted level, so the page over the board goes first.
    if (OwnLevelsPage* page = OwnLevelsPage::instance.Get()) page->Close();
    // A pasted level is new to this player: it is kept in a file of its own.
    if (!EditedLevel::Open(*level, {})) return false;
    EditorMessage::Show(m.pasted);
    return true;
}

}  // namespace Zentrel
