/*
 * Sets up a single standing clip, whose wait is the clip's length plus 0.1 seconds.
 */
#include "cat/MediKitScript.h"

#include "cat/ClipNames.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(MediKitScript) {}

void MediKitScript::Start() {
    actionNameForVariables = "MediKit";
    CreateSteps(1);
    SetStep(0, tv::kVectorZero, tv::kVectorZero, ClipNames::StandMeowScared1, 0.1f);
}
}  // namespace tabbyvale
