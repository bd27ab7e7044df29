#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
// The thrown treat: it flies straight at the cat's mouth in about 25 frames while its visible
// model rises in an arc above the path, and vanishes on arrival, when the cat is gone or when
// the game is paused.
class CookieScript : public tv::Behaviour {
    TV_CLASS(CookieScript, tv::Behaviour)

public:
    void Start() override;
    void Update() override;

    static constexpr const char* NECK_PATH =
        "Cat_Prefab/CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/CatNeck2";
    // The flight's length in frames.
    static constexpr float FLIGHT_FRAMES = 25.0f;
    // Closer than this to the mouth counts as eaten.
    static constexpr float ARRIVAL_DISTANCE = 0.2f;
    // The mouth's height while the cat eats the treat.
    static constexpr float MOUTH_HEIGHT = 0.45f;
    static constexpr float MOUTH_HEIGHT_DRESSING_ROOM = 0.65f;

    tv::Vector3 targetLocation{0.0f};
    float totalDistance = 0.0f;
    tv::Ref<tv::GameObject> cookieChild;
};
}  // namespace tabbyvale
