/*
 * Runs the game from code by stepping its frames directly and turning play tokens into the input
 * events a player would cause. The constructor clears what an earlier run left, opens the data
 * folder, builds the scene and lets it come to rest; the destructor and a failed start both close
 * down through EndRun. Input is only queued at first and is handled when a frame is stepped, so
 * the actions queue an event and then step. Keys and gamepads use the caller's pattern of frame
 * lengths, while pointer actions use the fixed kFrame. Waits are measured in game time, except
 * those for worker threads, which are limited by the real clock.
 */
#include "headless/HeadlessGame.h"

#include <chrono>
#include <map>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "game/board/Finder.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/Director.h"
#include "game/flow/PackSession.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputContext.h"
#include "game/input/InputUtils.h"
#include "game/menus/GameButtonReplay.h"
#include "game/menus/UIManager.h"
#include "game/presentation/LevelAnimation.h"
#include "game/router/InputManager.h"
#include "game/rules/Character.h"
#include "game/rules/UndoManager.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/LevelVerdict.h"
#include "game/sandbox/OwnLevelsPackMaker.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/scene/GameScene.h"
#include "game/services/AchievementManager.h"
#include "game/services/HintService.h"
#include "game/services/LevelRecords.h"
#include "game/services/OwnLevels.h"
#include "game/services/PackLibrary.h"
#include "game/services/RecordKeeper.h"
#include "game/services/SaveManager.h"
#include "game/state/BoardMessage.h"
#include "game/state/PlayState.h"
#include "game/state/PlayerOptions.h"
#include "headless/GameStateReport.h"

namespace Zentrel::App {

// An empty pattern becomes a single frame of kFrame, because NextFrame indexes the pattern and
// takes a remainder by its size. The class-wide state is reset by hand since it survives an
// earlier run in the same process.
HeadlessGame::HeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                           std::optional<GameLevel> customLevel, std::optional<int> startLevel,
                           std::vector<float> framePattern, GameMode startMode,
                           std::optional<LevelPack> pack)
    : framePattern_(framePattern.empty() ? std::vector<float>{kFrame} : std::move(framePattern)) {
    Engine::Runtime::Get().Reset();
    Engine::Application::Reset();
    ResetClassState();
    // The menus' and the router's state, which a scene being built starts from.
    UIManager::isMenuMoving.Reset();
    UIManager::currentLayer = nullptr;
    InputContextState::current = InputContext::GameContext;
    InputManager::currentContext = InputContext::GameContext;
    InputManager::currentInputDevice = InputDevice::Touch;
    Engine::EventSystem::Get().Reset();
    // This must come before the pack and the start level are set: OpenDataFolder ends any pack
    // session, and the saved level needs the opened store.
    OpenDataFolder(dataDir);
    // With a pack, startLevel is handed to the pack session, with 0 as the default, and the saved
    // level is left alone. Without one, it is written as the saved current level.
    if (pack)
        PackSession::Begin(std::move(*pack), startLevel.value_or(0));
    else if (startLevel)
        SaveManager::SetCurrentLevel(*startLevel);
    // The router is given a reference to this object, so it has to exist first and outlive the
    // router.
    input_ = std::make_unique<Engine::InputSystem>();
    // A constructor that throws never gets its destructor run, so the catch block has to do the
    // closing itself before it passes the error on.
    try {
        // The router lives on a persistent object, as it does after the splash.
        Engine::GameObject& router = Engine::Runtime::scene().CreateGameObject("InputManager");
        Engine::Runtime::scene().DontDestroyOnLoad(router);
        router.AddComponent<InputManager>(*input_).Init();
        GameScene::Build(Engine::Runtime::scene(), content, customLevel);
        // The switch to the editor comes after the scene is built and before the first frame, in
        // which the director starts the level.
        if (startMode == GameMode::SandboxEdit) GameScene::StartInEditor(customLevel);
        StepFrame();  // the director starts the level
    } catch (...) {
        EndRun();  // no level could start
        throw;
    }
    // The result is not used: construction also ends when the time limit passes with something
    // still moving.
    Settle();
}

// The drawn level is kept while the scene and the data folder are still there, since EndRun takes
// both away.
HeadlessGame::~HeadlessGame() {
    // The end of a run is the end of the game: a level being drawn is kept, as the window does.
    EditedLevel::Keep();
    EndRun();
}

// Clears static state that neither a new scene nor a new data folder would clear. Both the
// constructor and StartLevel rely on it, so a new class-wide value that must not carry over
// belongs here.
void HeadlessGame::ResetClassState() {
    AchievementManager::ClearReported();
    Director::gameMode = GameMode::Game;
    // The editor's class-wide state outlives scenes; a run starts it fresh.
    SandboxManager::SetInteractionMode(InteractionMode::None);
    SandboxManager::isFirstInteract = false;
    SandboxManager::lastPosition = {0, 0};
    SandboxManager::SetReversed(false);
    EditorHistory::Clear();
    OwnLevelsPackMaker::Clear();
    // Reset sets the count to zero at once, and holds left over from the previous level can no
    // longer end anything in the new count.
    LevelAnimation::isLevelLoading.Reset();
    PlayState::solvedCount = 0;
    BoardMessage::Clear();
}

// Claims the folder before anything in it is opened, and opens the store before the services that
// depend on it. The counterpart is CloseDataFolder, together with closing OwnLevels and
// PackLibrary.
void HeadlessGame::OpenDataFolder(const std::filesystem::path& dataDir) {
    SaveManager::ClaimDataFolder(dataDir);
    store_.Open(dataDir);
    SaveManager::Init(store_);
    // The folder is taken from the store's own file path, so the records, bindings, levels and
    // packs sit beside the save file.
    LevelRecords::Open(store_.FilePath().parent_path());
    BindingOverrides::Open(store_.FilePath().parent_path());
    OwnLevels::Open(store_.FilePath().parent_path());
    PackLibrary::Open(store_.FilePath().parent_path());
    PlayerOptions::Load(store_);
    // A session from an earlier start must not carry over, so a caller who wants a pack begins it
    // after this call.
    PackSession::End();
}

// Detaches the services and only then gives up the claim on the folder. OwnLevels and PackLibrary
// are not closed here; both callers do that beforehand.
void HeadlessGame::CloseDataFolder() {
    PackSession::End();
    SaveManager::Detach();
    LevelRecords::Close();
    BindingOverrides::Close();
    PlayerOptions::Detach();
    SaveManager::ReleaseDataFolder();
}

// The order matters: the scene is torn down while the store is still open, and the input system is
// freed only once the router that refers to it is gone. The folder is let go last.
void HeadlessGame::EndRun() {
    OwnLevels::Close();
    PackLibrary::Close();
    Engine::Runtime::Get().Reset();  // the router goes before its input system
    input_.reset();
    CloseDataFolder();
}

// Starts another level in the scene that already exists, without building it again. With no
// director it returns before touching anything. The order is to clear the class state, leave the
// old level, swap the data folder, and then have the director start again.
void HeadlessGame::StartLevel(const GameLevel& level, const std::filesystem::path& dataDir) {
    if (!Director::instance) return;
    // What the last start kept is gone: its data folder (its records, saved level and
    // choices), the achievements it earned, its message; the scene itself stays.
    ResetClassState();
    // The level is left as a game's end leaves it: its time is kept in the old folder.
    if (RecordKeeper::instance) RecordKeeper::instance->LeaveLevel();
    // These two follow LeaveLevel, so the old folder is still fully open when the time is kept.
    OwnLevels::Close();
    PackLibrary::Close();
    CloseDataFolder();
    OpenDataFolder(dataDir);
    // Both the flag and the level have to be in place before Init is called.
    Director::instance->levelChoice.customLevel = true;
    Director::instance->levelChoice.customGameLevel = level;
    Director::instance->Init();
    // The opening cascade is shown at once: it moves nothing on the board.
    Opening::KillSequence(true);
    // One frame passes before settling, so that the restarted level has run at least once when
    // IsSettled is first asked.
    StepFrame();
    Settle();
}

// Goes round the pattern and carries on where the last call stopped: with {0.01, 0.03} the frames
// last 0.01, 0.03, 0.01 and so on, across separate actions too.
float HeadlessGame::NextFrame() {
    const float f = framePattern_[nextFrame_];
    nextFrame_ = (nextFrame_ + 1) % framePattern_.size();
    return f;
}

void HeadlessGame::StepFrame() {
    Engine::Runtime::Get().Step(NextFrame());
}

// The condition is tested before the clock, so one that already holds costs no frame, and one met
// by the very last frame still counts as success. The limit is game time, so a slow machine does
// not shorten it.
bool HeadlessGame::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const float end = Engine::Time::time() + maxSeconds;
    while (!done()) {
        if (Engine::Time::time() >= end) return false;
        StepFrame();
    }
    return true;
}

bool HeadlessGame::IsSettled() {
    return GameStateReport::IsSettled();
}

// Waits in two stages, first for the game to rest and then for the verdict. The result speaks only
// of the first stage; a verdict that is still pending after the minute does not turn it into
// false.
bool HeadlessGame::Settle(float maxSeconds) {
    const bool settled = StepUntil([] { return IsSettled(); }, maxSeconds);
    // The verdict's search runs on a thread of its own, in real time: the frames go on while it
    // searches, as they would in a window. Its own time limit is far below this minute.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The number of frames stepped here depends on how long the search really takes, so it can
    // differ between two runs of the same tokens.
    while (LevelVerdict::instance && LevelVerdict::instance->pending() &&
           std::chrono::steady_clock::now() < giveUp) {
        // The pause gives the worker time to run and keeps this loop from racing through frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrame();
    }
    return settled;
}

void HeadlessGame::StepFor(float seconds) {
    // The small allowance absorbs rounding in the summed frame times. Starting from 0, a wait of
    // 0.1 with frames of 0.02 should take five; if they add up to 0.0999999, the loop still stops
    // there and does not step a sixth. A wait of 0 steps no frame.
    const float end = Engine::Time::time() + seconds - 1e-6f;
    while (Engine::Time::time() < end) StepFrame();
}

// Down and up are handled in separate frames, so the game sees the key held for at least one. The
// hold time is added to that first frame.
void HeadlessGame::Press(Engine::Key key, float holdSeconds) {
    input_->QueueEvent(Engine::InputEvent::KeyDown(key));
    StepFrame();
    if (holdSeconds > 0) StepFor(holdSeconds);
    input_->QueueEvent(Engine::InputEvent::KeyUp(key));
    StepFrame();
}

// Any letter other than U, D and L moves right.
void HeadlessGame::Move(char direction) {
    Press(direction == 'U'   ? Engine::Key::UpArrow
          : direction == 'D' ? Engine::Key::DownArrow
          : direction == 'L' ? Engine::Key::LeftArrow
                             : Engine::Key::RightArrow,
          0);
}

void HeadlessGame::Undo() {
    Press(Engine::Key::Z, 0);
}

// Restarting needs the key held until the replay button has filled, so the time is read from the
// button, plus a margin of 0.05 seconds. If no such button is found, the fill counts as 1 second
// and the key is held for 1.05.
void HeadlessGame::Restart() {
    float fill = 1.0f;
    if (auto* button = Engine::Runtime::scene().FindObjectOfType<GameButtonReplay>())
        fill = button->fillTime;
    Press(Engine::Key::R, fill + 0.05f);
}

void HeadlessGame::Menu() {
    Press(Engine::Key::Escape, 0);
}

void HeadlessGame::Submit() {
    Press(Engine::Key::Enter, 0);
}

void HeadlessGame::Redo() {
    Press(Engine::Key::Y, 0);
}

void HeadlessGame::Hint() {
    Press(Engine::Key::H, 0);
    // The frames go on while the worker searches, as they would in a window; a minute of real
    // time is far beyond any search of a level.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The service is looked up again on each pass, because the frame stepped in between may change
    // it. When the minute is over, the method returns with the hint still pending.
    while (HintService::instance && HintService::instance->pending() &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrame();
    }
}

// Acts on the generic pad, which is plugged in on first use. Buttons are looked up by name; the
// triggers are axes and are handled after the table.
void HeadlessGame::PressPad(const std::string& control) {
    const int kPad = PlugPad(false);
    using B = Engine::GamepadButton;
    static const std::map<std::string, B> buttons{{"buttonSouth", B::South},
                                                  {"buttonEast", B::East},
                                                  {"buttonWest", B::West},
                                                  {"buttonNorth", B::North},
                                                  {"leftShoulder", B::LeftShoulder},
                                                  {"rightShoulder", B::RightShoulder},
                                                  {"leftStickPress", B::LeftStickPress},
                                                  {"rightStickPress", B::RightStickPress},
                                                  {"start", B::Start},
                                                  {"select", B::Select},
                                                  {"dpad/up", B::DpadUp},
                                                  {"dpad/down", B::DpadDown},
                                                  {"dpad/left", B::DpadLeft},
                                                  {"dpad/right", B::DpadRight}};
    if (auto it = buttons.find(control); it != buttons.end()) {
        input_->QueueEvent(Engine::InputEvent::GamepadButtonDown(kPad, it->second));
        StepFrame();
        input_->QueueEvent(Engine::InputEvent::GamepadButtonUp(kPad, it->second));
        StepFrame();
        return;
    }
    // A name that is neither in the table nor "leftTrigger" is taken as the right trigger.
    const auto axis = control == "leftTrigger" ? Engine::GamepadAxis::LeftTrigger
                                               : Engine::GamepadAxis::RightTrigger;
    // The trigger goes to its full value for one frame and back to 0 in the next, which makes it a
    // press and a release.
    input_->QueueEvent(Engine::InputEvent::GamepadAxisMotion(kPad, axis, 1));
    StepFrame();
    input_->QueueEvent(Engine::InputEvent::GamepadAxisMotion(kPad, axis, 0));
    StepFrame();
}

// The button is pressed only after PointAt has confirmed that the pointer reaches it; otherwise no
// mouse button event is sent. A hold time is stepped between press and release.
bool HeadlessGame::Click(const std::string& button, float hold, std::string* warning) {
    if (!PointAt(button, warning)) return false;
    input_->QueueEvent(Engine::InputEvent::MouseButtonDown(Engine::MouseButton::Left));
    Engine::Runtime::Get().Step(kFrame);
    if (hold > 0) StepFor(hold);
    input_->QueueEvent(Engine::InputEvent::MouseButtonUp(Engine::MouseButton::Left));
    Engine::Runtime::Get().Step(kFrame);
    return true;
}

// Translates the token to an object name, checks that the button can be seen, moves the pointer to
// its centre and then asks the event system what lies under it. An unknown token finds no object
// and is refused like a hidden button.
bool HeadlessGame::PointAt(const std::string& button, std::string* warning) {
    const char* objectName = nullptr;
    for (const auto& b : PlayToken::Buttons())
        if (button == b.token) objectName = b.objectName;
    Engine::GameObject* g = objectName ? Engine::Runtime::scene().Find(objectName) : nullptr;
    ComponentButton* target = g ? g->GetComponent<ComponentButton>() : nullptr;
    // The caller may pass no place for the warning; the refusal is then told by the false result
    // alone.
    auto refuse = [&](const std::string& why) {
        if (warning) *warning = "the " + button + " button " + why + "; no click";
        return false;
    };
    if (!target || !g->activeInHierarchy() || !target->IsActiveAndEnabled())
        return refuse("is not shown");
    const Engine::RectTransform* rect = g->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // A button can be active and still be invisible because a group around it has faded to zero,
    // so the group's opacity is tested as well.
    if (!canvas || Engine::CanvasGroup::GroupAlpha(*g) <= 0.0f) return refuse("is not shown");
    // The centre of the rectangle as drawn, in screen pixels from the bottom-left.
    const Engine::Vec2 canvasSize = canvas->size();
    const Engine::RectTransform::Rect r = rect->RectIn(canvasSize);
    // The middle of the rectangle is mapped to canvas units and then scaled to pixels: a centre at
    // (400, 300) on the canvas with a scale factor of 2 lies at (800, 600) on the screen.
    const Engine::Vec2 centre =
        rect->LocalToCanvas(canvasSize).Apply((r.min + r.max) * 0.5f) * canvas->scaleFactor();
    const Engine::Vec2 from = input_->mouse().position();
    input_->QueueEvent(Engine::InputEvent::MouseMove(centre, centre - from));
    // The hovered object is read only after a frame has handled the movement.
    Engine::Runtime::Get().Step(kFrame);
    // Scaled away, or under something else: the pointer does not reach it.
    if (Engine::EventSystem::Get().hovered() != target) return refuse("is not shown");
    return true;
}

// Checks the mode before any input is sent, so a token given in the wrong mode throws and leaves
// the game as it was. False means that a click was refused; the other actions return true without
// judging their effect.
bool HeadlessGame::Apply(const PlayToken& t, std::string* warning) {
    if (t.needs == PlayToken::Needs::Editor && Director::gameMode != GameMode::SandboxEdit)
        throw PlayTokenError("\"" + t.text +
                             "\" needs the editor (start with --mode edit, or give the sandbox "
                             "token first)");
    // This is the wider of the two demands: it accepts the editor and its play-test, while the one
    // above accepts the editor alone.
    if (t.needs == PlayToken::Needs::Sandbox && Director::gameMode == GameMode::Game)
        throw PlayTokenError("\"" + t.text + "\" needs the editor or its play-test");
    switch (t.kind) {
        case PlayToken::Move:
            Move(t.direction);
            break;
        case PlayToken::Undo:
            Undo();
            break;
        case PlayToken::Restart:
            Restart();
            break;
        case PlayToken::Wait:
            StepFor(t.seconds);
            break;
        case PlayToken::Menu:
            Menu();
            break;
        case PlayToken::Submit:
            Submit();
            break;
        case PlayToken::Click:
            // For a click, the token's seconds are the time the button is held.
            return Click(t.button, t.seconds, warning);
        case PlayToken::Sandbox:
            return ToggleEditor(warning);
        case PlayToken::Pick:
            Pick(t.name);
            break;
        case PlayToken::Cell:
            PointAtCell(t.x, t.y);
            break;
        case PlayToken::Brush:
            MouseButton(false, true);
            break;
        case PlayToken::Eraser:
            MouseButton(true, true);
            break;
        case PlayToken::Release:
            ReleaseTools();
            break;
        case PlayToken::PlayPause:
            PlayPause();
            break;
        case PlayToken::Clean:
            Clean(t.seconds);
            break;
        case PlayToken::Minus:
            Press(Engine::Key::K, 0);
            break;
        case PlayToken::Plus:
            Press(Engine::Key::L, 0);
            break;
        case PlayToken::Redo:
            Redo();
            break;
        case PlayToken::Hint:
            Hint();
            break;
        case PlayToken::Key:
            // A name that is no known key presses nothing, and the token still counts as applied.
            if (auto key = Engine::KeyFromName(t.name)) Press(*key, 0);
            break;
        case PlayToken::Pad:
            PressPad(t.name);
            break;
        case PlayToken::Device:
            UseDevice(t.name);
            break;
        case PlayToken::Paste:
            // The text takes the way a player's would: it is put on the clipboard first, and then
            // the paste button is clicked.
            Engine::Application::SetClipboardText(t.name);
            return Click("pastecode", 0, warning);
    }
    return true;
}

// Chooses an entry by calling its handlers directly, without moving the pointer. Inactive entries
// are searched too, and the first match ends the search.
void HeadlessGame::Pick(const std::string& typeName) {
    for (auto* entry : Engine::Runtime::scene().FindObjectsOfType<SandboxButtonEntity>(true)) {
        // The mode changer is recognised by its flag; every other entry is compared by its type
        // name.
        const bool match =
            typeName == "ModeChanger" ? entry->modeChanger : entry->typeName == typeName;
        if (!match) continue;
        entry->OnEnter();
        entry->OnSelect();
        // As a step of the selection onto the other page does, the panel slides there.
        for (auto* layer : Engine::Runtime::scene().FindObjectsOfType<LayerSandbox>())
            layer->ShowPageOf(*entry);
        break;
    }
    // A frame passes even if nothing matched.
    Engine::Runtime::Get().Step(kFrame);
}

// Only queues the movement, so the caller has to step a frame before the new position counts.
void HeadlessGame::MoveMouseTo(Engine::Vec2 screen) {
    Engine::Vec2 delta = screen - input_->mouse().position();
    if (delta == Engine::Vec2{0, 0}) delta = {0.5f, 0};  // still a movement the router notices
    input_->QueueEvent(Engine::InputEvent::MouseMove(screen, delta));
}

void HeadlessGame::PointAtCell(int x, int y) {
    // Converts cell indices to the world position of the cell's centre: cell (0, 0) lies at (-7.5,
    // -3.5) and cell (8, 4) at (0.5, 0.5).
    const Engine::Vec2 centre{x - 7.5f, y - 3.5f};
    // The camera may still be zooming to the editor's size: point again until the pointer and
    // the frame rest on the cell, and at least one physics step has passed.
    const float until = Engine::Time::time() + 3.0f;
    int frames = 0;
    for (;;) {
        // The screen point is worked out again on each pass, since the same cell moves across the
        // screen while the camera zooms.
        if (const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene()))
            MoveMouseTo(camera->WorldToScreenPoint(centre));
        Engine::Runtime::Get().Step(kFrame);
        ++frames;
        SelectionFrame* frame = SelectionFrame::inScene.Get();
        const bool pointerThere =
            GridSystem::GetXY(InputUtils::GetMouseWorldPosition()) == Engine::GridXY{x, y};
        // Where there is no selection frame, only the pointer has to arrive. Otherwise the frame
        // must have finished its tween and stand in the same cell.
        const bool frameThere =
            !frame || (!Engine::TransformTweens::IsTweening(frame->transform()) &&
                       GridSystem::GetXY(Engine::Vec2{frame->transform().position().x,
                                                      frame->transform().position().y}) ==
                           Engine::GridXY{x, y});
        // At least two frames pass even if the pointer is there at once. After 3 seconds of game
        // time the loop gives up without reporting it.
        if ((pointerThere && frameThere && frames >= 2) || Engine::Time::time() > until) break;
    }
}

// Remembers what is held, so asking for the state a button already has sends no event and steps no
// frame. A button stays down between calls, which lets a tool be held while PointAtCell moves from
// cell to cell.
void HeadlessGame::MouseButton(bool right, bool down) {
    bool& held = right ? rightHeld_ : leftHeld_;
    if (held == down) return;
    held = down;
    const Engine::MouseButton button =
        right ? Engine::MouseButton::Right : Engine::MouseButton::Left;
    input_->QueueEvent(down ? Engine::InputEvent::MouseButtonDown(button)
                            : Engine::InputEvent::MouseButtonUp(button));
    Engine::Runtime::Get().Step(kFrame);
    Engine::Runtime::Get().Step(kFrame);  // the physics step acts on the cell pointed at
}

// Either button may already be up; MouseButton then does nothing for it.
void HeadlessGame::ReleaseTools() {
    MouseButton(false, false);
    MouseButton(true, false);
}

void HeadlessGame::PlayPause() {
    Press(Engine::Key::Tab, 0);
}

// Uses the same key as Restart, but the caller decides how long it is held.
void HeadlessGame::Clean(float holdSeconds) {
    Press(Engine::Key::R, holdSeconds);
}

bool HeadlessGame::ToggleEditor(std::string* warning) {
    // The toggle sits in the main menu's top row: open the menu first when it is closed.
    if (InputManager::currentContext != InputContext::UIContext) {
        // The menu has to come to rest before the click, because PointAt aims at where the button
        // stands at that moment.
        Menu();
        Settle();
    }
    return Click("sandbox", 0, warning);
}

// Each of the two pads is added once and stays plugged in, under the fixed id 1 or 2. The frame
// stepped after adding it lets the game take notice before the first button event arrives.
int HeadlessGame::PlugPad(bool playStation) {
    const int id = playStation ? 2 : 1;
    bool& plugged = playStation ? playStationPadPlugged_ : genericPadPlugged_;
    if (!plugged) {
        input_->QueueEvent(Engine::InputEvent::GamepadAdded(
            id, playStation
                    ? Engine::GamepadInfo{"DualSense Wireless Controller", 0x054C, 0x0CE6, true}
                    : Engine::GamepadInfo{"Generic USB Gamepad", 0x0079, 0x0006, false}));
        StepFrame();
        plugged = true;
    }
    return id;
}

// Sends a small input from the wanted device so that the router switches to it. Any kind other
// than keyboard, mouse and touch means a pad, and only "playstation" picks the second one.
void HeadlessGame::UseDevice(const std::string& kind) {
    using Engine::InputEvent;
    if (kind == "keyboard") {
        Press(Engine::Key::LeftShift, 0);
    } else if (kind == "mouse") {
        // A shift of one pixel is enough to count as a movement.
        MoveMouseTo(input_->mouse().position() + Engine::Vec2{1, 0});
        StepFrame();
    } else if (kind == "touch") {
        // The touch lands at the middle of the screen's width, 4 pixels from the edge, and is
        // lifted in the next frame.
        const Engine::Vec2 bottom{Engine::Camera::screenSize.x * 0.5f, 4};
        input_->QueueEvent(InputEvent::TouchDown(0, bottom));
        StepFrame();
        input_->QueueEvent(InputEvent::TouchUp(0, bottom));
        StepFrame();
    } else {
        // No action listens to the Select button: the pad is noticed and nothing else happens.
        const int id = PlugPad(kind == "playstation");
        input_->QueueEvent(InputEvent::GamepadButtonDown(id, Engine::GamepadButton::Select));
        StepFrame();
        input_->QueueEvent(InputEvent::GamepadButtonUp(id, Engine::GamepadButton::Select));
        StepFrame();
    }
}

int HeadlessGame::solvedCount() const {
    return PlayState::solvedCount;
}

// Without a director or an undo manager there is nothing to undo, so the depth is 0.
int HeadlessGame::UndoDepth() const {
    if (!Director::instance || !Director::instance->undoManager) return 0;
    return static_cast<int>(Director::instance->undoManager->undoableMoves.size());
}

bool HeadlessGame::AnyCharacterDead() const {
    // Empty entries in the list are passed over and do not count as dead.
    for (auto& c : Finder::allCharacters)
        if (c && !c->IsAlive()) return true;
    return false;
}

std::string HeadlessGame::StateKey() const {
    return GameStateReport::Key();
}

// The caller says whether the game had settled, normally from the result of its own wait, since
// this call does not test it.
std::string HeadlessGame::StateJson(bool settled) {
    return GameStateReport::Json(settled);
}

}  // namespace Zentrel::App
