/*
 * Reads the running game and answers in three forms: whether anything is still in motion, a
 * compact key of the attempt, and one JSON object for outside readers. The data comes from two
 * sources, the class-wide state of the managers and a search of the running scene for characters
 * and pieces. The key and the JSON share the same rounding of positions and angles. Nothing here
 * steps a frame, so the caller advances the game first and then asks.
 */
#include "headless/GameStateReport.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "game/board/Finder.h"
#include "game/board/GridEntity.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelEditorFactory.h"
#include "game/board/LevelPack.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PackSession.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputContext.h"
#include "game/input/InputDevice.h"
#include "game/input/InputDeviceInterface.h"
#include "game/menus/ComponentButton.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButtonClose.h"
#include "game/menus/PacksPage.h"
#include "game/menus/UIManager.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"
#include "game/presentation/LevelNumber.h"
#include "game/router/InputManager.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/rules/RedoManager.h"
#include "game/sandbox/ButtonLabel.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/EditorMessage.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/LevelVerdict.h"
#include "game/sandbox/OwnLevelsPage.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/services/AchievementManager.h"
#include "game/services/HintService.h"
#include "game/services/LevelRecords.h"
#include "game/services/OwnLevels.h"
#include "game/services/SaveManager.h"
#include "game/services/SolutionReplay.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayerOptions.h"
#include "headless/PlayToken.h"

namespace Zentrel::App {

namespace {

// The division is done in double so that the text comes out short: 0.1f is slightly more than 0.1,
// but 100.0 / 1000.0 prints as 0.1. A value such as -0.0004 rounds to a negative zero, which
// compares equal to 0.0 and is replaced.
double Round3(float v) {
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // never "-0.0"
}

// Finds the name by comparing the piece's dynamic type with the type the factory gives for each
// name in the table. The match is exact: a class derived from a listed one does not match its
// base's row and ends as "GridEntity".
std::string TypeName(const GridEntity& e) {
    // The catalogue's class names; every grid piece kind has a row.
    static const char* names[] = {
        "WallDefault", "WallCorner", "WallPipe", "WallInteractable", "WallInteractableTrigger",
        "Diamond",     "ExtraMove",  "Portal",   "Jumper",           "Triangle",
        "LinkDiscord", "LinkSteam"};
    for (const char* n : names)
        if (LevelEditorFactory::TypeByName(n) == std::type_index(typeid(e))) return n;
    return "GridEntity";
}

// One enabled sprite with some opacity is enough, and a piece without sprite renderers counts as
// hidden. The limit of 0.001 lets a sprite that has all but faded out count as gone.
bool Visible(const Entity& e) {
    if (!e.gameObject().activeInHierarchy()) return false;
    for (auto& r : e.spriteRenderers)
        if (r && r->IsActiveAndEnabled() && r->color.a > 0.001f) return true;
    return false;
}

}  // namespace

// Each test can only answer false, so true needs all of them to pass. A manager that does not
// exist is skipped and counts as being at rest.
bool GameStateReport::IsSettled() {
    if (LevelAnimation::isLevelLoading || LevelManager::IsProgressing()) return false;
    if (UIManager::isMenuMoving) return false;  // the editor ignores its tools meanwhile, too
    // The close button has been clicked and the game is about to end.
    for (auto* close : Engine::Runtime::scene().FindObjectsOfType<MenuButtonClose>())
        if (close->hasQuitted && !Engine::Application::quitRequested()) return false;
    // The selection frame is asked about separately because it is not reached by the loops over
    // characters and pieces below.
    if (SelectionFrame* frame = SelectionFrame::inScene.Get())
        if (Engine::TransformTweens::IsTweening(frame->transform())) return false;
    // The editor's panel may still grow, or slide to a page, after the main menu has settled.
    if (const LayerSandbox* editor =
            UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr)
        for (const Engine::RectTransform* rect :
             {editor->entitySelectArea.Get(), editor->entityPanel.Get()})
            if (rect && Engine::TweenManager::Get().IsTweening(rect)) return false;
    // A redo that is still restoring holds the answer back even when no character is marked as
    // moving at that moment.
    if (Director::instance && Director::instance->redoManager &&
        Director::instance->redoManager->IsRestoring())
        return false;
    if (HintService::instance && HintService::instance->pending()) return false;
    for (auto& c : Finder::allCharacters)
        if (c && c->moving) return false;
    // The question is put for the piece's own transform, and empty entries of the list are passed
    // over.
    for (auto& e : Finder::allEntities)
        if (e && Engine::TweenManager::Get().IsTweening(&e->transform())) return false;
    return true;
}

// Joins the parts with '|' and the values inside a part with ','. With 5 moves, 1 diamond and a
// living left character at (-2.5, 0.5), the text begins "5|1|-2.5,0.5,1". The piece types are not
// written, so keys are meant to be compared within one level.
std::string GameStateReport::Key() {
    std::ostringstream key;
    MovementManager* mover =
        Director::instance ? Director::instance->movementManager.Get() : nullptr;
    // Without a move driver the budget reads 0, the same as a budget that is used up.
    key << (mover ? mover->move : 0) << '|' << LevelManager::collectedDiamonds;
    for (Character* c : {mover ? mover->leftCharacter.Get() : nullptr,
                         mover ? mover->rightCharacter.Get() : nullptr}) {
        // A missing character leaves out its whole part instead of writing a placeholder.
        if (!c) continue;
        const Engine::Vec2 p = c->Position2D();
        key << '|' << Round3(p.x) << ',' << Round3(p.y) << ',' << c->IsAlive();
    }
    // Inactive pieces are asked for too, because a hidden piece is part of the state. The parts
    // follow the order in which the scene returns the pieces, so two keys match only if that order
    // is the same.
    for (GridEntity* e : Engine::Runtime::scene().FindObjectsOfType<GridEntity>(true)) {
        const Engine::Vec2 p = e->Position2D();
        // Rounding comes before the wrap into 0..359, so 359.7 becomes 360 and then 0. The added
        // 360 handles negative angles: -90 % 360 is -90, which becomes 270.
        const int rotation = static_cast<int>(std::lround(e->transform().eulerAngles().z));
        key << '|' << Round3(p.x) << ',' << Round3(p.y) << ',' << ((rotation % 360) + 360) % 360
            << ',' << (GridSystem::GetCellData(*e) != nullptr) << ',' << Visible(*e);
    }
    return key.str();
}

// Builds the object field by field; ordered_json keeps the order of insertion, so the fields
// appear in the order they are set here. The settled flag is the caller's and is not checked
// again.
std::string GameStateReport::Json(bool settled) {
    using nlohmann::ordered_json;
    ordered_json j;
    j["level"] = LevelManager::levelIndex;
    // Any mode other than Game and SandboxEdit is reported as "SandboxPlay".
    j["mode"] = Director::gameMode == GameMode::Game          ? "Game"
                : Director::gameMode == GameMode::SandboxEdit ? "SandboxEdit"
                                                              : "SandboxPlay";
    MovementManager* mover =
        Director::instance ? Director::instance->movementManager.Get() : nullptr;
    j["movesLeft"] = mover ? mover->move : 0;
    j["diamonds"] = LevelManager::collectedDiamonds;
    j["solved"] = LevelManager::solvedCount > 0;
    j["settled"] = settled;
    ordered_json characters = ordered_json::array();
    // The side follows from the position and not from which slot the character came from: x = -2.5
    // gives -1, while x = 0 already gives 1.
    auto add = [&characters](const Character& c) {
        Engine::Vec2 p = c.Position2D();
        ordered_json cj;
        cj["side"] = p.x < 0 ? -1 : 1;
        cj["x"] = Round3(p.x);
        cj["y"] = Round3(p.y);
        cj["alive"] = c.IsAlive();
        cj["moving"] = c.moving;
        characters.push_back(cj);
    };
    for (Character* c : {mover ? mover->leftCharacter.Get() : nullptr,
                         mover ? mover->rightCharacter.Get() : nullptr})
        if (c) add(*c);
    if (characters.empty()) {
        // In the editor the move driver has no characters: the scene's stand in for them.
        for (Character* c : Engine::Runtime::scene().FindObjectsOfType<Character>()) add(*c);
    }
    j["characters"] = characters;
    ordered_json pieces = ordered_json::array();
    // The same search as in Key, with the type name added. A piece outside the grid stays in the
    // list and is marked by inCell being false.
    for (GridEntity* e : Engine::Runtime::scene().FindObjectsOfType<GridEntity>(true)) {
        Engine::Vec2 p = e->Position2D();
        ordered_json pj;
        pj["type"] = TypeName(*e);
        pj["x"] = Round3(p.x);
        pj["y"] = Round3(p.y);
        int rotation = static_cast<int>(std::lround(e->transform().eulerAngles().z));
        pj["rotation"] = ((rotation % 360) + 360) % 360;
        pj["inCell"] = GridSystem::GetCellData(*e) != nullptr;
        pj["visible"] = Visible(*e);
        pieces.push_back(pj);
    }
    j["pieces"] = pieces;
    j["savedCurrentLevel"] = SaveManager::GetCurrentLevel();
    j["context"] =
        InputManager::currentContext == InputContext::UIContext ? "UIContext" : "GameContext";
    j["menuMoving"] = UIManager::isMenuMoving.Running();
    ordered_json settings;
    settings["musicStatus"] = SaveManager::GetMusicStatus();
    settings["soundStatus"] = SaveManager::GetSoundStatus();
    settings["gameGridIndex"] = SaveManager::GetGridLines();
    settings["fullScreen"] = Engine::Application::fullScreen();
    j["settings"] = settings;
    j["achievements"] = AchievementManager::reported();
    j["quit"] = Engine::Application::quitRequested();
    // ToJson gives text, which is parsed again so that the options nest as an object and not as a
    // quoted string.
    j["options"] = nlohmann::ordered_json::parse(PlayerOptions::ToJson());
    // This has to follow the line above, because assigning the options replaces whatever the field
    // held before.
    j["options"]["bindings"] = nlohmann::ordered_json::parse(BindingOverrides::ToJson());
    // A button that has a play token is reported by that token, the same word a play command would
    // use; others go by their object's name.
    if (ComponentButton* selected = LayerMenu::selectedButton.Get()) {
        const std::string& objectName = selected->gameObject().name;
        const char* token = PlayToken::TokenNameOf(objectName);
        j["selected"] = token ? std::string(token) : objectName;
    } else {
        j["selected"] = nullptr;
    }
    // The short label shown for the button in use, or null.
    if (const std::string label = ButtonLabel::instance ? ButtonLabel::instance->Shown() : "";
        !label.empty())
        j["label"] = label;
    else
        j["label"] = nullptr;
    // Each mode keeps this flag in a different place: the move driver in the game, the sandbox
    // manager while editing, and the level held by the director in the play-test. Where the holder
    // is missing, the answer is false.
    j["reversed"] = Director::gameMode == GameMode::Game
                        ? (mover && mover->reversed)
                        : (Director::gameMode == GameMode::SandboxEdit
                               ? SandboxManager::reversed()
                               : Director::instance && Director::instance->editingGameLevel &&
                                     Director::instance->editingGameLevel->reversed);
    // This count comes from the heart container, while movesLeft above is read from the move
    // driver, so they are two separate readings.
    j["budget"] = HeartContainer::instance ? HeartContainer::instance->GetActiveMoveCount() : 0;
    if (SandboxButtonEntity* picked = LayerSandbox::SelectedEntity())
        j["picked"] = picked->typeName;
    else
        j["picked"] = nullptr;
    const SelectionFrame* frame = SelectionFrame::inScene.Get();
    // A scene without a selection frame reads as mode None.
    const SelectionFrame::Mode mode = frame ? frame->mode() : SelectionFrame::Mode::None;
    j["selectionMode"] = mode == SelectionFrame::Mode::Add      ? "Add"
                         : mode == SelectionFrame::Mode::Rotate ? "Rotate"
                         : mode == SelectionFrame::Mode::Remove ? "Remove"
                                                                : "None";
    if (auto hint = HintService::instance ? HintService::instance->Token() : std::nullopt)
        j["hint"] = *hint;
    else
        j["hint"] = nullptr;
    j["device"] = std::string(InputDeviceName(InputManager::currentInputDevice));
    j["cursorVisible"] = Engine::Application::cursorVisible();
    ordered_json prompts = ordered_json::array();
    if (UIManager::instance && UIManager::instance->inputDeviceInterface)
        for (const auto& [button, prompt] : UIManager::instance->inputDeviceInterface->Prompts()) {
            // Prompts that are not on screen are left out, so the array may be empty although
            // prompts exist.
            if (!prompt->IsOnScreen()) continue;
            ordered_json pj;
            pj["button"] = button;
            pj["picture"] = prompt->shown().sprite;
            if (prompt->shown().label.empty())
                pj["label"] = nullptr;
            else
                pj["label"] = prompt->shown().label;
            prompts.push_back(pj);
        }
    j["prompts"] = prompts;
    if (auto verdict = LevelVerdict::instance ? LevelVerdict::instance->shown() : std::nullopt)
        j["verdict"] = *verdict;
    else
        j["verdict"] = nullptr;
    if (auto message = EditorMessage::Shown())
        j["editorMessage"] = *message;
    else
        j["editorMessage"] = nullptr;
    if (auto message = BoardMessage::Shown())
        j["message"] = *message;
    else
        j["message"] = nullptr;
    j["clipboard"] = Engine::Application::ClipboardText();
    // Only the number of levels is written, not the levels themselves.
    j["ownLevels"] = OwnLevels::List().size();
    j["ownLevelsOpen"] = OwnLevelsPage::instance && OwnLevelsPage::instance->IsOpen();
    j["canRedo"] = Director::instance && Director::instance->redoManager &&
                   Director::instance->redoManager->CanRedo();
    // Endless play may be active while the mode is not Game; the seed, difficulty and day below
    // are then null.
    const bool generated = EndlessPlay::Active() && Director::gameMode == GameMode::Game;
    // Outside the game mode no record is looked up at all; in it, a level without a record also
    // gives null.
    if (const LevelRecord* r = Director::gameMode != GameMode::Game
                                   ? nullptr
                                   : LevelRecords::Find(LevelRecords::Played())) {
        ordered_json rj;
        rj["solved"] = r->solved;
        rj["fewestMoves"] = r->fewestMoves;
        rj["attempts"] = r->attempts;
        rj["hintsUsed"] = r->hintsUsed;
        // The time spent is left out: it follows the frames, and this line must not.
        j["record"] = rj;
    } else {
        j["record"] = nullptr;
    }
    j["replaying"] = SolutionReplay::IsRunning();
    // Unlike the fields that turn null, this key is absent when no pack is played, so a reader
    // must test for the key itself.
    if (const LevelPack* pack = PackSession::Pack()) j["pack"] = pack->title;
    j["packsOpen"] = PacksPage::instance && PacksPage::instance->IsOpen();
    // In the game mode this is false whatever the editor's history still holds.
    j["editorCanUndo"] = Director::gameMode != GameMode::Game && EditorHistory::CanUndo();
    j["editorCanRedo"] = Director::gameMode != GameMode::Game && EditorHistory::CanRedo();
    // A generated level: its seed and difficulty (null on a shipped level), and its day.
    j["seed"] = generated ? ordered_json(EndlessPlay::Seed()) : ordered_json(nullptr);
    j["difficulty"] = generated ? ordered_json(EndlessPlay::Difficulty()) : ordered_json(nullptr);
    // The condition groups as (generated and daily), so a day appears only for a generated level
    // that is also a daily one.
    j["daily"] = generated && EndlessPlay::Daily() ? ordered_json(EndlessPlay::Day())
                                                   : ordered_json(nullptr);
    // What the level select shows: the level's number, and over it a generated level's word.
    const auto shown = [](const Engine::Ref<Engine::UIText>& text) {
        // A missing text object and an empty text are both reported as null.
        return text && !text->text.empty() ? ordered_json(text->text) : ordered_json(nullptr);
    };
    // The nested pairs each start with a string, so the library builds an object from them and not
    // an array.
    j["levelSelect"] = {{"number", shown(LevelNumber::text)}, {"word", shown(LevelNumber::word)}};
    // Without an indent dump() writes a single line, which is what a reader taking one state per
    // line needs. It throws if a string is not valid UTF-8.
    return j.dump();
}

}  // namespace Zentrel::App
