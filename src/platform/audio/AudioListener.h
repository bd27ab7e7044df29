#pragma once
// Where the scene is heard from. The listener follows the main camera's object when there is
// one (the camera moves between rooms, the listener component may sit elsewhere), else the
// object of the first active listener. The global volume scales everything that plays.

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tv {

class AudioListener : public Behaviour {
    TV_CLASS(AudioListener, Behaviour)

public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1

    // The pose sounds are placed against, as of the last audio update.
    static Vector3 position();
    static Quaternion rotation();
    // Works out the pose for this frame and applies the global volume (the audio system calls it).
    static void UpdatePose();
};

}  // namespace tv
