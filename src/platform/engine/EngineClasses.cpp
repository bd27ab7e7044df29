/*
 * Calls the registration functions of the eight engine libraries one after another, core first and
 * adverts last, so that a program needs a single call. A new library's function has to be added to
 * this list.
 */
#include "platform/engine/EngineClasses.h"

#include "platform/ads/AdsClasses.h"
#include "platform/animation/AnimationClasses.h"
#include "platform/audio/AudioEngineClasses.h"
#include "platform/core/CoreClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/resources/ResourcesClasses.h"
#include "platform/ui/UiClasses.h"

namespace tv {

void RegisterEngineClasses() {
    RegisterCoreClasses();
    RegisterResourcesClasses();
    RegisterPhysicsClasses();
    RegisterRenderClasses();
    RegisterAudioEngineClasses();
    RegisterAnimationClasses();
    RegisterUiClasses();
    RegisterAdsClasses();
}

}  // namespace tv
