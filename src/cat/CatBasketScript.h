#pragma once

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// The cat basket: the cat jumps in, sleeps until its energy is full or the player clicks the
// floor, stretches, jumps out and walks away. Changes no needs itself; sleeping is paid by the
// needs tick while the cat is marked asleep.
class CatBasketScript : public Interactiveobject {
    TV_CLASS(CatBasketScript, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;

    static constexpr float STRETCH_SECONDS = 2.0f;

private:
    void pWaking();
    void pSparkle();
};
}  // namespace tabbyvale
