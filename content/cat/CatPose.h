#pragma once
// A cat pose in the few numbers an animator thinks in (body offsets and bends, paw positions),
// and the solver that turns it into every bone's local transform. Legs are solved by two-bone
// IK from the shoulders and hips to the paws, so paws stay where the pose puts them.

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/BonePose.h"

namespace catgen {

enum Leg { kFrontL, kFrontR, kRearL, kRearR };

struct CatPose {
    // All in the cat's facing frame (+z forward, +y up, +x right), degrees for angles.
    glm::vec3 root{0.0f};        // whole cat offset (jumps, lunges)
    glm::vec3 rootAngles{0.0f};  // pitch, yaw, roll of the whole cat about its feet
    glm::vec3 pelvis{0.0f};      // hips offset from rest
    glm::vec3 pelvisAngles{0.0f};
    glm::vec3 spine{0.0f};  // total bend over the four spine joints
    glm::vec3 neck{0.0f};   // total over the two neck joints
    glm::vec3 head{0.0f};
    float jaw = 0.0f;                 // mouth open
    glm::vec2 ears{0.0f};             // left, right: > 0 flattens back
    glm::vec2 lids{0.0f};             // left, right: 0 open, 1 closed
    float tailLift = 35.0f;           // base angle above the line of the back
    float tailCurl = 6.0f;            // extra lift per joint (negative droops)
    float tailSide = 0.0f;            // constant sideways bend per joint
    float tailSwish = 0.0f;           // sideways wave amplitude per joint
    float tailPhase = 0.0f;           // radians
    std::array<glm::vec3, 4> paws{};  // paw centres, CatRoot frame
    std::array<float, 4> pawPitch{};  // paw tilt (front paws lifted in swipes), degrees

    static CatPose Stand();
};

CatPose Mix(const CatPose& a, const CatPose& b, float f);

struct SolvedPose {
    std::vector<tv::BonePose> locals;  // one per rig bone
    float worstReachMiss = 0.0f;       // how far the furthest paw was out of reach
};

SolvedPose Solve(const CatPose& pose);

// Shoulder or hip of a leg in the CatRoot frame, for placing paws relative to the body.
glm::vec3 LegRoot(const CatPose& pose, Leg leg);

// World (template-root space) position of a bone's origin in a solved pose.
glm::vec3 BoneWorldPosition(const SolvedPose& solved, int bone);

}  // namespace catgen
