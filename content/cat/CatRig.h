#pragma once
// The cat's skeleton: every transform of the cat template below its root object, with its rest
// pose. Clips and the template are both generated from this one table so that they agree.
//
// Inside "CatRoot" the cat faces +z with +y up and +x to its right (CatRoot carries the half
// turn that makes the template's own forward axis point away from where the cat faces).

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace catgen {

struct RigBone {
    std::string name;
    int parent = -1;  // -1: a child of the template's root object
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool animated = true;  // clips carry a track for it
};

// Sizes the pose solver and the model share (metres).
namespace dims {
inline constexpr float kUpperArm = 0.09f;
inline constexpr float kForearm = 0.095f;
inline constexpr float kThigh = 0.085f;
inline constexpr float kShin = 0.085f;
inline constexpr float kFoot = 0.065f;
inline constexpr float kPawRadius = 0.018f;  // paw centre height when standing
inline constexpr float kTailSegment = 0.05f;
inline constexpr int kTailBones = 6;
inline constexpr float kEyeRadius = 0.0205f;  // big round eyes
}  // namespace dims

class CatRig {
public:
    static const CatRig& Get();

    const std::vector<RigBone>& bones() const { return bones_; }
    int Index(std::string_view name) const;  // -1 when unknown
    const RigBone& bone(std::string_view name) const;
    // Path below the template's root object: "CatRoot/CatPelvis/...".
    std::string Path(int index) const;

private:
    CatRig();
    int Add(std::string name, std::string_view parent, glm::vec3 position,
            glm::quat rotation = {1, 0, 0, 0}, bool animated = true);

    std::vector<RigBone> bones_;
};

// Rotation helpers in the cat's facing frame, degrees: pitch > 0 lifts the nose (+z towards
// +y), yaw > 0 turns right (+z towards +x), roll > 0 drops the right side (+y towards -x).
glm::quat Pitch(float degrees);
glm::quat Yaw(float degrees);
glm::quat Roll(float degrees);
glm::quat Rot(float pitch, float yaw, float roll = 0.0f);  // roll, then pitch, then yaw

}  // namespace catgen
