/*
 * Chooses the one line drawn over the board from a passing slot and a list of held lines, oldest
 * first. Show, Hold, Release, Set and Clear change only this class-wide state; Update asks Current
 * each frame and copies its answer into the text mesh. Current also drops a passing line whose
 * time is up, so merely asking for the line can change the state.
 */
#include "game/state/BoardMessage.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

namespace Zentrel {

void BoardMessage::Show(const std::string& line, bool error) {
    passing_ = Line{"", line, error, Engine::Time::realtimeSinceStartup()};
}

void BoardMessage::Hold(const std::string& owner, const std::string& line, bool error) {
    // Releasing first keeps one line for each owner and moves a repeated one to the back, the
    // newest place.
    Release(owner);
    held_.push_back(Line{owner, line, error, Engine::Time::realtimeSinceStartup()});
}

void BoardMessage::Release(const std::string& owner) {
    std::erase_if(held_, [&](const Line& l) { return l.owner == owner; });
}

void BoardMessage::Set(const std::string& owner, const std::string& line) {
    if (line.empty()) {
        Release(owner);
        return;
    }
    const auto held =
        std::find_if(held_.begin(), held_.end(), [&](const Line& l) { return l.owner == owner; });
    // Only the words are compared, so a line already held as an error with the same text stays an
    // error.
    if (held == held_.end() || held->text != line) Hold(owner, line);
}

void BoardMessage::Clear() {
    passing_.reset();
    held_.clear();
}

const BoardMessage::Line* BoardMessage::Current() {
    if (passing_ && Engine::Time::realtimeSinceStartup() - passing_->shownAt >= showTime)
        passing_.reset();
    if (passing_) return &*passing_;
    // A fresh error (a save that failed) is seen before the board's own lines, whenever it came.
    const float now = Engine::Time::realtimeSinceStartup();
    // Searched from the newest back, so the later of two fresh errors wins; with showTime at 5,
    // one held 6 seconds ago has only its ordinary place.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it)
        if (it->error && now - it->shownAt < showTime) return &*it;
    return held_.empty() ? nullptr : &held_.back();
}

std::optional<std::string> BoardMessage::Shown() {
    const Line* line = Current();
    return line ? std::optional<std::string>(line->text) : std::nullopt;
}

void BoardMessage::Update() {
    if (!text) return;
    const Line* line = Current();
    if (!line) {
        if (text->enabled()) text->SetEnabled(false);
        return;
    }
    if (text->text != line->text) text->text = line->text;
    text->color = line->error ? errorColor : color;
    if (!text->enabled()) text->SetEnabled(true);
}

}  // namespace Zentrel
