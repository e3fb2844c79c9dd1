/*
 * Turns a level into a share code or a share code into a level file, one direction per run. Both
 * directions report failure on the error stream and return 2.
 */
#include "app/ShareCommand.h"

#include <iostream>

#include "app/LevelSource.h"
#include "engine/prefs/DurableFile.h"
#include "game/board/ShareCode.h"
#include "game/flow/GameContent.h"

namespace Zentrel::App {

namespace {

int Encode(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<GameLevel> level;
    if (!LevelSource::LoadCustom(cl, level, error)) {
        err << "zentrel share: " << error << "\n";
        return 2;
    }
    // No custom level was given, so the level number must be set here.
    if (!level) {
        const auto file = GameContent::LevelFile(GameContent::DefaultAssetDir(), *cl.level);
        level = GameLevel::Load(file, error);
        if (!level) {
            err << "zentrel share: " << error << "\n";
            return 2;
        }
    }
    auto code = ShareCode::Encode(*level, error);
    if (!code) {
        err << "zentrel share: the level has no share code: " << error << "\n";
        return 2;
    }
    out << *code << "\n";
    return 0;
}

int Decode(const CommandLine& cl, std::ostream& err) {
    std::string error;
    auto level = ShareCode::Decode(cl.shareCode, error);
    if (!level) {
        err << "zentrel share: " << error << "; nothing written\n";
        return 2;
    }
    // Reached only with a decoded level, so a damaged code leaves an existing file at the output
    // path untouched.
    if (!Engine::DurableFile::Write(*cl.out, ShareCode::FileText(*level), error)) {
        err << "zentrel share: cannot write " << *cl.out << ": " << error << "\n";
        return 2;
    }
    return 0;
}

}  // namespace

int ShareCommand::Run(const CommandLine& cl, std::ostream& out, std::ostream& err) {
    // Anything other than "encode" is decoded, so the action has to be validated before this call.
    return cl.shareAction == "encode" ? Encode(cl, out, err) : Decode(cl, err);
}

}  // namespace Zentrel::App
