/*
 * Plays a level as the play command does, then draws the resulting scene once in memory and writes
 * it as an image. Arguments and content are checked first, and a failure there ends with status 2.
 * The picture is made in a fixed order: the game settles, the camera gives the scale, the atlas is
 * built for that scale, and the scene is collected into a draw list for the target. The
 * achievement store and level maker are process-wide and are cleared at the end.
 */
#include "app/ScreenshotCommand.h"

#include <vector>

#include <filesystem>
#include <iostream>

#include "app/LevelGenerator.h"
#include "app/LevelSource.h"
#include "engine/core/AssetError.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/SdlFont.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareTarget.h"
#include "engine/render/SpriteAtlas.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/EndlessPlay.h"
#include "game/input/InputMaster.h"
#include "game/services/AchievementManager.h"
#include "game/services/SaveManager.h"
#include "headless/HeadlessGame.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {

int ScreenshotCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    std::string error;
    std::vector<PlayToken> tokens;
    // Without inputs the list stays empty, and the picture shows the level as it stands after the
    // closing steps below.
    if (cl.inputs && !PlayToken::Parse(*cl.inputs, tokens, error)) {
        err << "zentrel screenshot: " << error << "\n";
        return 2;
    }
    std::optional<GameLevel> custom;
    if (!LevelSource::LoadCustom(cl, custom, error)) {
        err << "zentrel screenshot: " << error << "\n";
        return 2;
    }
    cl.ApplyPlayerOptions();
    GameContent content;
    try {
        content.Load(GameContent::DefaultAssetDir());
        LevelGenerator::InstallInGame(content.assetDir);
    } catch (const std::exception& e) {
        err << "zentrel screenshot: " << e.what() << "\n";
        return 2;
    }
    // The check needs the loaded content, so it cannot move up to the other argument checks.
    if (cl.level && !LevelSource::Shipped(content, *cl.level, error)) {
        err << "zentrel screenshot: " << error << "\n";
        return 2;
    }
    if (custom) LevelSource::WarnIfNotModelled(*custom, "screenshot", err);
    bool temp = false;
    std::filesystem::path dataDir;
    if (!LevelSource::DataFolder(cl, "zentrel-shot", dataDir, temp, error)) {
        err << "zentrel screenshot: " << error << "\n";
        return 2;
    }
    // The achievements panel shows the player's record, as in play.
    AchievementManager::OpenDefault(dataDir);
    const Engine::Vec2 size{static_cast<float>(cl.width), static_cast<float>(cl.height)};
    // Shared by the whole process and set before the game is built, so that the scene is laid out
    // for the picture's size from its first frame.
    Engine::Camera::screenSize = size;
    int status = 0;
    try {
        HeadlessGame game(content, dataDir, custom, cl.level, {HeadlessGame::kFrame},
                          cl.mode == "edit" ? GameMode::SandboxEdit : GameMode::Game);
        // As in play: each token, then until nothing moves.
        for (const PlayToken& t : tokens) {
            std::string warning;
            // A warning is told and the play goes on; a PlayTokenError ends it below, and no
            // picture is written.
            if (!game.Apply(t, &warning)) err << "zentrel screenshot: " << warning << "\n";
            game.Settle();
        }
        // A few more frames so that the camera size and the last pops settle.
        game.StepFor(0.6f);
        const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
        // A scene without a main camera is drawn with a size of 5.
        const float cameraSize = camera ? camera->orthographicSize : 5.0f;
        // Built after the last step, because its scale depends on the settled camera size as well
        // as on the picture's height.
        Engine::SpriteAtlas atlas =
            Engine::SpriteAtlas::Build(Engine::SpriteAtlas::PixelsPerUnitFor(size.y, cameraSize),
                                       Engine::Canvas::ScaleFactorFor(size));
        Engine::SdlFont fonts;
        Engine::SoftwareTarget target(cl.width, cl.height);
        // A missing font is not fatal: the picture is still written, without text, and the status
        // is unaffected. The rasterizer has to be set before Draw.
        if (fonts.OpenDefault(error))
            target.SetFontRasterizer(&fonts);
        else
            err << "zentrel screenshot: text will not show: " << error << "\n";
        Engine::DrawList list;
        Engine::Renderer::Collect(Engine::Runtime::scene(), atlas, size, list);
        target.Draw(list);
        // The path goes to standard output only once the file is written, so a caller can take
        // that line as the sign of success.
        if (!Engine::PngFile::Write(*cl.out, target.image(), &error)) {
            err << "zentrel screenshot: " << error << "\n";
            status = 2;
        } else {
            out << *cl.out << "\n";
        }
    } catch (const Engine::AssetError& e) {
        err << "zentrel screenshot: " << e.what() << "\n";
        status = 2;
    } catch (const LevelLoadError& e) {
        err << "zentrel screenshot: " << e.what() << "\n";
        status = 2;
    } catch (const PlayTokenError& e) {
        err << "zentrel screenshot: " << e.what() << "\n";
        status = 2;
    }
    AchievementManager::SetStore(nullptr);
    EndlessPlay::SetMaker(nullptr);
    // A folder the player named is kept; only a temporary one is deleted, after the store has been
    // dropped.
    if (temp) std::filesystem::remove_all(dataDir);
    return status;
}

}  // namespace Zentrel::App
