/*
 * Checks the tokens, level, pack, content and data folder named on the command line first, so that
 * a wrong argument ends with status 2 before a game is built. The game then takes one token at a
 * time and runs until it settles before the next. The level maker, the achievement store and the
 * claim on the data folder are shared by the whole process, so they are set up before the game and
 * given back after it has been destroyed.
 */
#include "app/PlayCommand.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/LevelGenerator.h"
#include "app/LevelSource.h"
#include "engine/core/Application.h"
#include "engine/core/AssetError.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/EndlessPlay.h"
#include "game/input/InputMaster.h"
#include "game/services/AchievementManager.h"
#include "game/services/DiscordManager.h"
#include "game/services/SaveManager.h"
#include "headless/GameStateReport.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {

namespace {

// The status as a player's window would show it: the manager on an object of its own, and the
// simulated frames paced to real time so that the desktop client sees the status for as long as a
// player would.
void StartPresence(const DiscordManager::Settings& presence) {
    Engine::Scene& scene = Engine::Runtime::scene();
    scene.CreateGameObject("DiscordManager").AddComponent<DiscordManager>().Apply(presence);
    // The deadline moves on by a fixed step from the previous deadline, not from the present time.
    // A slow frame is thus made up for by shorter sleeps afterwards, and sleep_until returns at
    // once when the deadline has passed. The listener keeps its own copy of next between frames,
    // hence the mutable lambda.
    auto next = std::chrono::steady_clock::now();
    Engine::Runtime::Get().AddFrameStartListener([next]() mutable {
        next += std::chrono::microseconds(static_cast<int>(HeadlessGame::kFrame * 1e6f));
        std::this_thread::sleep_until(next);
    });
}

}  // namespace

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
    // Before the content: the palette colours the scene's tuning too.
    cl.ApplyPlayerOptions();
    GameContent content;
    DiscordManager::Settings presence;
    try {
        content.Load(GameContent::DefaultAssetDir());
        // Read only on request, so that trouble with the presence settings cannot stop a play that
        // does not use them.
        if (cl.presence)
            presence = DiscordManager::Settings::Load(DiscordManager::Settings::DefaultFile());
    } catch (const std::exception& e) {
        err << "zentrel play: " << e.what() << "\n";
        return 2;
    }
    std::optional<LevelPack> pack;
    if (cl.pack) {
        pack = LevelPack::Load(*cl.pack, error);
        if (!pack) {
            err << "zentrel play: " << error << "\n";
            return 2;
        }
        // Levels the pack refused are a warning, not a failure: the others can still be played.
        for (const std::string& why : pack->refused)
            err << "zentrel play: " << *cl.pack << ": left out " << why << "\n";
        // The last level is allowed: with 12 levels in the pack, 12 passes and 13 is refused.
        if (cl.level && *cl.level > static_cast<int>(pack->levels.size())) {
            err << "zentrel play: " << *cl.pack << " holds " << pack->levels.size()
                << " levels; there is no level " << *cl.level << "\n";
            return 2;
        }
    }
    // With a pack the number means a level of that pack, so the shipped levels are not consulted.
    if (!pack && cl.level && !LevelSource::Shipped(content, *cl.level, error)) {
        err << "zentrel play: " << error << "\n";
        return 2;
    }
    if (custom) LevelSource::WarnIfNotModelled(*custom, "play", err);
    {
        // Holds the reason for a failure; empty means that all went well. The daily level wins
        // when an endless seed is given too.
        std::string made;
        try {
            // The main menu's endless and daily buttons make levels too.
            LevelGenerator::InstallInGame(content.assetDir);
            if (cl.daily)
                made =
                    EndlessPlay::StartDaily(*cl.daily) ? "" : "no level for the day " + *cl.daily;
            else if (cl.endless)
                made = EndlessPlay::Start(cl.difficulty.value_or("medium"), *cl.endless)
                           ? ""
                           : "no level for the seed " + std::to_string(*cl.endless);
        } catch (const std::exception& e) {
            made = e.what();
        }
        if (!made.empty()) {
            EndlessPlay::SetMaker(nullptr);
            err << "zentrel play: " << made << "\n";
            return 2;
        }
    }
    // Filled in by DataFolder, and decides at the end whether the folder is deleted.
    bool tempData = false;
    std::filesystem::path dataDir;
    if (!LevelSource::DataFolder(cl, "zentrel-play", dataDir, tempData, error)) {
        err << "zentrel play: " << error << "\n";
        return 2;
    }
    // Before anything reads the folder: a second game on it must not tidy or replace its files.
    SaveManager::ClaimDataFolder(dataDir);
    AchievementManager::OpenDefault(dataDir);
    int status = 0;
    try {
        HeadlessGame game(content, dataDir, custom, cl.level, {1.0f / static_cast<float>(cl.fps)},
                          cl.mode == "edit" ? GameMode::SandboxEdit : GameMode::Game, pack);
        // The status object is added to the running scene, so the game has to exist first.
        if (cl.presence) StartPresence(presence);
        // Taken before any input, so that a run without tokens still has a state to report.
        bool settled = GameStateReport::IsSettled();
        for (const PlayToken& t : tokens) {
            // The close button ended the game: what follows is never played.
            if (Engine::Application::quitRequested()) break;
            std::string warning;
            if (!game.Apply(t, &warning)) err << "zentrel play: " << warning << "\n";
            settled = game.Settle();
            if (cl.trace) out << GameStateReport::Json(settled) << "\n";
        }
        // A trace has already printed a line after each played token. Three played tokens give
        // three lines with a trace and one without; no tokens give one line either way.
        if (!cl.trace || tokens.empty()) out << GameStateReport::Json(settled) << "\n";
    } catch (const Engine::AssetError& e) {
        err << "zentrel play: " << e.what() << "\n";
        status = 2;
    } catch (const LevelLoadError& e) {
        err << "zentrel play: " << e.what() << "\n";
        status = 2;
    } catch (const PlayTokenError& e) {
        err << "zentrel play: " << e.what() << "\n";
        status = 2;
    }
    // The game went out of scope with the try block, so nothing of it is left to use the store.
    // The folder is deleted last, after its claim is released.
    AchievementManager::SetStore(nullptr);
    SaveManager::ReleaseDataFolder();
    EndlessPlay::SetMaker(nullptr);
    if (tempData) {
        // With an error code remove_all reports a failed deletion without throwing, so the status
        // of the play stands.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return status;
}

}  // namespace Zentrel::App
