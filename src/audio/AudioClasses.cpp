#include "audio/AudioClasses.h"

#include "audio/GlobalAudio.h"
#include "platform/core/ClassRegistry.h"

void RegisterAudioClasses() {
    tv::ClassRegistry::Register(GlobalAudio::StaticClass());
}
