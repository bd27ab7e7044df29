#include "cat/CookieScript.h"

#include <algorithm>

#include "cat/CatScript.h"
#include "framework/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CookieScript) {
    c.Field("cookieChild", &CookieScript::cookieChild);
}

namespace {

const tv::GameObject* Neck() {
    return tv::GameObject::Find(CookieScript::NECK_PATH);
}

}  // namespace

void CookieScript::Start() {
    if (const tv::GameObject* const tNeck = Neck()) {
        targetLocation = tNeck->transform()->position();
        totalDistance = tv::Distance(targetLocation, transform()->position());
    }
}

void CookieScript::Update() {
    const tv::GameObject* const tNeck = Neck();
    if (!tv::GameObject::Find(CatScript::OBJECT_NAME) || !tNeck || tv::Time::timeScale() == 0.0f) {
        Destroy(gameObject());
        return;
    }

    targetLocation = tNeck->transform()->position();
    const bool tAtNeck = tv::Distance(transform()->position(), targetLocation) < ARRIVAL_DISTANCE;
    targetLocation.y =
        GameData::currentRoom == Room::DressingRoom ? MOUTH_HEIGHT_DRESSING_ROOM : MOUTH_HEIGHT;
    // The mouth's height may lie more than the arrival distance from the neck bone; without this
    // second test such a treat would hover at the mouth for ever.
    const float tRemaining = tv::Distance(transform()->position(), targetLocation);
    if (tAtNeck || tRemaining < ARRIVAL_DISTANCE) {
        // Gone at the end of the frame; this frame's step still shows.
        Destroy(gameObject());
    }

    transform()->LookAt(targetLocation);
    const float tStep = std::min(totalDistance / FLIGHT_FRAMES, tRemaining);
    transform()->SetPosition(transform()->position() + transform()->forward() * tStep);

    const tv::Vector3 tPosition = transform()->position();
    if (tv::GameObject* const tChild = cookieChild.get(); tChild && tPosition != targetLocation) {
        const float tDistance = tv::Distance(tPosition, targetLocation);
        const float tLift =
            tDistance < totalDistance * 0.5f ? tDistance : totalDistance - tDistance;
        tv::Vector3 tChildPosition = tChild->transform()->position();
        tChildPosition.y = tPosition.y + tLift / 3.0f;
        tChild->transform()->SetPosition(tChildPosition);
    }
}
}  // namespace tabbyvale
