/*
 * Runs the real game without a window, by queueing input events, stepping the engine frame by
 * frame and reading the outcome from the scene and the game's class-wide state. The constructor
 * resets that shared state, opens the stores and builds the scene; the destructor takes it down
 * again, so the object owns the process's one running game. Actions such as Move or Click end
 * after a few frames while things may still be in motion, so a caller runs Settle before it trusts
 * StateKey or StateJson. Apply maps a parsed play token to the matching action.
 */
#include "app/HeadlessGame.h"

#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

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
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/board/Finder.h"
#include "game/board/GridEntity.h"
#include "game/board/GridSystem.h"
#include "game/board/LevelEditorFactory.h"
#include "game/board/LevelGameBuilder.h"
#include "game/flow/Director.h"
#include "game/flow/EndlessPlay.h"
#include "game/flow/GameScene.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PackSession.h"
#include "game/flow/PlayerOptions.h"
#include "game/flow/SaveManager.h"
#include "game/input/BindingOverrides.h"
#include "game/input/InputContext.h"
#include "game/input/InputDeviceInterface.h"
#include "game/input/InputManager.h"
#include "game/input/InputUtils.h"
#include "game/menus/ButtonLabel.h"
#include "game/menus/LayerMenu.h"
#include "game/menus/MenuButtonClose.h"
#include "game/menus/PacksPage.h"
#include "game/menus/UIManager.h"
#include "game/presentation/BoardMessage.h"
#include "game/presentation/GameButtonReplay.h"
#include "game/presentation/HeartContainer.h"
#include "game/presentation/LevelAnimation.h"
#include "game/rules/Character.h"
#include "game/rules/MovementManager.h"
#include "game/rules/RedoManager.h"
#include "game/rules/UndoManager.h"
#include "game/sandbox/EditedLevel.h"
#include "game/sandbox/EditorHistory.h"
#include "game/sandbox/EditorMessage.h"
#include "game/sandbox/LayerSandbox.h"
#include "game/sandbox/LevelVerdict.h"
#include "game/sandbox/OwnLevelsPackMaker.h"
#include "game/sandbox/OwnLevelsPage.h"
#include "game/sandbox/SandboxButtonEntity.h"
#include "game/sandbox/SandboxManager.h"
#include "game/sandbox/SelectionFrame.h"
#include "game/services/AchievementManager.h"
#include "game/services/HintService.h"
#include "game/services/LevelRecords.h"
#include "game/services/OwnLevels.h"
#include "game/services/PackLibrary.h"
#include "game/services/SolutionReplay.h"

namespace Zentrel::App {

namespace {

// Rounds to three decimals so that float noise left by a tween does not make equal positions look
// different: 1.49996 becomes 1.5, and -0.0004 becomes plain 0.
double Round3(float v) {
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // never "-0.0"
}

// Compares the exact dynamic type, so a class derived from a listed one does not match its
// parent's name and falls through to "GridEntity".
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

// One enabled sprite with some opacity is enough. A piece that has faded out completely counts as
// hidden even while its object is still active.
bool Visible(const Entity& e) {
    if (!e.gameObject().activeInHierarchy()) return false;
    for (auto& r : e.spriteRenderers)
        if (r && r->IsActiveAndEnabled() && r->color.a > 0.001f) return true;
    return false;
}

}  // namespace

// An empty frame pattern is replaced by a single kFrame, so NextFrame can index the pattern
// without a test.
HeadlessGame::HeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                           std::optional<GameLevel> customLevel, std::optional<int> startLevel,
                           std::vector<float> framePattern, GameMode startMode,
                           std::optional<LevelPack> pack)
    : framePattern_(framePattern.empty() ? std::vector<float>{kFrame} : std::move(framePattern)) {
    // The runtime and the statics set below belong to the process, not to this object. Without the
    // resets a second game would start with the mode, menus and counters of the one before, and
    // for the same reason two of these objects cannot run side by side.
    Engine::Runtime::Get().Reset();
    Engine::Application::Reset();
    AchievementManager::ClearReported();
    Director::gameMode = GameMode::Game;
    // The editor's class-wide state outlives scenes; a run starts it fresh.
    SandboxManager::SetInteractionMode(InteractionMode::None);
    SandboxManager::isFirstInteract = false;
    SandboxManager::lastPosition = {0, 0};
    SandboxManager::SetReversed(false);
    EditorHistory::Clear();
    OwnLevelsPackMaker::Clear();
    UIManager::isMenuMoving = false;
    UIManager::currentLayer = nullptr;
    InputContextState::current = InputContext::GameContext;
    LevelAnimation::isLevelLoading = false;
    LevelManager::solvedCount = 0;
    InputManager::currentContext = InputContext::GameContext;
    InputManager::currentInputDevice = InputDevice::Touch;
    Engine::EventSystem::Get().Reset();
    BoardMessage::Clear();
    // The folder is claimed before anything opens in it, and both the failure path below and the
    // destructor give it back as their last cleanup step.
    SaveManager::ClaimDataFolder(dataDir);
    store_.Open(dataDir);
    SaveManager::Init(store_);
    // The records, bindings, own levels and packs share the folder of the save file, so one data
    // folder holds everything a run keeps.
    LevelRecords::Open(store_.FilePath().parent_path());
    BindingOverrides::Open(store_.FilePath().parent_path());
    OwnLevels::Open(store_.FilePath().parent_path());
    PackLibrary::Open(store_.FilePath().parent_path());
    PlayerOptions::Load(store_);
    PackSession::End();
    // With a pack, startLevel is an index into that pack and defaults to 0. Without one it
    // replaces the saved current level, and with neither the saved level stands.
    if (pack)
        PackSession::Begin(std::move(*pack), startLevel.value_or(0));
    else if (startLevel)
        SaveManager::SetCurrentLevel(*startLevel);
    // Created before the scene because the router component is handed a reference to it.
    input_ = std::make_unique<Engine::InputSystem>();
    try {
        // The router lives on a persistent object, as it does after the splash.
        Engine::GameObject& router = Engine::Runtime::scene().CreateGameObject("InputManager");
        Engine::Runtime::scene().DontDestroyOnLoad(router);
        router.AddComponent<InputManager>(*input_).Init();
        GameScene::Build(Engine::Runtime::scene(), content, customLevel);
        if (startMode == GameMode::SandboxEdit) GameScene::StartInEditor(customLevel);
        StepFrame();  // the director starts the level
    } catch (...) {
        // No level could start: leave nothing behind that refers to this object.
        Engine::Runtime::Get().Reset();
        // The destructor does not run for an object whose constructor threw, so the teardown is
        // repeated here. The runtime is reset first because the router in its scene still refers
        // to this input system. A store added to the constructor has to be closed in both places.
        input_.reset();
        PackSession::End();
        SaveManager::Detach();
        LevelRecords::Close();
        BindingOverrides::Close();
        OwnLevels::Close();
        PackLibrary::Close();
        PlayerOptions::Detach();
        SaveManager::ReleaseDataFolder();
        throw;
    }
    // The game handed to the caller has already come to rest, unless the time limit ran out first;
    // the answer is dropped here, so IsSettled is the way to find out.
    Settle();
}

// Keep comes first, while the scene and the stores it may need are still there.
HeadlessGame::~HeadlessGame() {
    // The end of a run is the end of the game: a level being drawn is kept, as the window does.
    EditedLevel::Keep();
    OwnLevels::Close();
    PackLibrary::Close();
    Engine::Runtime::Get().Reset();  // the router goes before its input system
    input_.reset();
    PackSession::End();
    SaveManager::Detach();
    LevelRecords::Close();
    BindingOverrides::Close();
    PlayerOptions::Detach();
    SaveManager::ReleaseDataFolder();
}

// Puts another level into the game that is already running, without rebuilding the scene or the
// stores. It does nothing when the scene has no builder or there is no director.
void HeadlessGame::StartLevel(const GameLevel& level) {
    LevelGameBuilder* builder = Engine::Runtime::scene().FindObjectOfType<LevelGameBuilder>();
    if (!builder || !Director::instance) return;
    // The builder has to hold the new level before Init below starts the director again.
    builder->customLevel = true;
    builder->customGameLevel = level;
    Director::gameMode = GameMode::Game;
    // Without this, a solve of the level before would still count, and StateJson would report the
    // new level as solved.
    LevelManager::solvedCount = 0;
    // A load cut short would leave this flag set, and IsSettled answers false for as long as it
    // is.
    LevelAnimation::isLevelLoading = false;
    Director::instance->Init();
    // The opening cascade is shown at once: it moves nothing on the board.
    Opening::KillSequence(true);
    StepFrame();
    Settle();
}

// Answers whether the game has come to rest, by asking each source of motion or pending work in
// turn. Something new that animates the board or delays input needs a test here, or Settle returns
// too early and the state is read halfway through a change.
bool HeadlessGame::IsSettled() {
    if (LevelAnimation::isLevelLoading || LevelManager::IsProgressing()) return false;
    if (UIManager::isMenuMoving) return false;  // the editor ignores its tools meanwhile, too
    // The close button has been clicked and the game is about to end.
    for (auto* close : Engine::Runtime::scene().FindObjectsOfType<MenuButtonClose>())
        if (close->hasQuitted && !Engine::Application::quitRequested()) return false;
    // The frame glides from cell to cell, and a tool used during the glide could act on a cell
    // other than the one asked for.
    if (SelectionFrame* frame = Finder::selectionFrame.Get())
        if (Engine::TransformTweens::IsTweening(frame->transform())) return false;
    // The editor's panel may still grow, or slide to a page, after the main menu has settled.
    if (const LayerSandbox* editor =
            UIManager::instance ? UIManager::instance->sandboxLayer.Get() : nullptr)
        for (const Engine::RectTransform* rect :
             {editor->entitySelectArea.Get(), editor->entityPanel.Get()})
            if (rect && Engine::TweenManager::Get().IsTweening(rect)) return false;
    // A redo puts the board back over several frames, so its state in between is not one a turn
    // ends in.
    if (Director::instance && Director::instance->redoManager &&
        Director::instance->redoManager->IsRestoring())
        return false;
    // This makes Settle wait for a running hint search as well, though only up to its limit of
    // game time; Hint has its own wait in real time.
    if (HintService::instance && HintService::instance->pending()) return false;
    for (auto& c : Finder::allCharacters)
        if (c && c->moving) return false;
    // Pieces can still be sliding or turning after both characters have stopped, so their
    // transforms are tested separately.
    for (auto& e : Finder::allEntities)
        if (e && Engine::TweenManager::Get().IsTweening(&e->transform())) return false;
    return true;
}

// Cycles through the pattern: {0.1, 0.02} gives 0.1, 0.02, 0.1 and so on. The position carries
// over between actions, so the same inputs in the same order meet the same frame lengths.
float HeadlessGame::NextFrame() {
    const float f = framePattern_[nextFrame_];
    nextFrame_ = (nextFrame_ + 1) % framePattern_.size();
    return f;
}

// Takes its length from the pattern. The pointer actions call Step with kFrame directly instead
// and leave the position in the pattern where it was.
void HeadlessGame::StepFrame() {
    Engine::Runtime::Get().Step(NextFrame());
}

// The condition is tested before the clock, so one that already holds costs no frame, and one met
// by the very last frame still counts as success. The limit is in engine time, not real time.
bool HeadlessGame::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const float end = Engine::Time::time() + maxSeconds;
    while (!done()) {
        if (Engine::Time::time() >= end) return false;
        StepFrame();
    }
    return true;
}

// The answer tells only whether the game came to rest within maxSeconds. Waiting for the verdict
// afterwards does not change it, even when that wait gives up.
bool HeadlessGame::Settle(float maxSeconds) {
    const bool settled = StepUntil([] { return IsSettled(); }, maxSeconds);
    // The verdict's search runs on a thread of its own, in real time: the frames go on while it
    // searches, as they would in a window. Its own time limit is far below this minute.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (LevelVerdict::instance && LevelVerdict::instance->pending() &&
           std::chrono::steady_clock::now() < giveUp) {
        // The short sleep leaves the processor to the search; without it this loop would run
        // through a great many frames of game time while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrame();
    }
    return settled;
}

void HeadlessGame::StepFor(float seconds) {
    // The small slack absorbs rounding: when frames meant to fill 1 second add up to 0.9999999,
    // the loop stops there rather than running one more. Frames are not cut to fit, so 0.25
    // seconds in frames of 0.1 runs three of them.
    const float end = Engine::Time::time() + seconds - 1e-6f;
    while (Engine::Time::time() < end) StepFrame();
}

// Key down and key up are given separate frames so that the game sees the key held in between. A
// hold of 0 therefore takes exactly two frames, and a longer hold is added between them.
void HeadlessGame::Press(Engine::Key key, float holdSeconds) {
    input_->QueueEvent(Engine::InputEvent::KeyDown(key));
    StepFrame();
    if (holdSeconds > 0) StepFor(holdSeconds);
    input_->QueueEvent(Engine::InputEvent::KeyUp(key));
    StepFrame();
}

// Any letter other than U, D or L moves right. The turn is still being played out when this
// returns, so callers that read the board settle first, as the search's Walker does.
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

// Restarting needs the key held until the replay button has filled. The extra 0.05 seconds carries
// the hold past that point: a fill time of 0.8 is held for 0.85. Without a button in the scene, 1
// second is assumed.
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

// Unlike the other key actions, this one waits for the result, so the hint can be read from
// StateJson straight afterwards. If the wait gives up, the search stays pending and IsSettled
// keeps answering false.
void HeadlessGame::Hint() {
    Press(Engine::Key::H, 0);
    // The frames go on while the worker searches, as they would in a window; a minute of real
    // time is far beyond any search of a level.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (HintService::instance && HintService::instance->pending() &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrame();
    }
}

// Plugs in the generic pad on first use, then presses and lets go of one control with a frame
// after each event.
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
    // A name not found among the buttons ends up here, and anything but "leftTrigger" is taken as
    // the right trigger.
    const auto axis = control == "leftTrigger" ? Engine::GamepadAxis::LeftTrigger
                                               : Engine::GamepadAxis::RightTrigger;
    input_->QueueEvent(Engine::InputEvent::GamepadAxisMotion(kPad, axis, 1));
    StepFrame();
    // Returning the axis to 0 is the trigger's release; left at 1 it would stay pulled for the
    // actions that follow.
    input_->QueueEvent(Engine::InputEvent::GamepadAxisMotion(kPad, axis, 0));
    StepFrame();
}

// Nothing is pressed unless the pointer has really reached the button, so a refused click leaves
// the game as it was apart from the pointer and the frames spent getting there. The frame between
// down and up comes before any hold time.
bool HeadlessGame::Click(const std::string& button, float hold, std::string* warning) {
    if (!PointAt(button, warning)) return false;
    input_->QueueEvent(Engine::InputEvent::MouseButtonDown(Engine::MouseButton::Left));
    Engine::Runtime::Get().Step(kFrame);
    if (hold > 0) StepFor(hold);
    input_->QueueEvent(Engine::InputEvent::MouseButtonUp(Engine::MouseButton::Left));
    Engine::Runtime::Get().Step(kFrame);
    return true;
}

// Finds the button behind a token, moves the mouse to its centre and lets the game's own event
// system confirm the hit. Every refusal goes through the same helper, which fills in the warning
// when the caller wants one and answers false.
bool HeadlessGame::PointAt(const std::string& button, std::string* warning) {
    const char* objectName = nullptr;
    for (const auto& b : PlayToken::Buttons())
        if (button == b.token) objectName = b.objectName;
    // An unknown token leaves the name null, so it is refused below as a button that is not shown.
    Engine::GameObject* g = objectName ? Engine::Runtime::scene().Find(objectName) : nullptr;
    ComponentButton* target = g ? g->GetComponent<ComponentButton>() : nullptr;
    auto refuse = [&](const std::string& why) {
        if (warning) *warning = "the " + button + " button " + why + "; no click";
        return false;
    };
    // The order matters: a target exists only if the object g does, so g is not touched when the
    // lookup failed.
    if (!target || !g->activeInHierarchy() || !target->IsActiveAndEnabled())
        return refuse("is not shown");
    const Engine::RectTransform* rect = g->GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // A button inside a fully transparent group is still active, so its opacity has to be asked
    // for separately.
    if (!canvas || Engine::CanvasGroup::GroupAlpha(*g) <= 0.0f) return refuse("is not shown");
    // The centre of the rectangle as drawn, in screen pixels from the bottom-left.
    const Engine::Vec2 canvasSize = canvas->size();
    const Engine::RectTransform::Rect r = rect->RectIn(canvasSize);
    // The middle of the rectangle is taken to canvas units and then to pixels: a centre at (400,
    // 300) on a canvas scaled by 1.5 is pointed at as (600, 450).
    const Engine::Vec2 centre =
        rect->LocalToCanvas(canvasSize).Apply((r.min + r.max) * 0.5f) * canvas->scaleFactor();
    const Engine::Vec2 from = input_->mouse().position();
    input_->QueueEvent(Engine::InputEvent::MouseMove(centre, centre - from));
    // The event system learns of the new pointer position in this step, so the test of the hovered
    // object has to come after it.
    Engine::Runtime::Get().Step(kFrame);
    // Scaled away, or under something else: the pointer does not reach it.
    if (Engine::EventSystem::Get().hovered() != target) return refuse("is not shown");
    return true;
}

// Throws when the token does not fit the present mode. It answers false only for the tokens that
// end in a click which was refused; the others answer true whatever the game made of them.
// Settling is left to the caller.
bool HeadlessGame::Apply(const PlayToken& t, std::string* warning) {
    if (t.needs == PlayToken::Needs::Editor && Director::gameMode != GameMode::SandboxEdit)
        throw PlayTokenError("\"" + t.text +
                             "\" needs the editor (start with --mode edit, or give the sandbox "
                             "token first)");
    // This need is met both by the editor and by its play-test, while the one above is met by the
    // editor alone.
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
            // Brush and eraser keep their mouse button down after this returns, so the Cell tokens
            // that follow paint or erase along the way until a Release token.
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
            // Uses the same key as Restart, but the length of the hold comes from the token.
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
            // A name that stands for no key is passed over without a warning, and the token still
            // counts as applied.
            if (auto key = Engine::KeyFromName(t.name)) Press(*key, 0);
            break;
        case PlayToken::Pad:
            PressPad(t.name);
            break;
        case PlayToken::Device:
            UseDevice(t.name);
            break;
        case PlayToken::Paste:
            // The text has to be on the clipboard before the click, and it stays there afterwards,
            // where StateJson reports it.
            Engine::Application::SetClipboardText(t.name);
            return Click("pastecode", 0, warning);
    }
    return true;
}

// Chooses an entry of the editor's panel by calling its handlers directly, so the pointer does not
// move. Only the first match is used; with no match, one frame passes and nothing else happens.
void HeadlessGame::Pick(const std::string& typeName) {
    for (auto* entry : Engine::Runtime::scene().FindObjectsOfType<SandboxButtonEntity>(true)) {
        // The mode changer is recognised by its flag, because it is not picked through a type name
        // as the pieces are.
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
    Engine::Runtime::Get().Step(kFrame);
}

void HeadlessGame::MoveMouseTo(Engine::Vec2 screen) {
    Engine::Vec2 delta = screen - input_->mouse().position();
    if (delta == Engine::Vec2{0, 0}) delta = {0.5f, 0};  // still a movement the router notices
    // The event carries the target position itself, so the half pixel in the delta does not push
    // the pointer off its mark.
    input_->QueueEvent(Engine::InputEvent::MouseMove(screen, delta));
}

void HeadlessGame::PointAtCell(int x, int y) {
    // Cell (0, 0) has its centre at (-7.5, -3.5). Columns 7 and 8 lie at -0.5 and 0.5, so the
    // world's x = 0 runs between them.
    const Engine::Vec2 centre{x - 7.5f, y - 3.5f};
    // The camera may still be zooming to the editor's size: point again until the pointer and
    // the frame rest on the cell, and at least one physics step has passed.
    const float until = Engine::Time::time() + 3.0f;
    int frames = 0;
    for (;;) {
        // The screen point is worked out again on each pass, because a camera that is still
        // zooming shows the cell somewhere else every frame.
        if (const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene()))
            MoveMouseTo(camera->WorldToScreenPoint(centre));
        Engine::Runtime::Get().Step(kFrame);
        ++frames;
        SelectionFrame* frame = Finder::selectionFrame.Get();
        const bool pointerThere =
            GridSystem::GetXY(InputUtils::GetMouseWorldPosition()) == Engine::GridXY{x, y};
        // Without a selection frame there is nothing to wait for. Otherwise it must have stopped
        // moving as well as be on the cell, since it may only be passing over it.
        const bool frameThere =
            !frame || (!Engine::TransformTweens::IsTweening(frame->transform()) &&
                       GridSystem::GetXY(Engine::Vec2{frame->transform().position().x,
                                                      frame->transform().position().y}) ==
                           Engine::GridXY{x, y});
        // After 3 seconds of game time the loop ends without an error, so a cell that cannot be
        // reached does not hang the run.
        if ((pointerThere && frameThere && frames >= 2) || Engine::Time::time() > until) break;
    }
}

// The held flags make repeated calls harmless: a second Brush sends no second press, and releasing
// a button that is not down costs no frame.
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

void HeadlessGame::ReleaseTools() {
    MouseButton(false, false);
    MouseButton(true, false);
}

void HeadlessGame::PlayPause() {
    Press(Engine::Key::Tab, 0);
}

void HeadlessGame::Clean(float holdSeconds) {
    Press(Engine::Key::R, holdSeconds);
}

// Click refuses a hidden button, so the menu must be open and at rest before the toggle is
// pressed; hence the Settle after Menu. The answer is that of the click.
bool HeadlessGame::ToggleEditor(std::string* warning) {
    // The toggle sits in the main menu's top row: open the menu first when it is closed.
    if (InputManager::currentContext != InputContext::UIContext) {
        Menu();
        Settle();
    }
    return Click("sandbox", 0, warning);
}

// Announces a pad the first time it is asked for and keeps it connected for the rest of the run.
// The frame after the event lets the game take in the new device before its first button arrives.
// The two kinds have separate ids, so both can be connected at once.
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

// Makes the game notice a kind of device through an input of that kind with as little effect as
// possible. Any name other than the three tested and "playstation" means the generic pad.
void HeadlessGame::UseDevice(const std::string& kind) {
    using Engine::InputEvent;
    if (kind == "keyboard") {
        Press(Engine::Key::LeftShift, 0);
    } else if (kind == "mouse") {
        MoveMouseTo(input_->mouse().position() + Engine::Vec2{1, 0});
        StepFrame();
    } else if (kind == "touch") {
        // The touch lands in the middle of the bottom edge, 4 pixels up, and is lifted again a
        // frame later.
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
    return LevelManager::solvedCount;
}

// Without a director or an undo manager the depth is 0. GameSearch compares the depth before and
// after a move to tell whether the game took it as a turn.
int HeadlessGame::UndoDepth() const {
    if (!Director::instance || !Director::instance->undoManager) return 0;
    return static_cast<int>(Director::instance->undoManager->undoableMoves.size());
}

bool HeadlessGame::AnyCharacterDead() const {
    for (auto& c : Finder::allCharacters)
        if (c && !c->IsAlive()) return true;
    return false;
}

// Describes the board as text, so that two states are the same exactly when their strings are.
// GameSearch merges states by this key, so a property that affects the rules must be part of it,
// or different positions would be taken for one. Pieces appear in the order the scene lists them.
// Take the key from a settled game, since positions in mid-motion would go into it.
std::string HeadlessGame::StateKey() const {
    std::ostringstream key;
    MovementManager* mover =
        Director::instance ? Director::instance->movementManager.Get() : nullptr;
    key << (mover ? mover->move : 0) << '|' << LevelManager::collectedDiamonds;
    for (Character* c : {mover ? mover->leftCharacter.Get() : nullptr,
                         mover ? mover->rightCharacter.Get() : nullptr}) {
        if (!c) continue;
        const Engine::Vec2 p = c->Position2D();
        key << '|' << Round3(p.x) << ',' << Round3(p.y) << ',' << c->IsAlive();
    }
    for (GridEntity* e : Engine::Runtime::scene().FindObjectsOfType<GridEntity>(true)) {
        const Engine::Vec2 p = e->Position2D();
        const int rotation = static_cast<int>(std::lround(e->transform().eulerAngles().z));
        // The double remainder brings any angle into 0 to 359: -90 becomes 270, and 359.9996,
        // rounded to 360 above, becomes 0. The cell and visibility flags set a collected or hidden
        // piece apart from one still in play at the same spot.
        key << '|' << Round3(p.x) << ',' << Round3(p.y) << ',' << ((rotation % 360) + 360) % 360
            << ',' << (GridSystem::GetCellData(*e) != nullptr) << ',' << Visible(*e);
    }
    return key.str();
}

// Writes a fuller picture than StateKey, for reading rather than for merging states. The ordered
// JSON type keeps keys in the order they are set here, so moving a line changes the output. The
// settled flag is the caller's word and is not checked.
std::string HeadlessGame::StateJson(bool settled) {
    using nlohmann::ordered_json;
    ordered_json j;
    j["level"] = LevelManager::levelIndex;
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
    for (Character* c : {mover ? mover->leftCharacter.Get() : nullptr,
                         mover ? mover->rightCharacter.Get() : nullptr}) {
        if (!c) continue;
        Engine::Vec2 p = c->Position2D();
        ordered_json cj;
        // The side follows the present position, not which character it is: x = -0.5 gives -1,
        // while 0 and above give 1.
        cj["side"] = p.x < 0 ? -1 : 1;
        cj["x"] = Round3(p.x);
        cj["y"] = Round3(p.y);
        cj["alive"] = c->IsAlive();
        cj["moving"] = c->moving;
        characters.push_back(cj);
    }
    if (characters.empty()) {
        // In the editor the move driver has no characters: the scene's stand in for them.
        for (Character* c : Engine::Runtime::scene().FindObjectsOfType<Character>()) {
            Engine::Vec2 p = c->Position2D();
            ordered_json cj;
            cj["side"] = p.x < 0 ? -1 : 1;
            cj["x"] = Round3(p.x);
            cj["y"] = Round3(p.y);
            cj["alive"] = c->IsAlive();
            cj["moving"] = c->moving;
            characters.push_back(cj);
        }
    }
    j["characters"] = characters;
    ordered_json pieces = ordered_json::array();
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
    j["menuMoving"] = UIManager::isMenuMoving;
    ordered_json settings;
    settings["musicStatus"] = SaveManager::GetMusicStatus();
    settings["soundStatus"] = SaveManager::GetSoundStatus();
    settings["gameGridIndex"] = SaveManager::GetGridLines();
    settings["fullScreen"] = Engine::Application::fullScreen();
    j["settings"] = settings;
    j["achievements"] = AchievementManager::reported();
    j["quit"] = Engine::Application::quitRequested();
    // The options arrive as JSON text and are parsed so that they nest as an object instead of a
    // quoted string. They must be in place before the bindings are added inside them.
    j["options"] = nlohmann::ordered_json::parse(PlayerOptions::ToJson());
    j["options"]["bindings"] = nlohmann::ordered_json::parse(BindingOverrides::ToJson());
    if (ComponentButton* selected = LayerMenu::selectedButton.Get()) {
        const std::string& objectName = selected->gameObject().name;
        const char* token = PlayToken::TokenNameOf(objectName);
        // A button with a play token is reported by that token, the name a click would use; others
        // appear under their scene object's name.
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
    // Each mode keeps this flag somewhere else: the move driver in the game, the sandbox manager
    // in the editor, and the level being edited during a play-test.
    j["reversed"] = Director::gameMode == GameMode::Game
                        ? (mover && mover->reversed)
                        : (Director::gameMode == GameMode::SandboxEdit
                               ? SandboxManager::reversed()
                               : Director::instance && Director::instance->editingGameLevel &&
                                     Director::instance->editingGameLevel->reversed);
    // This counts the active hearts of the display, whereas movesLeft above comes from the move
    // driver.
    j["budget"] = HeartContainer::instance ? HeartContainer::instance->GetActiveMoveCount() : 0;
    if (SandboxButtonEntity* picked = LayerSandbox::SelectedEntity())
        j["picked"] = picked->typeName;
    else
        j["picked"] = nullptr;
    const SelectionFrame* frame = Finder::selectionFrame.Get();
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
            // Prompts that exist but are not on screen are left out, so an empty list means that
            // none is showing.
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
    j["ownLevels"] = OwnLevels::List().size();
    j["ownLevelsOpen"] = OwnLevelsPage::instance && OwnLevelsPage::instance->IsOpen();
    j["canRedo"] = Director::instance && Director::instance->redoManager &&
                   Director::instance->redoManager->CanRedo();
    // The mode is tested too, so the editor and its play-test report no seed, difficulty or day
    // even while endless play is active.
    const bool generated = EndlessPlay::Active() && Director::gameMode == GameMode::Game;
    // Outside the normal game the lookup is skipped, so the record is null there just as it is for
    // a level without one.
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
    // Unlike the fields that turn null, this key is missing altogether when no pack is being
    // played.
    if (const LevelPack* pack = PackSession::Pack()) j["pack"] = pack->title;
    j["packsOpen"] = PacksPage::instance && PacksPage::instance->IsOpen();
    // In the normal game both editor flags are false, whatever the history still holds.
    j["editorCanUndo"] = Director::gameMode != GameMode::Game && EditorHistory::CanUndo();
    j["editorCanRedo"] = Director::gameMode != GameMode::Game && EditorHistory::CanRedo();
    // A generated level: its seed and difficulty (null on a shipped level), and its day.
    j["seed"] = generated ? ordered_json(EndlessPlay::Seed()) : ordered_json(nullptr);
    j["difficulty"] = generated ? ordered_json(EndlessPlay::Difficulty()) : ordered_json(nullptr);
    j["daily"] = generated && EndlessPlay::Daily() ? ordered_json(EndlessPlay::Day())
                                                   : ordered_json(nullptr);
    return j.dump();
}

}  // namespace Zentrel::App
