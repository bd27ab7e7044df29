/*
 * Builds the cat's skeleton once and answers lookups by name. The constructor adds bones parent
 * first, with offsets relative to the parent, and the order of those calls fixes the indices that
 * solved poses share. Rotation helpers set the sign conventions used by both the rig and the pose
 * solver.
 */
#include "cat/CatRig.h"

#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace catgen {

// The sign is flipped so that a positive pitch lifts +z, the cat's forward, upwards.
glm::quat Pitch(float degrees) {
    return glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0));
}
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::quat Roll(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}
// Applied to a vector from right to left: roll first, then pitch, then yaw.
glm::quat Rot(float pitch, float yaw, float roll) {
    return Yaw(yaw) * Pitch(pitch) * Roll(roll);
}

// Built on the first call and constant afterwards, so references to its bones stay valid.
const CatRig& CatRig::Get() {
    static const CatRig rig;
    return rig;
}

// Returns the new bone's index. The parent must already be added, so a parent's index is always
// lower than its child's; an empty parent makes a root with -1. Names are not checked for
// duplicates, and Index finds the first.
int CatRig::Add(std::string name, std::string_view parent, glm::vec3 position, glm::quat rotation,
                bool animated) {
    RigBone bone;
    bone.name = std::move(name);
    bone.parent = parent.empty() ? -1 : Index(parent);
    if (!parent.empty() && bone.parent < 0)
        throw std::logic_error("no bone " + std::string(parent));
    bone.position = position;
    bone.rotation = rotation;
    bone.animated = animated;
    bones_.push_back(std::move(bone));
    return static_cast<int>(bones_.size()) - 1;
}

CatRig::CatRig() {
    using namespace dims;
    // The half turn: the template's +z points out of the cat's back.
    Add("CatRoot", "", {0, 0, 0}, Yaw(180.0f));
    // With no bend, four steps of 0.05 bring the ribcage from z = -0.10 to 0.10, at height 0.222.
    // The hips and shoulders then stand straight above the rear and front platforms.
    Add("CatPelvis", "CatRoot", {0, 0.21f, -0.10f});
    Add("CatSpine1", "CatPelvis", {0, 0.008f, 0.05f});
    Add("CatSpine2", "CatSpine1", {0, 0.006f, 0.05f});
    Add("CatSpine3", "CatSpine2", {0, 0.002f, 0.05f});
    Add("CatRibcage", "CatSpine3", {0, -0.004f, 0.05f});
    Add("CatNeck1", "CatRibcage", {0, 0.04f, 0.045f});
    Add("CatNeck2", "CatNeck1", {0, 0.045f, 0.03f});
    Add("CatScull", "CatNeck2", {0, 0.04f, 0.025f});
    Add("CatJaw", "CatScull", {0, -0.028f, 0.022f});
    Add("CatLEar", "CatScull", {-0.034f, 0.045f, -0.004f});
    Add("CatREar", "CatScull", {0.034f, 0.045f, -0.004f});
    // Lids hang from the top of each eye and close by growing downwards over it.
    Add("CatLEyeLid", "CatScull", {-0.026f, 0.012f + kEyeRadius, 0.046f});
    // x and z match the eye's, so the lid stays centred over it.
    Add("CatREyeLid", "CatScull", {0.026f, 0.012f + kEyeRadius, 0.046f});
    // Eyes look along their own -y: the game turns them towards a point, then -90 about x.
    Add("CatLEye", "CatScull", {-0.026f, 0.012f, 0.046f}, Pitch(90.0f), false);
    // Pitch(90) turns the eye's -y to the cat's +z and its +z to up.
    Add("CatREye", "CatScull", {0.026f, 0.012f, 0.046f}, Pitch(90.0f), false);

    Add("CatFrontLUpperArm", "CatRibcage", {-0.036f, -0.03f, 0.0f});
    // Limb offsets use the same lengths that Solve passes to the IK; if they differed, paws would
    // miss their targets.
    Add("CatFrontLForearm", "CatFrontLUpperArm", {0, -kUpperArm, 0});
    Add("CatFrontLPaw", "CatFrontLForearm", {0, -kForearm, 0});
    Add("CatFrontRUpperArm", "CatRibcage", {0.036f, -0.03f, 0.0f});
    Add("CatFrontRForearm", "CatFrontRUpperArm", {0, -kUpperArm, 0});
    Add("CatFrontRPaw", "CatFrontRForearm", {0, -kForearm, 0});
    Add("CatRearLThigh", "CatPelvis", {-0.04f, -0.02f, 0.0f});
    Add("CatRearLShin", "CatRearLThigh", {0, -kThigh, 0});
    Add("CatRearLFoot", "CatRearLShin", {0, -kShin, 0});
    Add("CatRearLPaw", "CatRearLFoot", {0, -kFoot, 0});
    Add("CatRearRThigh", "CatPelvis", {0.04f, -0.02f, 0.0f});
    Add("CatRearRShin", "CatRearRThigh", {0, -kThigh, 0});
    Add("CatRearRFoot", "CatRearRShin", {0, -kShin, 0});
    Add("CatRearRPaw", "CatRearRFoot", {0, -kFoot, 0});

    std::string parent = "CatPelvis";
    // A chain in which each joint is the parent of the next, running back along -z. Solve builds
    // the same names from the same count.
    for (int i = 1; i <= kTailBones; ++i) {
        const std::string name = "CatTail" + std::to_string(i);
        Add(name, parent, i == 1 ? glm::vec3(0, 0.012f, -0.05f) : glm::vec3(0, 0, -kTailSegment));
        parent = name;
    }

    // Where the paws stand; the shoes hang from these.
    Add("CatFrontLLegPlatform", "CatRoot", {-0.036f, 0, 0.10f});
    // Parented to CatRoot and not to the legs, so Solve can write their positions in the frame it
    // solves in.
    Add("CatFrontRLegPlatform", "CatRoot", {0.036f, 0, 0.10f});
    Add("CatRearLLegPlatform", "CatRoot", {-0.04f, 0, -0.10f});
    Add("CatRearRLegPlatform", "CatRoot", {0.04f, 0, -0.10f});
}

// Linear search by exact name; -1 when there is none. Add relies on that to detect a missing
// parent.
int CatRig::Index(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

// For names that must exist: throws where Index would return -1.
const RigBone& CatRig::bone(std::string_view name) const {
    const int i = Index(name);
    if (i < 0) throw std::logic_error("no bone " + std::string(name));
    return bones_[static_cast<size_t>(i)];
}

// Prepends names while climbing to the root, giving for example "CatRoot/CatPelvis/CatSpine1". A
// negative index gives an empty path.
std::string CatRig::Path(int index) const {
    std::string path;
    for (int i = index; i >= 0; i = bones_[static_cast<size_t>(i)].parent)
        path = path.empty() ? bones_[static_cast<size_t>(i)].name
                            : bones_[static_cast<size_t>(i)].name + "/" + path;
    return path;
}

}  // namespace catgen
