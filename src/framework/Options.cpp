/*
 * Turns the detail setting and the kind of device into engine state. SetVisuals first picks the
 * engine's quality level, then walks over the registered cameras and switches their optional
 * effect components. ToggleFullScreen works apart from that, on the screen alone.
 */
#include "framework/Options.h"

#include <stdexcept>

#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace tabbyvale {
namespace {

// The cast gives null for a missing component as well as for one that is not a Behaviour, so
// callers can pass the result of GetComponent unchecked.
void SetEnabled(tv::Component* aComponent, bool anEnabled) {
    if (auto* const tBehaviour = dynamic_cast<tv::Behaviour*>(aComponent)) {
        tBehaviour->SetEnabled(anEnabled);
    }
}

}  // namespace

std::string Options::QualityLevelName() {
    return Data::highDetails ? "Fantastic" : "Fastest";
}

void Options::ApplyQualityLevel() {
    const int tIndex = tv::QualitySettings::IndexOf(QualityLevelName());
    // A negative index means the engine has no level of that name. Throwing here leaves the
    // current level and, in SetVisuals, the cameras untouched.
    if (tIndex < 0) throw std::runtime_error("Unknown quality setting!");
    tv::QualitySettings::SetQualityLevel(tIndex, true);
}

void Options::SetVisuals() {
    ApplyQualityLevel();
    for (tv::Camera* const tCamera : tv::Camera::Registry()) {
        const tv::GameObject* const tObject = tCamera->gameObject();
        tv::Component* const tPostProcessing = tObject->GetComponent(POST_PROCESSING_CLASS);
        tv::Component* const tBloom = tObject->GetComponent(MOBILE_BLOOM_CLASS);
        // Mobile devices never get post-processing, and bloom only with high details. Elsewhere
        // bloom is off and post-processing stays on at both detail levels; the detail setting goes
        // out with the signal instead.
        if (GameData::isMobile) {
            SetEnabled(tPostProcessing, false);
            SetEnabled(tBloom, Data::highDetails);
        } else {
            SetEnabled(tBloom, false);
            SetEnabled(tPostProcessing, true);
            // Emitted only for a camera that has the component, after it was enabled, so receivers
            // can count on finding it.
            if (tPostProcessing) {
                GameEvents::postProcessingProfile.Emit(tCamera->gameObject(), Data::highDetails);
            }
        }
    }
}

void Options::ToggleFullScreen() {
    if (tv::Screen::fullScreen()) {
        tv::Screen::SetFullScreen(false);
        return;
    }
    tv::Screen::SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, true);
    tv::Screen::SetFullScreen(true);
}
}  // namespace tabbyvale
