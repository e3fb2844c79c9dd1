#include "app/PlayCommand.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/LevelSource.h"
#include "app/PlayToken.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/SaveManager.h"

namespace Zentrel::App {

int PlayCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    std::vector<PlayToken> tokens;
    std::string error;
    if (cl.inputs && !PlayToken::Parse(*cl.inputs, tokens, error)) {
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
        tempData ? LevelSource::FreshDataFolder("zentrel-play") : Engine::PreferencesStore::ResolveFolder(cl.dataDir);
    if (cl.level && !LevelSource::SaveAsCurrent(content, *cl.level, dataDir, error)) {
        err << "zentrel play: " << error << "\n";
        return 2;
    }
    int status = 0;
    try {
        HeadlessGame game(content, dataDir, custom,
                          cl.mode == "edit" ? GameMode::SandboxEdit : GameMode::Game);
        bool settled = game.IsSettled();
        for (const PlayToken& t : tokens) {
            game.Apply(t);
            settled = game.Settle();
            if (cl.trace) out << game.StateJson(settled) << "\n";
        }
        if (!cl.trace || tokens.empty()) out << game.StateJson(settled) << "\n";
    } catch (const LevelLoadError& e) {
        err << "zentrel play: " << e.what() << "\n";
        status = 2;
    } catch (const PlayTokenError& e) {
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
