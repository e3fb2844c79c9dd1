#include "app/PlayCommand.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/LevelSource.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/SaveManager.h"

namespace Zentrel::App {

namespace {

struct Token {
    enum Kind { Move, Undo, Restart, Wait } kind;
    char direction = 0;
    float seconds = 0;
    std::string text;
};

bool ParseTokens(const std::string& text, std::vector<Token>& tokens, std::string& error) {
    std::string word;
    std::vector<std::string> words;
    for (char c : text + ",") {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    for (const auto& w : words) {
        std::string lower;
        for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Token t{Token::Move, 0, 0, w};
        if (lower == "up" || lower == "u") t.direction = 'U';
        else if (lower == "down" || lower == "d") t.direction = 'D';
        else if (lower == "left" || lower == "l") t.direction = 'L';
        else if (lower == "right" || lower == "r") t.direction = 'R';
        else if (lower == "undo") t.kind = Token::Undo;
        else if (lower == "restart") t.kind = Token::Restart;
        else if (lower.rfind("wait:", 0) == 0) {
            t.kind = Token::Wait;
            char* end = nullptr;
            std::string number = w.substr(5);
            t.seconds = std::strtof(number.c_str(), &end);
            if (number.empty() || *end != '\0' || !(t.seconds >= 0) || t.seconds > 3600) {
                error = "bad wait token \"" + w + "\": wait:S needs S seconds from 0 to 3600";
                return false;
            }
        } else {
            error = "unknown input token \"" + w +
                    "\" (use up, down, left, right, U, D, L, R, undo, restart, wait:S)";
            return false;
        }
        tokens.push_back(t);
    }
    return true;
}

std::filesystem::path FreshTempFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "zentrel-play-XXXXXX").string();
    std::vector<char> buffer(base.begin(), base.end());
    buffer.push_back('\0');
    if (char* made = mkdtemp(buffer.data())) return made;
    return std::filesystem::temp_directory_path();
}

}  // namespace

int PlayCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    std::vector<Token> tokens;
    std::string error;
    if (cl.inputs && !ParseTokens(*cl.inputs, tokens, error)) {
        err << "zentrel play: " << error << "\n";
        return 2;
    }
    std::optional<GameLevel> custom;
    if (!LevelSource::LoadCustom(cl, custom, error)) {
        err << "zentrel play: " << error << "\n";
        return 2;
    }
    GameContent content;
    try {
        content.Load(GameContent::DefaultAssetDir());
    } catch (const std::exception& e) {
        err << "zentrel play: " << e.what() << "\n";
        return 2;
    }
    const bool tempData = !cl.dataDir;
    const std::filesystem::path dataDir =
        tempData ? FreshTempFolder() : Engine::PreferencesStore::ResolveFolder(cl.dataDir);
    if (cl.level) {
        if (!LevelSource::Shipped(content, *cl.level, error)) {
            err << "zentrel play: " << error << "\n";
            return 2;
        }
        // As the level select does: the level becomes the saved current level.
        Engine::PreferencesStore store;
        store.Open(dataDir);
        SaveManager::Init(store);
        SaveManager::SetCurrentLevel(*cl.level);
        SaveManager::Detach();
    }
    int status = 0;
    try {
        HeadlessGame game(content, dataDir, custom);
        bool settled = game.IsSettled();
        for (const Token& t : tokens) {
            switch (t.kind) {
                case Token::Move: game.Move(t.direction); break;
                case Token::Undo: game.Undo(); break;
                case Token::Restart: game.Restart(); break;
                case Token::Wait: game.StepFor(t.seconds); break;
            }
            settled = game.Settle();
            if (cl.trace) out << game.StateJson(settled) << "\n";
        }
        if (!cl.trace || tokens.empty()) out << game.StateJson(settled) << "\n";
    } catch (const LevelLoadError& e) {
        err << "zentrel play: " << e.what() << "\n";
        status = 2;
    }
    if (tempData) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return status;
}

}  // namespace Zentrel::App
