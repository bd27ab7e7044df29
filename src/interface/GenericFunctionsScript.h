#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"

namespace tv {
class GameObject;
class Transform;
}  // namespace tv

namespace tabbyvale {
// Shared functions of the screens: the screen fade, child searches, configuration lists as
// vectors and colours, easing curves, number and time texts, the medal pop-up and a wait the
// player can skip.
class GenericFunctionsScript {
public:
    static constexpr float COLORINTTOFLOAT = 0.003921568859368563f;

    // Shows a screen fade by preset name (an unknown name makes one that vanishes at once).
    static void Fade(const std::string& fadePreset);

    // The first descendant with that name, depth first from the last child; null if none.
    static tv::GameObject* FindChild(tv::GameObject* aGameObject, const std::string& aName);
    // Follows a path of direct-child names; the object itself for an empty path.
    static tv::GameObject* FindChildAbsolute(tv::GameObject* aGameObject,
                                             const std::vector<std::string>& aNameList);
    static tv::GameObject* FindChildAbsolute(tv::GameObject* aGameObject,
                                             const std::vector<std::string>& aNameList, int aIndex);
    // The transform itself or its first descendant with that name, in pre-order.
    static tv::Transform* Search(tv::Transform* target, const std::string& name);
    // The scene's active objects on a layer, newest first; nothing instead of an empty list.
    static std::optional<std::vector<tv::GameObject*>> FindGameObjectsWithLayer(int aLayer);

    static tv::Vector3 VectorFromList(const DicList& aList);
    static tv::Vector2 Vector2FromList(const DicList& aList);
    // Floats 0-1, or ints 0-255; alpha 1 unless a fourth entry gives it.
    static tv::Color ColorFromList(const DicList& aList);
    static DicList CopyList(const DicList& aList);

    static float StandardSCurve(float x);
    static float StandardSCurveInverseY(float x);
    static float StandardParabole(float x);
    static float StandardParaboleInverseY(float x);

    // "m:ss.hh"; "9:59" from ten minutes on.
    static std::string ConvertTimeToStringMSS(float aTime);
    // 1234567 and "," give "1,234,567".
    static std::string AddSeparatorInInt(int tInt, const std::string& aSeperator);

    // Pops up the medal with that number under "Anchor" (or "Menu").
    static void Medal(int aMedalNumber);
    // Waits that many seconds of game time, or until the space key is released.
    static tv::Coroutine WaitForSecondsSkippable(float aDelaySeconds);
};
}  // namespace tabbyvale
