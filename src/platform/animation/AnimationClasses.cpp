/*
 * Hands the class objects of Animation, AnimationClip and BoneMeshRenderer to ClassRegistry in one
 * call; a class added to this group needs its own line.
 */
#include "platform/animation/AnimationClasses.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/BoneMeshRenderer.h"
#include "platform/core/ClassRegistry.h"

namespace tv {

void RegisterAnimationClasses() {
    ClassRegistry::Register(Animation::StaticClass());
    ClassRegistry::Register(AnimationClip::StaticClass());
    ClassRegistry::Register(BoneMeshRenderer::StaticClass());
}

}  // namespace tv
