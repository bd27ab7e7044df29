/*
 * Registers the class objects of the clip, the listener and the source with the class registry, in
 * that order, in one call.
 */
#include "platform/audio/AudioEngineClasses.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassRegistry.h"

namespace tv {

void RegisterAudioEngineClasses() {
    ClassRegistry::Register(AudioClip::StaticClass());
    ClassRegistry::Register(AudioListener::StaticClass());
    ClassRegistry::Register(AudioSource::StaticClass());
}

}  // namespace tv
