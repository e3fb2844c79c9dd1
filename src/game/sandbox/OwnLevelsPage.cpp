#include "game/sandbox/OwnLevelsPage.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/menus/UIManager.h"
#include "game/rules/Character.h"
#include "game/rules/Diamond.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/EditorMessage.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/OwnLevelsPackMaker.h"
#include "game/sandbox/SandboxButtonPlayPause.h"
#include "game/sandbox/SandboxManager.h"

namespace Zentrel {

namespace {

// "2026-12-24 07-06-15" reads as the time it is, "2026-12-24 07:06:15"; the file name cannot
// hold the colons. Other names are shown as they are.
std::string DisplayName(std::string name) {
    const bool timeName = name.size() >= 19 && name[4] == '-' && name[7] == '-' &&
                          name[10] == ' ' && name[13] == '-' && name[16] == '-';
    if (timeName) name[13] = name[16] = ':';
    return name;
}

}  // namespace

bool OwnLevelsPage::IsOpen() const {
    return panel && panel->activeSelf();
}

void OwnLevelsPage::SetTools(bool on) {
    Director* director = Director::instance.Get();
    if (director && director->sandboxManager)
        director->sandboxManager->SetEnabled(on && Director::gameMode != GameMode::Game);
}

void OwnLevelsPage::Open() {
    if (!panel || Director::gameMode != GameMode::SandboxEdit) return;
    // What is on the board now is listed too.
    EditedLevel::Keep();
    entries_ = OwnLevels::List();
    first_ = 0;
    Disarm();
    SandboxManager::SetInteractionMode(InteractionMode::None);
    SetTools(false);
    panel->SetActive(true);
    Refresh();
}

void OwnLevelsPage::Close() {
    if (!IsOpen()) return;
    Disarm();
    panel->SetActive(false);
    SetTools(true);
}

void OwnLevelsPage::Update() {
    // The page belongs to the editing: it goes when the editor is left or the main menu opens.
    if (IsOpen() && (Director::gameMode != GameMode::SandboxEdit ||
                     InputContextState::current == InputContext::UIContext))
        Close();
}

void OwnLevelsPage::Disarm() {
    armed_.clear();
    for (Row& row : rows)
        if (row.removeLabel && tuning) {
            row.removeLabel->text = tuning->panel.remove;
            row.removeLabel->color = tuning->panel.textColor;
        }
}

void OwnLevelsPage::Refresh() {
    const int count = static_cast<int>(rows.size());
    const int total = static_cast<int>(entries_.size());
    for (int i = 0; i < count; ++i) {
        Row& row = rows[static_cast<size_t>(i)];
        const int index = first_ + i;
        if (row.object) row.object->SetActive(index < total);
        if (index < total && row.name)
            row.name->text = DisplayName(entries_[static_cast<size_t>(index)].name);
        if (index < total && row.pickLabel && packTuning)
            row.pickLabel->text =
                OwnLevelsPackMaker::IsChosen(entries_[static_cast<size_t>(index)].file)
                    ? packTuning->page.picked
                    : packTuning->page.pick;
    }
    if (emptyText) emptyText->gameObject().SetActive(total == 0);
    if (newer) newer->SetActive(first_ > 0);
    if (older) older->SetActive(first_ + count < total);
}

bool OwnLevelsPage::OpenLevel(const OwnLevels::Entry& entry) {
    std::string error;
    std::optional<GameLevel> level = GameLevel::Load(entry.file, error);
    if (!level) {
        EditorMessage::Show(ShareTuning::Fill(tuning->message.cannotPaste, "why", error), true);
        return false;
    }
    Close();
    if (!EditedLevel::Open(*level, entry.file)) return false;
    EditorMessage::Show(ShareTuning::Fill(tuning->message.opened, "name", entry.name));
    return true;
}

void OwnLevelsPage::Act(SandboxButtonOwnLevel::Action action, int row) {
    using Action = SandboxButtonOwnLevel::Action;
    if (!tuning || !IsOpen()) return;
    const int index = first_ + row;
    const bool hasEntry = index >= 0 && index < static_cast<int>(entries_.size());
    const std::filesystem::path wasArmed = armed_;
    Disarm();
    switch (action) {
        case Action::Close:
            Close();
            return;
        case Action::Older:
        case Action::Newer: {
            const int step = static_cast<int>(rows.size());
            first_ = std::max(0, first_ + (action == Action::Older ? step : -step));
            Refresh();
            return;
        }
        case Action::Open:
            if (hasEntry) OpenLevel(entries_[static_cast<size_t>(index)]);
            return;
        case Action::Pick:
            if (hasEntry) OwnLevelsPackMaker::Toggle(entries_[static_cast<size_t>(index)].file);
            Refresh();
            return;
        case Action::MakePack: {
            if (!packTuning) return;
            std::string error;
            if (auto file = OwnLevelsPackMaker::Make(*packTuning, error))
                EditorMessage::Show(
                    ShareTuning::Fill(packTuning->made, "file", file->filename().string()));
            else
                EditorMessage::Show(ShareTuning::Fill(packTuning->cannotMake, "why", error), true);
            Refresh();
            return;
        }
        case Action::Play: {
            if (!hasEntry || !OpenLevel(entries_[static_cast<size_t>(index)])) return;
            // Straight into play-testing, as the play button would go, when the level can be.
            const Engine::Scene& scene = Engine::Runtime::scene();
            LayerSandbox* layer =
                UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr;
            auto* playPause =
                layer ? dynamic_cast<SandboxButtonPlayPause*>(layer->PlayPauseButton()) : nullptr;
            if (playPause && scene.FindObjectsOfType<Character>(true).size() >= 2 &&
                scene.FindObjectsOfType<Diamond>(true).size() >= 2)
                playPause->StartCoroutine(playPause->PlayAction());
            return;
        }
        case Action::Delete: {
            if (!hasEntry) return;
            const OwnLevels::Entry entry = entries_[static_cast<size_t>(index)];
            if (wasArmed != entry.file) {
                armed_ = entry.file;
                Row& r = rows[static_cast<size_t>(row)];
                if (r.removeLabel) {
                    r.removeLabel->text = tuning->panel.confirmDelete;
                    r.removeLabel->color = tuning->panel.dangerColor;
                }
                return;
            }
            std::string error;
            if (OwnLevels::Delete(entry.file, error))
                EditorMessage::Show(ShareTuning::Fill(tuning->message.deleted, "name", entry.name));
            else
                EditorMessage::Show(error, true);
            entries_ = OwnLevels::List();
            if (first_ >= static_cast<int>(entries_.size()))
                first_ = std::max(0, first_ - static_cast<int>(rows.size()));
            Refresh();
            return;
        }
    }
}

}  // namespace Zentrel
