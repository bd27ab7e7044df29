#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"

namespace tabbyvale {
// Hides its object a while after it first appears.
class AutoHide : public tv::Behaviour {
    TV_CLASS(AutoHide, tv::Behaviour)

public:
    static constexpr float DEFAULT_TIME = 2.0f;

    float time = 0.0f;  // seconds of game time; 0 means DEFAULT_TIME

    void Start() override;

private:
    tv::Coroutine HideLater();
};
}  // namespace tabbyvale
