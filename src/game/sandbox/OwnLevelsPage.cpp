/*
 * Runs the list of the player's levels as a page over the editor. Open saves the board, reads the
 * list and takes over as the current layer; Refresh then fills the fixed rows from entries_,
 * starting at first_. Button presses arrive in Act, which changes the list, the place in it or the
 * pack choice and refreshes, or closes the page to open a level. Keys and pads walk a grid rebuilt
 * from the buttons on show, and share one highlight with the pointer. Update closes the page when
 * editing ends.
 */
#include "game/sandbox/OwnLevelsPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputActionMap.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "game/flow/Director.h"
#include "game/input/InputContext.h"
#include "game/input/InputState.h"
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
    // The length is tested first, so the indexes up to 16 are in range. Whatever follows the 19
    // characters of the time stays as it is.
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
    // Even when on is true the tools stay off in Game mode, so a Close caused by leaving the
    // editor does not wake them there.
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
    // Opening again while this page is already the current layer must not record the page as its
    // own predecessor, or Close would hand the keys back to a closed page.
    if (UIManager::currentLayer.Get() != this) previousLayer_ = UIManager::currentLayer;
    UIManager::currentLayer = this;
    // Opened with keys or a pad, the first button is lit for them.
    const InputDevice d = InputState::currentInputDevice;
    // Has to come after SetActive and Refresh: Grid counts only buttons active in the hierarchy,
    // and before those two calls the rows on show are not settled.
    if (d != InputDevice::Mouse && d != InputDevice::Touch) MoveHighlight(FirstLit(Grid()));
}

void OwnLevelsPage::Close() {
    if (!IsOpen()) return;
    Disarm();
    // Done while the panel is still active, so the lit button gets its OnExit before it
    // disappears.
    MoveHighlight(nullptr);
    panel->SetActive(false);
    SetTools(true);
    // If another layer has taken the keys in the meantime, it keeps them.
    if (UIManager::currentLayer.Get() == this) UIManager::currentLayer = previousLayer_;
    previousLayer_ = nullptr;
}

// ---- keys and pads ------------------------------------------------------------------------------

void OwnLevelsPage::Highlight(ComponentButton* button) {
    // Records a button that has been lit already and calls no OnEnter; MoveHighlight is the one
    // that lights a button itself. The old reference is cleared before OnExit, so a call back into
    // the page from there finds nothing lit.
    if (highlighted_ && highlighted_.Get() != button) {
        ComponentButton* old = highlighted_.Get();
        highlighted_ = nullptr;
        old->OnExit();
    }
    highlighted_ = button;
}

void OwnLevelsPage::Unlight(ComponentButton* button) {
    // A late exit from a button that is no longer the lit one must not wipe out the highlight that
    // has moved on.
    if (highlighted_.Get() == button) highlighted_ = nullptr;
}

void OwnLevelsPage::MoveHighlight(ComponentButton* to) {
    if (ComponentButton* from = highlighted_.Get(); from && from != to) {
        highlighted_ = nullptr;
        from->OnExit();
    }
    // A button the pointer is already over has had its OnEnter, so it is not entered twice.
    if (to && !to->isHovering) to->OnEnter();
    highlighted_ = to;
}

// Built afresh on each call, since turning pages, deleting and hiding change what is on show.
// Lines with no button are left out, so a line's index need not be a row's index, and no line in
// the result is empty.
std::vector<std::vector<ComponentButton*>> OwnLevelsPage::Grid() const {
    std::vector<std::vector<ComponentButton*>> grid;
    auto shown = [](ComponentButton* b) { return b && b->gameObject().activeInHierarchy(); };
    for (const Row& row : rows) {
        std::vector<ComponentButton*> line;
        for (ComponentButton* b : {static_cast<ComponentButton*>(row.pick.Get()),
                                   static_cast<ComponentButton*>(row.open.Get()),
                                   static_cast<ComponentButton*>(row.play.Get()),
                                   static_cast<ComponentButton*>(row.remove.Get())})
            if (shown(b)) line.push_back(b);
        if (!line.empty()) grid.push_back(line);
    }
    // The foot: newer, close, older, make pack, left to right.
    std::vector<ComponentButton*> line;
    if (panel)
        for (auto action :
             {SandboxButtonOwnLevel::Action::Newer, SandboxButtonOwnLevel::Action::Close,
              SandboxButtonOwnLevel::Action::Older, SandboxButtonOwnLevel::Action::MakePack})
            for (auto* b : panel->GetComponentsInChildren<SandboxButtonOwnLevel>())
                if (b->action == action && shown(b)) line.push_back(b);
    if (!line.empty()) grid.push_back(line);
    return grid;
}

ComponentButton* OwnLevelsPage::FirstLit(
    const std::vector<std::vector<ComponentButton*>>& grid) const {
    if (grid.empty()) return nullptr;
    // The first row's Open, what the page is mostly for; Pick stands a step to its left.
    const std::vector<ComponentButton*>& line = grid.front();
    ComponentButton* open = rows.empty() ? nullptr : rows.front().open.Get();
    // With no level listed the rows are hidden and the front line is the foot, which does not hold
    // Open; its leftmost button is taken instead.
    return std::find(line.begin(), line.end(), open) != line.end() ? open : line.front();
}

void OwnLevelsPage::SelectAction(const Engine::CallbackContext& context) {
    if (!IsOpen() || UIManager::isMenuMoving) return;
    // Moves from another action map are ignored, and so are all moves while there is no user
    // interface map.
    if (!InputState::userInterfaceActionMap ||
        context.actionMap() != InputState::userInterfaceActionMap)
        return;
    const Engine::Vec2 d = context.ReadValue<Engine::Vec2>();
    const auto grid = Grid();
    if (grid.empty()) return;
    // Where the highlight is, as a line and a place along it.
    int line = -1, at = 0;
    // The grid holds no null buttons, so with nothing lit, or with the lit button hidden, line
    // stays -1.
    for (size_t i = 0; i < grid.size(); ++i)
        for (size_t j = 0; j < grid[i].size(); ++j)
            if (grid[i][j] == highlighted_.Get()) {
                line = static_cast<int>(i);
                at = static_cast<int>(j);
            }
    // A first step lights the first button without moving on.
    if (line < 0) {
        MoveHighlight(FirstLit(grid));
        return;
    }
    const int lines = static_cast<int>(grid.size());
    // Only exact single steps count; a diagonal or a return to zero moves nothing. Up is +y while
    // lines are counted downwards, so a negative y goes to the next line.
    if (d == Engine::Vec2{0, 1} || d == Engine::Vec2{0, -1}) {
        const int next = line + (d.y < 0 ? 1 : -1);
        if (next < 0 || next >= lines) return;
        // The same place along the next line, or its nearest end; a row's delete and the foot's
        // older stand one above the other.
        const auto& to = grid[static_cast<size_t>(next)];
        const auto& from = grid[static_cast<size_t>(line)];
        // The end of a line leads to the end of a line of another length: from place 3 of four, a
        // line of two gives place 1, and from there a line of four gives place 3 again. Elsewhere
        // the place is kept and cut to the line, so place 2 of four also gives place 1 of two.
        const bool lastOfLine = at == static_cast<int>(from.size()) - 1;
        const int place = lastOfLine && from.size() != to.size()
                              ? static_cast<int>(to.size()) - 1
                              : std::min(at, static_cast<int>(to.size()) - 1);
        MoveHighlight(to[static_cast<size_t>(place)]);
    } else if (d == Engine::Vec2{1, 0} || d == Engine::Vec2{-1, 0}) {
        const int next = at + (d.x > 0 ? 1 : -1);
        const auto& here = grid[static_cast<size_t>(line)];
        // The walk stops at both ends of a line and does not wrap round.
        if (next < 0 || next >= static_cast<int>(here.size())) return;
        MoveHighlight(here[static_cast<size_t>(next)]);
    }
}

void OwnLevelsPage::SubmitDownAction() {
    if (!IsOpen() || UIManager::isMenuMoving) return;
    if (ComponentButton* b = highlighted_.Get()) b->OnDown();
}

void OwnLevelsPage::SubmitUpAction() {
    if (!IsOpen() || UIManager::isMenuMoving) return;
    ComponentButton* b = highlighted_.Get();
    // A release counts only for a button that took the press; if the highlight moved in between,
    // the newly lit button does nothing.
    if (!b || !b->isPressing) return;
    b->OnUp();
    // What the press did may have taken the button away (a page turned, a level deleted or
    // opened): the highlight goes on to the nearest button still there.
    if (IsOpen() && !b->gameObject().activeInHierarchy()) {
        // The last line is the foot whenever a foot button is on show, so its leftmost button
        // takes the light. If the press closed the page, Close has already put the highlight out
        // and this is skipped.
        const auto grid = Grid();
        MoveHighlight(grid.empty() ? nullptr : grid.back().front());
    }
}

void OwnLevelsPage::Update() {
    // The page belongs to the editing: it goes when the editor is left or the main menu opens.
    if (IsOpen() && (Director::gameMode != GameMode::SandboxEdit ||
                     InputContextState::current == InputContext::UIContext))
        Close();
    // Runs every frame, so a window resized while the page is open is followed at once.
    FitToCanvas();
}

// A large UI scale or a small window would push the page past the screen's edges: it shrinks
// about its centre just enough to stay whole, and never grows past its own size.
void OwnLevelsPage::FitToCanvas() {
    if (!IsOpen() || !panel) return;
    auto* rect = panel->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Sizes of zero or less are turned away here because the panel's size is divided by below.
    if (!canvas || rect->sizeDelta.x <= 0 || rect->sizeDelta.y <= 0) return;
    const Engine::Vec2 room = canvas->size();
    const float margin = tuning ? tuning->panel.screenMargin : 0;
    // The tighter direction decides: a 1000 by 800 panel on a 900 by 900 canvas with a margin of
    // 50 gives 0.8 across and 1.0 down, so k is 0.8. The floor of 0.25 also covers a canvas
    // smaller than its margins.
    const float k = std::clamp(std::min((room.x - 2 * margin) / rect->sizeDelta.x,
                                        (room.y - 2 * margin) / rect->sizeDelta.y),
                               0.25f, 1.0f);
    // Both axes share one scale, so comparing x is enough, and an unchanged scale is not written
    // again each frame.
    if (std::abs(panel->transform().localScale().x - k) > 1e-4f)
        panel->transform().SetLocalScale({k, k, 1});
}

// Forgets the armed file and resets the labels together, so no button goes on asking when its next
// press would only ask again.
void OwnLevelsPage::Disarm() {
    armed_.clear();
    for (Row& row : rows)
        if (row.removeLabel && tuning) {
            row.removeLabel->text = tuning->panel.remove;
            row.removeLabel->color = tuning->panel.textColor;
        }
}

// Maps row i to entry first_ + i. With 5 rows, 7 entries and first_ at 5, rows 0 and 1 show
// entries 5 and 6, the other three are hidden, newer is shown and older is not.
void OwnLevelsPage::Refresh() {
    const int count = static_cast<int>(rows.size());
    const int total = static_cast<int>(entries_.size());
    for (int i = 0; i < count; ++i) {
        Row& row = rows[static_cast<size_t>(i)];
        const int index = first_ + i;
        if (row.object) row.object->SetActive(index < total);
        if (index >= total) continue;
        const OwnLevels::Entry& entry = entries_[static_cast<size_t>(index)];
        if (row.name) row.name->text = DisplayName(entry.name);
        // The picture is drawn from the file itself; one that cannot be read shows an empty board.
        if (row.thumbnail) {
            std::string error;
            const std::optional<GameLevel> level = GameLevel::Load(entry.file, error);
            row.thumbnail->Show(level ? &*level : nullptr);
        }
        if (row.pickLabel && packTuning)
            row.pickLabel->text = OwnLevelsPackMaker::IsChosen(entry.file) ? packTuning->page.picked
                                                                           : packTuning->page.pick;
    }
    if (emptyText) emptyText->gameObject().SetActive(total == 0);
    if (newer) newer->SetActive(first_ > 0);
    if (older) older->SetActive(first_ + count < total);
}

// Returns true only when the level has reached the board, which Play relies on before it starts a
// test. The caller has to make sure that tuning is set, as Act does.
bool OwnLevelsPage::OpenLevel(const OwnLevels::Entry& entry) {
    std::string error;
    std::optional<GameLevel> level = GameLevel::Load(entry.file, error);
    if (!level) {
        // The reader's reason starts with the file's path; the line names the file once.
        const std::string path = entry.file.string() + ": ";
        // Cuts the path only where it stands at the very start of the reason.
        if (error.rfind(path, 0) == 0) error.erase(0, path.size());
        const std::string line = ShareTuning::Fill(tuning->message.cannotOpen, "name",
                                                   entry.file.filename().string());
        EditorMessage::Show(ShareTuning::Fill(line, "why", error), true);
        return false;
    }
    // Closed only after the file has loaded, so an unreadable level leaves the list open with its
    // message. Close does not touch entries_, so entry, which refers into it, stays good for the
    // lines below.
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
    // Copied before Disarm clears it. Disarming first means that a press on any other button
    // withdraws the question, while Delete can still compare its file with the copy.
    const std::filesystem::path wasArmed = armed_;
    Disarm();
    switch (action) {
        case Action::Close:
            Close();
            return;
        case Action::Older:
        case Action::Newer: {
            const int step = static_cast<int>(rows.size());
            // Moves by a whole page and stops at 0: with 5 rows, newer from 3 gives 0, not -2. The
            // far end is kept by Refresh, which shows older only while entries follow.
            first_ = std::max(0, first_ + (action == Action::Older ? step : -step));
            Refresh();
            return;
        }
        case Action::Open:
            if (hasEntry) OpenLevel(entries_[static_cast<size_t>(index)]);
            return;
        case Action::Pick:
            if (hasEntry) OwnLevelsPackMaker::Toggle(entries_[static_cast<size_t>(index)].file);
            // Rewrites the pick labels from the new choice; the order of the list does not change.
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
            // Make empties the choice when it succeeds, so the labels must be read again; after a
            // failure they still show what is picked.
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
            // Needs at least two Characters and two Diamonds in the scene; with fewer, the level
            // just stays open for editing.
            if (playPause && scene.FindObjectsOfType<Character>(true).size() >= 2 &&
                scene.FindObjectsOfType<Diamond>(true).size() >= 2)
                playPause->StartCoroutine(playPause->PlayAction());
            return;
        }
        case Action::Delete: {
            if (!hasEntry) return;
            const OwnLevels::Entry entry = entries_[static_cast<size_t>(index)];
            // The question is tied to the file and not to the row, so a confirming press deletes
            // only the level that was asked about.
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
            // Read again after a failure too, so the rows show what is listed now.
            entries_ = OwnLevels::List();
            // Deleting the last page's only level steps back a page: with 5 rows and first_ at 5,
            // going from 6 entries to 5 leaves nothing at index 5, so first_ becomes 0.
            if (first_ >= static_cast<int>(entries_.size()))
                first_ = std::max(0, first_ - static_cast<int>(rows.size()));
            Refresh();
            return;
        }
    }
}

}  // namespace Zentrel
