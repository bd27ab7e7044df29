/*
 * Registers GlobalAudio with the platform's class registry, under its static class.
 */
#include "audio/AudioClasses.h"

#include "audio/GlobalAudio.h"
#include "platform/core/ClassRegistry.h"

namespace tabbyvale {
void RegisterAudioClasses() {
    tv::ClassRegistry::Register(GlobalAudio::StaticClass());
}
}  // namespace tabbyvale
