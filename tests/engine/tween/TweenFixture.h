#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/Tweens.h"

namespace Engine {

// Every tween test starts and ends with an empty manager and drives it with chosen frame times.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Get().Clear(); }
    void TearDown() override { TweenManager::Get().Clear(); }

    // One frame of `dt` seconds, game time and real time alike.
    static void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) TweenManager::Get().Update(dt, dt);
    }

    // A tween of a plain float, linear unless the test says otherwise.
    static std::shared_ptr<Tweener<float>> TweenOf(float& value, float end, float duration) {
        auto t = Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; },
                                   end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};

}  // namespace Engine
