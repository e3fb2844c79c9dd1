#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Zentrel {

// The editor's cell cursor: a frame over one cell with a small icon of the last action. Drawing
// and erasing act on the cell under it. It follows the pointer, steps with held directions and
// pulses gently while idle.
class SelectionFrame : public Engine::Component {
public:
    // What the last editing action was; the icon and colour show it.
    enum class Mode { None, Add, Rotate, Remove };

    // The scene's frame as the last start of a board found it (none outside a game scene).
    static inline Engine::Ref<SelectionFrame> inScene;

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> modeSpriteRenderer;
    Engine::Rgba defaultColor{1, 1, 1, 1};
    std::string defaultSprite;
    Engine::Rgba addColor{0, 1, 0, 1};
    std::string addSprite;
    Engine::Rgba removeColor{1, 0, 0, 1};
    std::string removeSprite;
    Engine::Rgba rotateColor{1, 1, 0, 1};
    std::string rotateSprite;
    float modeChangeDuration = 0.2f;
    Engine::SequencePtr modeAnimation;
    float idleAnimationTime = 0.8f;
    float smallSize = 0.95f;
    float largeSize = 1.05f;
    Engine::SequencePtr idleAnimation;
    float movementAnimationTime = 0.08f;

    Mode mode() const { return mode_; }

    // Starts the idle pulse; the first scene start does it when nobody has yet.
    void Init();
    void Start() override;
    void OnDestroy() override;

    void MoveSelectionWithButton(Engine::Vec2 direction);
    void MoveSelectionWithMouse(Engine::Vec2 position);
    void SetSelectionToAdd();
    void SetSelectionToRemove();
    void SetSelectionToRotate();
    void ResetSelectionMode();
    void AnimateSelectionFrame(Engine::Vec2 size, Engine::Ease ease, float delay);

private:
    void FrameIdle(float size);
    void SetMode(Mode mode, Engine::Rgba color, const std::string& sprite);

    Mode mode_ = Mode::None;
    bool idleStarted_ = false;
};

}  // namespace Zentrel
