/*
 * Moves, pulses and tints the editor's cell cursor through tweens. The idle pulse keeps itself
 * going: when one half ends, FrameIdle is called again for the other size. The mode setters and
 * the reset share a single colour sequence, and each of them kills the old one before building its
 * own. Both ways of moving work only while editing and only towards a position for which
 * GridSystem has cell data.
 */
#include "game/sandbox/SelectionFrame.h"

#include "engine/core/Runtime.h"
#include "engine/core/TransformTweens.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Mouse.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/GridSystem.h"
#include "game/input/InputUtils.h"
#include "game/presentation/LevelAnimation.h"
#include "game/state/PlayState.h"
#include "game/utils/VectorUtils.h"

using Engine::Vec2;
using Halvek::Utils::VectorUtils;

namespace Zentrel {

namespace {

// A tween inside a sequence takes its curve before it is added.
Engine::TweenPtr Eased(Engine::TweenPtr tween, Engine::Ease ease) {
    tween->SetEase(ease);
    return tween;
}

}  // namespace

// Raises the flag first, so a later Start leaves the running pulse alone. Only Start checks the
// flag; a second direct call would set off a second chain of pulses.
void SelectionFrame::Init() {
    idleStarted_ = true;
    FrameIdle(largeSize);
}

void SelectionFrame::Start() {
    if (!idleStarted_) Init();
}

// The pulse and the colour change are the two sequences kept in members, so they can be stopped
// here. Either may be null if it was never started.
void SelectionFrame::OnDestroy() {
    if (idleAnimation) idleAnimation->Kill();
    if (modeAnimation) modeAnimation->Kill();
}

// Animates towards size and remembers the other size for the next half. With the defaults, Init
// asks for 1.05, the next call gets 0.95, then 1.05 again, so a full pulse takes twice 0.8 s. The
// exact float comparison works because the callers pass the members themselves.
void SelectionFrame::FrameIdle(float size) {
    const float next = size == smallSize ? largeSize : smallSize;
    auto sequence = Engine::Tweens::Sequence();
    if (spriteRenderer)
        sequence->Join(
            Eased(Engine::SpriteTweens::Size(*spriteRenderer, {size, size}, idleAnimationTime),
                  Engine::Ease::InOutQuad));
    if (modeSpriteRenderer) {
        // The icon is scaled through its transform and stays 0.09 below the frame's size: 0.96
        // when the frame goes to 1.05, 0.86 when it goes to 0.95.
        const float s = size - 0.09f;
        sequence->Join(Eased(Engine::TransformTweens::Scale(modeSpriteRenderer->transform(),
                                                            {s, s, s}, idleAnimationTime),
                             Engine::Ease::InOutQuad));
    }
    // An empty timeline would end at once and start the next pulse in the same frame.
    if (!spriteRenderer && !modeSpriteRenderer) sequence->AppendInterval(idleAnimationTime);
    // The callback can run after the component is gone; the Ref then reads as empty and the chain
    // ends.
    Engine::Ref<SelectionFrame> self(this);
    sequence->OnComplete([self, next] {
        if (self) self->FrameIdle(next);
    });
    // Replaced on every half pulse, so that OnDestroy kills the one now running.
    idleAnimation = sequence;
}

void SelectionFrame::MoveSelectionWithButton(Vec2 direction) {
    if (PlayState::mode != GameMode::SandboxEdit || LevelAnimation::isLevelLoading) return;
    const Vec2 target = VectorUtils::RoundToNearestHalf(
        Vec2{transform().position().x, transform().position().y} + direction);
    // Steps are not queued, and the frame never leaves the board.
    if (Engine::TransformTweens::IsTweening(transform()) || !GridSystem::GetCellData(target))
        return;
    Engine::TransformTweens::Move(transform(), {target.x, target.y, 0}, movementAnimationTime)
        ->SetEase(Engine::Ease::Linear);
    // The pointer goes with the frame, so that drawing acts where the player looks.
    Engine::InputSystem* input = InputUtils::inputSystem();
    // The target is converted, not the transform's position, which is still at the old cell while
    // the slide runs. Without an input system or a camera the frame moves alone.
    const Engine::Camera* camera = Engine::Renderer::MainCamera(Engine::Runtime::scene());
    if (input && camera) input->mouse().WarpCursorPosition(camera->WorldToScreenPoint(target));
}

// Unlike a button step, this does not wait for a running slide, so the frame can change course
// when the pointer enters another cell.
void SelectionFrame::MoveSelectionWithMouse(Vec2 position) {
    if (PlayState::mode != GameMode::SandboxEdit) return;
    const Vec2 target = VectorUtils::RoundToNearestHalf(position);
    // The current position is rounded as well, so a frame in mid-slide counts as standing in the
    // cell it is nearest to.
    const Vec2 here =
        VectorUtils::RoundToNearestHalf(Vec2{transform().position().x, transform().position().y});
    if (here == target || !GridSystem::GetCellData(target)) return;
    Engine::Ref<SelectionFrame> self(this);
    Engine::TransformTweens::Move(transform(), {target.x, target.y, 0}, movementAnimationTime)
        ->SetEase(Engine::Ease::Linear)
        .OnComplete([self, target] {
            if (self) self->transform().SetPosition({target.x, target.y, 0});
        });
}

// The mode and the icon's sprite change at once; only the colours take modeChangeDuration. The old
// sequence must be killed first: left running, it would drive the same colours, and a reset's
// would later put the default sprite over the new icon.
void SelectionFrame::SetMode(Mode mode, Engine::Rgba color, const std::string& sprite) {
    mode_ = mode;
    if (modeAnimation) modeAnimation->Kill();
    modeAnimation = Engine::Tweens::Sequence();
    if (modeSpriteRenderer) modeSpriteRenderer->sprite = sprite;
    // The frame's alpha is the device's to say (hidden under touch): only its colour changes.
    if (spriteRenderer)
        modeAnimation->Join(Eased(
            Engine::SpriteTweens::Color(*spriteRenderer, color.WithAlpha(spriteRenderer->color.a),
                                        modeChangeDuration),
            Engine::Ease::OutCubic));
    // The icon takes the colour with its own alpha, which brings it back after a reset has faded
    // it out.
    if (modeSpriteRenderer)
        modeAnimation->Join(
            Eased(Engine::SpriteTweens::Color(*modeSpriteRenderer, color, modeChangeDuration),
                  Engine::Ease::OutCubic));
}

void SelectionFrame::SetSelectionToAdd() {
    SetMode(Mode::Add, addColor, addSprite);
}
void SelectionFrame::SetSelectionToRemove() {
    SetMode(Mode::Remove, removeColor, removeSprite);
}
void SelectionFrame::SetSelectionToRotate() {
    SetMode(Mode::Rotate, rotateColor, rotateSprite);
}

// The mode reads None at once, while the old icon stays until its fade is over; only then is its
// sprite exchanged, so the change is not seen.
void SelectionFrame::ResetSelectionMode() {
    mode_ = Mode::None;
    if (modeAnimation) modeAnimation->Kill();
    modeAnimation = Engine::Tweens::Sequence();
    if (spriteRenderer)
        modeAnimation->Join(
            Eased(Engine::SpriteTweens::Color(*spriteRenderer,
                                              defaultColor.WithAlpha(spriteRenderer->color.a),
                                              modeChangeDuration),
                  Engine::Ease::OutCubic));
    if (modeSpriteRenderer) {
        modeAnimation->Join(Eased(
            Engine::SpriteTweens::Color(*modeSpriteRenderer, defaultColor, modeChangeDuration),
            Engine::Ease::OutCubic));
        // Added last, so the icon ends invisible whatever the default colour's alpha.
        modeAnimation->Join(
            Eased(Engine::SpriteTweens::Fade(*modeSpriteRenderer, 0.0f, modeChangeDuration),
                  Engine::Ease::OutCubic));
        // The callback holds the icon and a copy of the sprite name instead of this component, so
        // it needs nothing from the component when it runs.
        Engine::Ref<Engine::SpriteRenderer> icon = modeSpriteRenderer;
        std::string sprite = defaultSprite;
        modeAnimation->OnComplete([icon, sprite] {
            if (icon) icon->sprite = sprite;
        });
    }
}

// Scales the whole transform, while the idle pulse changes the frame sprite's size, so the two do
// not drive the same value.
void SelectionFrame::AnimateSelectionFrame(Vec2 size, Engine::Ease ease, float delay) {
    Engine::TransformTweens::Scale(transform(), {size.x, size.y, 0}, 0.2f)
        ->SetEase(ease)
        .SetDelay(delay);
}

}  // namespace Zentrel
