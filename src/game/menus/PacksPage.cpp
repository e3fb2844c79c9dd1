/*
 * Runs the page that lists the level packs and starts one of them. Open reads the list into
 * entries_ and shows it from the start; Refresh fills the fixed set of rows from first_ onwards,
 * then has Link join up the buttons that are visible. Presses arrive in Act, which opens, closes
 * or pages, ends the pack session or hands a pack to Play. The rows are only a window on entries_,
 * so a row's number counts from first_.
 */
#include "game/menus/PacksPage.h"

#include <algorithm>

#include "game/flow/Director.h"
#include "game/flow/PackSession.h"
#include "game/input/InputContext.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/UIManager.h"
#include "game/state/BoardMessage.h"

namespace Zentrel {

namespace {

constexpr std::size_t kRowTextLength = 64;

// Replaces the first mark only, and returns a text without the mark unchanged: "{n} left" with n =
// 3 becomes "3 left".
std::string Fill(std::string text, const std::string& key, const std::string& value) {
    const std::string mark = "{" + key + "}";
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

void Select(ComponentButton* button) {
    if (!button) return;
    // The old button is left before the new one is entered, so that two are not lit together.
    if (ComponentButton* old = LayerMenu::selectedButton.Get(); old && old != button) old->OnExit();
    button->OnEnter();
}

}  // namespace

bool PacksPage::IsOpen() const {
    return panel && panel->activeSelf();
}

void PacksPage::Open() {
    if (!panel || Director::gameMode != GameMode::Game) return;
    entries_ = PackLibrary::List();
    first_ = 0;
    panel->SetActive(true);
    Refresh();
    ComponentButton* first = close.Get();
    // Going from the last row to the first, the final match is the topmost row that can be played;
    // close remains the choice if there is none. This has to follow Refresh, which shows and hides
    // the play buttons.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->play && it->play->gameObject().activeInHierarchy()) first = it->play.Get();
    Select(first);
}

void PacksPage::Close() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    // Selection goes back to the opener only while the menu still has the input; if the page
    // closes because the context changed, nothing is selected.
    if (InputContextState::current == InputContext::UIContext) Select(opener.Get());
}

void PacksPage::Update() {
    if (IsOpen() && (InputContextState::current != InputContext::UIContext ||
                     Director::gameMode != GameMode::Game))
        Close();
}

void PacksPage::Refresh() {
    const int count = static_cast<int>(rows.size());
    const int total = static_cast<int>(entries_.size());
    for (int i = 0; i < count; ++i) {
        Row& row = rows[static_cast<size_t>(i)];
        // With 5 rows and first_ = 5, row 2 shows entry 7. Rows beyond the end of the list are
        // hidden and not filled.
        const int index = first_ + i;
        if (row.object) row.object->SetActive(index < total);
        if (index >= total || !row.name) continue;
        const PackLibrary::Entry& e = entries_[static_cast<size_t>(index)];
        if (e.pack) {
            std::string progress = Fill(tuning->page.progress, "solved",
                                        std::to_string(PackSession::SolvedCount(*e.pack)));
            progress = Fill(progress, "count", std::to_string(e.pack->levels.size()));
            row.name->text = e.pack->title + " \u00b7 " + e.pack->author + " \u00b7 " + progress;
            row.name->color = textColor;
        } else {
            // The file's name and the start of the reason: the row is one line.
            std::string why = e.error;
            // A reason may begin with the file's full path. That is cut off, so that only the
            // short file name put in front of it remains.
            if (why.rfind(e.file.string(), 0) == 0) why.erase(0, e.file.string().size());
            why = e.file.filename().string() + why;
            // A longer text keeps its first 61 characters and gets three dots, 64 in all.
            if (why.size() > kRowTextLength) why = why.substr(0, kRowTextLength - 3) + "...";
            row.name->text = why;
            row.name->color = errorColor;
        }
        if (row.play) row.play->gameObject().SetActive(e.pack.has_value());
    }
    if (emptyText) emptyText->gameObject().SetActive(total == 0);
    if (shipped) shipped->gameObject().SetActive(PackSession::Active());
    if (newer) newer->gameObject().SetActive(first_ > 0);
    // Shown only if entries remain after this window: with 5 rows from first_ = 0, a total of 5
    // hides it and 6 shows it.
    if (older) older->gameObject().SetActive(first_ + count < total);
    // Linking comes last, because it reads which buttons the lines above have made active.
    Link();
}

void PacksPage::Link() {
    // Up and down along the rows' play buttons and into the foot; left and right along the foot.
    std::vector<ComponentButton*> column;
    for (Row& row : rows)
        if (row.play && row.play->gameObject().activeInHierarchy())
            column.push_back(row.play.Get());
    std::vector<ComponentButton*> foot;
    for (MenuButtonPack* b : {newer.Get(), shipped.Get(), close.Get(), older.Get()})
        if (b && b->gameObject().activeInHierarchy()) foot.push_back(b);
    const Engine::Vec2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    ComponentButton* footMiddle = close.Get();
    for (size_t i = 0; i < column.size(); ++i) {
        column[i]->navigationButtons[up] = i > 0 ? column[i - 1] : nullptr;
        // The last play button leads down to close, not to the first button of the foot.
        column[i]->navigationButtons[down] = i + 1 < column.size() ? column[i + 1] : footMiddle;
    }
    for (size_t i = 0; i < foot.size(); ++i) {
        foot[i]->navigationButtons[left] = i > 0 ? foot[i - 1] : nullptr;
        foot[i]->navigationButtons[right] = i + 1 < foot.size() ? foot[i + 1] : nullptr;
        // Up from anywhere in the foot leads to the lowest play button, or nowhere if no row can
        // be played.
        foot[i]->navigationButtons[up] = column.empty() ? nullptr : column.back();
        foot[i]->navigationButtons[down] = nullptr;
    }
}

void PacksPage::Play(const LevelPack& pack) {
    // Levels that were refused do not stop the pack: the player is told how many were left out,
    // and it starts with the rest.
    if (!pack.refused.empty())
        BoardMessage::Show(Fill(Fill(tuning->leftOut, "title", pack.title), "n",
                                std::to_string(pack.refused.size())),
                           true);
    PackSession::Begin(pack);
    // The panel is hidden directly and not through Close, which could select the opener in a menu
    // that is about to close. The session has begun before Init is called.
    panel->SetActive(false);
    if (UIManager::instance && UIManager::instance->menuLayer)
        UIManager::instance->menuLayer->CloseMenu();
    if (Director::instance) Director::instance->Init();
}

void PacksPage::Act(MenuButtonPack::Action action, int row) {
    using Action = MenuButtonPack::Action;
    if (!tuning) return;
    // Opening is the one action taken while the page is shut; the others stop at the test below.
    if (action == Action::OpenPage) {
        Open();
        return;
    }
    if (!IsOpen()) return;
    switch (action) {
        case Action::OpenPage:
            return;
        case Action::Close:
            Close();
            return;
        case Action::Older:
        case Action::Newer: {
            const int step = static_cast<int>(rows.size());
            // Newer stops at the start: with 5 rows and first_ = 3, 3 - 5 = -2 becomes 0. The
            // other end is kept by Refresh, which hides the older button when nothing follows.
            first_ = std::max(0, first_ + (action == Action::Older ? step : -step));
            Refresh();
            // Refresh may just have hidden the button that was pressed, so the selection moves to
            // close, which it does not hide.
            Select(close.Get());
            return;
        }
        case Action::Shipped:
            PackSession::End();
            panel->SetActive(false);
            if (UIManager::instance && UIManager::instance->menuLayer)
                UIManager::instance->menuLayer->CloseMenu();
            if (Director::instance) Director::instance->Init();
            return;
        case Action::Play: {
            const int index = first_ + row;
            if (index < 0 || index >= static_cast<int>(entries_.size())) return;
            const PackLibrary::Entry& e = entries_[static_cast<size_t>(index)];
            // An entry without a pack only shows its reason, and the page stays open.
            if (!e.pack) {
                BoardMessage::Show(Fill(tuning->refused, "why", e.error), true);
                return;
            }
            Play(*e.pack);
            return;
        }
    }
}

}  // namespace Zentrel
