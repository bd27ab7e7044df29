#pragma once

namespace tv {
class GameObject;
class Transform;
}  // namespace tv

namespace tabbyvale {
// Pose resets on transforms. A null transform or object raises std::invalid_argument.
class TransformExtensions {
public:
    // Local position zero, local rotation identity and, with aScale, local scale one.
    static void Reset(tv::Transform* t, bool aScale = true);
    // Takes anObject's world position and rotation and, with aScale, its local scale.
    static void ResetTo(tv::Transform* t, const tv::GameObject* anObject, bool aScale = true);
    // Parents t to aParent (keeping the world pose), then resets it to the parent's origin.
    static void ResetToParent(tv::Transform* t, const tv::GameObject* aParent, bool aScale = true);
    static void UnParent(tv::Transform* t);
    // World position zero, local rotation identity; the scale is left alone.
    static void ResetExcludeScale(tv::Transform* t);
};
}  // namespace tabbyvale
