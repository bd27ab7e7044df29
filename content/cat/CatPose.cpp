/*
 * Turns a small set of pose numbers into a local transform for every rig bone. Solve starts from
 * the rig's rest transforms, writes the body, head and tail angles, chains pelvis and spine into
 * frames, then fits the legs to the paw targets by two-bone IK. The leg work happens in the
 * CatRoot frame, so the root's offset and tilt carry the paws along with the body. Mix blends
 * poses before solving, LegRoot helps to place paws, and BoneWorldPosition reads a solved result.
 * Nothing is kept between calls except the shared, constant CatRig.
 */
#include "cat/CatPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "cat/CatRig.h"

namespace catgen {

namespace {

glm::quat Angles(const glm::vec3& a) {
    return Rot(a.x, a.y, a.z);
}

// Position and rotation of a bone in some ancestor's space. Scale is left out, so a scaled lid or
// bone does not move what is chained after it.
struct Frame {
    glm::vec3 p{0.0f};
    glm::quat q{1, 0, 0, 0};
    // The parent goes on the left: the local offset is turned by the parent's rotation before it
    // is added. Normalizing at each step keeps rounding errors from building up along a chain.
    Frame operator*(const tv::BonePose& local) const {
        return {p + q * local.position, glm::normalize(q * local.rotation)};
    }
};

// The rotation whose -y points along `down` with +x along `side` (made perpendicular).
glm::quat BoneAlong(const glm::vec3& down, const glm::vec3& side) {
    // `down` must have a length, since it is normalized here. Leg bones run along their own -y, so
    // +y is the opposite of the limb's direction.
    const glm::vec3 y = -glm::normalize(down);
    glm::vec3 x = side - glm::dot(side, y) * y;
    x = glm::length(x) > 1e-6f ? glm::normalize(x) : glm::vec3(1, 0, 0);
    const glm::vec3 z = glm::cross(x, y);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

struct LegSolve {
    glm::vec3 joint;  // elbow or knee
    glm::vec3 end;    // reached end point
    // How far the target lay beyond full stretch; stays 0 for a target that is too close.
    float miss;
};

// Two-bone IK from `start`, bending towards `pole`.
LegSolve TwoBone(const glm::vec3& start, const glm::vec3& target, float a, float b,
                 const glm::vec3& pole) {
    glm::vec3 to = target - start;
    float d = glm::length(to);
    const glm::vec3 u = d > 1e-6f ? to / d : glm::vec3(0, -1, 0);
    // Kept a hair inside the fully folded and fully stretched lengths, so the triangle below
    // exists and d is not zero when it divides.
    const float reach = std::clamp(d, std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    const float miss = std::max(0.0f, d - reach);
    d = reach;
    // Law of cosines for the angle at `start`. With a = 3, b = 4 and d = 5, cosA = (9 + 25 - 16) /
    // 30 = 0.6 and sinA = 0.8, so the joint sits 1.8 along u and 2.4 towards the pole, which
    // leaves exactly 4 to the end.
    const float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    const float sinA = std::sqrt(1 - cosA * cosA);
    // Only the part of the pole across the start-to-target line matters; it picks the side the
    // joint bends to.
    glm::vec3 w = pole - glm::dot(pole, u) * u;
    w = glm::length(w) > 1e-6f ? glm::normalize(w) : glm::vec3(0, 0, 1);
    return {start + a * (cosA * u + sinA * w), start + u * d, miss};
}

}  // namespace

// Paw centres come from the rig's platforms, raised by the paw radius because a platform lies at
// the sole. The other fields keep the defaults of CatPose.
CatPose CatPose::Stand() {
    CatPose p;
    const CatRig& rig = CatRig::Get();
    const char* platforms[4] = {"CatFrontLLegPlatform", "CatFrontRLegPlatform",
                                "CatRearLLegPlatform", "CatRearRLegPlatform"};
    for (int i = 0; i < 4; ++i)
        p.paws[static_cast<size_t>(i)] =
            rig.bone(platforms[i]).position + glm::vec3(0, dims::kPawRadius, 0);
    return p;
}

// f = 0 gives a and f = 1 gives b; f is not clamped, so values outside that range extrapolate.
// Angles blend as plain numbers, not by the shortest turn: halfway from 170 to -170 is 0. A field
// added to CatPose needs a line here, or the blend falls back to its default.
CatPose Mix(const CatPose& a, const CatPose& b, float f) {
    const auto m = [f](auto x, auto y) { return x + (y - x) * f; };
    CatPose r;
    r.root = m(a.root, b.root);
    r.rootAngles = m(a.rootAngles, b.rootAngles);
    r.pelvis = m(a.pelvis, b.pelvis);
    r.pelvisAngles = m(a.pelvisAngles, b.pelvisAngles);
    r.spine = m(a.spine, b.spine);
    r.neck = m(a.neck, b.neck);
    r.head = m(a.head, b.head);
    r.jaw = m(a.jaw, b.jaw);
    r.ears = m(a.ears, b.ears);
    r.lids = m(a.lids, b.lids);
    r.tailLift = m(a.tailLift, b.tailLift);
    r.tailCurl = m(a.tailCurl, b.tailCurl);
    r.tailSide = m(a.tailSide, b.tailSide);
    r.tailSwish = m(a.tailSwish, b.tailSwish);
    r.tailPhase = m(a.tailPhase, b.tailPhase);
    for (size_t i = 0; i < 4; ++i) {
        r.paws[i] = m(a.paws[i], b.paws[i]);
        r.pawPitch[i] = m(a.pawPitch[i], b.pawPitch[i]);
    }
    return r;
}

// Order matters: the pelvis and spine locals must be written before frameOf reads them, and the
// legs come last because they hang from those frames.
SolvedPose Solve(const CatPose& pose) {
    const CatRig& rig = CatRig::Get();
    const auto& bones = rig.bones();
    SolvedPose out;
    // Filled with rest transforms first, so bones the pose does not drive, such as the eyes, still
    // get valid values.
    out.locals.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
        out.locals[i] = {bones[i].position, bones[i].rotation, glm::vec3(1.0f)};
    // Names must exist in the rig, since Index gives -1 for others and the result is used directly
    // as a subscript.
    const auto local = [&](const char* name) -> tv::BonePose& {
        return out.locals[static_cast<size_t>(rig.Index(name))];
    };
    const auto rest = [&](const char* name) -> const RigBone& { return rig.bone(name); };

    // The whole cat: offset and tilt in its facing frame, then the template's half turn.
    {
        tv::BonePose& root = local("CatRoot");
        const glm::quat half = rest("CatRoot").rotation;
        // The half turn maps the pose's +z forward to the template's -z, so a root of (0, 0, 1)
        // moves the cat to (0, 0, -1). In the rotation below, the tilt applies first, in the cat's
        // own frame.
        root.position = half * pose.root;
        root.rotation = glm::normalize(half * Angles(pose.rootAngles));
    }
    // The offset adds to the rest position, while the rotation replaces the rest rotation.
    local("CatPelvis").position = rest("CatPelvis").position + pose.pelvis;
    local("CatPelvis").rotation = Angles(pose.pelvisAngles);
    for (const char* s : {"CatSpine1", "CatSpine2", "CatSpine3", "CatRibcage"})
        local(s).rotation = Angles(pose.spine * 0.25f);
    local("CatNeck1").rotation = Angles(pose.neck * 0.5f);
    local("CatNeck2").rotation = Angles(pose.neck * 0.5f);
    local("CatScull").rotation = Angles(pose.head);
    // Positive about x swings the jaw's front (+z) down. Pitch has the opposite sign, so it is not
    // used here.
    local("CatJaw").rotation = glm::angleAxis(glm::radians(pose.jaw), glm::vec3(1, 0, 0));
    // Ears fold back and out.
    local("CatLEar").rotation = Roll(18.0f + pose.ears.x * 0.6f) * Pitch(pose.ears.x * 0.5f);
    // Mirrors the left ear. The 18 degrees are the outward lean at ears = 0; a value of 50 gives
    // 48 degrees of roll and 25 of pitch.
    local("CatREar").rotation = Roll(-18.0f - pose.ears.y * 0.6f) * Pitch(pose.ears.y * 0.5f);
    // Scales y alone, from 0.12 when open to 1 when closed; 0.5 gives 0.56. The bone sits at the
    // top of the eye, so the lid grows downwards.
    local("CatLEyeLid").scale = {1.0f, 0.12f + 0.88f * pose.lids.x, 1.0f};
    local("CatREyeLid").scale = {1.0f, 0.12f + 0.88f * pose.lids.y, 1.0f};
    for (int i = 1; i <= dims::kTailBones; ++i) {
        const std::string name = "CatTail" + std::to_string(i);
        // Joints are chained, so curl adds up: with lift 35 and curl 6 the first joint turns 41
        // degrees and the third stands 53 above the back.
        const float lift = (i == 1 ? pose.tailLift : 0.0f) + pose.tailCurl;
        // Each joint lags the one before by 0.6 radians, so a rising phase sends the wave towards
        // the tip.
        const float side = pose.tailSide + pose.tailSwish * std::sin(pose.tailPhase - 0.6f * i);
        // The tail points along -z, so lifting it is a positive turn about x.
        out.locals[static_cast<size_t>(rig.Index(name))].rotation =
            glm::angleAxis(glm::radians(lift), glm::vec3(1, 0, 0)) * Yaw(-side);
    }

    // Forward kinematics of the body in the CatRoot frame.
    const auto frameOf = [&](std::initializer_list<const char*> chain) {
        Frame f;
        for (const char* name : chain) f = f * local(name);
        return f;
    };
    const Frame ribcage =
        frameOf({"CatPelvis", "CatSpine1", "CatSpine2", "CatSpine3", "CatRibcage"});
    const Frame pelvis = frameOf({"CatPelvis"});

    struct LegNames {
        const char *upper, *lower, *foot, *paw, *platform;
        bool front;
    };
    // Same order as the Leg enum, because the index also selects from paws and pawPitch.
    const LegNames legs[4] = {
        {"CatFrontLUpperArm", "CatFrontLForearm", nullptr, "CatFrontLPaw", "CatFrontLLegPlatform",
         true},
        {"CatFrontRUpperArm", "CatFrontRForearm", nullptr, "CatFrontRPaw", "CatFrontRLegPlatform",
         true},
        {"CatRearLThigh", "CatRearLShin", "CatRearLFoot", "CatRearLPaw", "CatRearLLegPlatform",
         false},
        {"CatRearRThigh", "CatRearRShin", "CatRearRFoot", "CatRearRPaw", "CatRearRLegPlatform",
         false},
    };
    for (size_t i = 0; i < 4; ++i) {
        const LegNames& leg = legs[i];
        const Frame base = leg.front ? ribcage : pelvis;
        const glm::vec3 start = base.p + base.q * rest(leg.upper).position;
        const glm::vec3 target = pose.paws[i];
        // The body's own forward, so elbows and knees turn with it.
        const glm::vec3 bodyForward = base.q * glm::vec3(0, 0, 1);
        const glm::vec3 side = base.q * glm::vec3(1, 0, 0);
        glm::vec3 end;
        Frame lowerFrame;
        if (leg.front) {
            const LegSolve s =
                TwoBone(start, target, dims::kUpperArm, dims::kForearm, -bodyForward);
            // Keeps the worst miss over the four legs.
            out.worstReachMiss = std::max(out.worstReachMiss, s.miss);
            const glm::quat upperWorld = BoneAlong(s.joint - start, side);
            const glm::quat lowerWorld = BoneAlong(s.end - s.joint, side);
            // World rotations become locals by removing the parent's. Positions stay at rest, as
            // the IK lengths equal the rig's bone offsets.
            local(leg.upper).rotation = glm::normalize(glm::inverse(base.q) * upperWorld);
            local(leg.lower).rotation = glm::normalize(glm::inverse(upperWorld) * lowerWorld);
            lowerFrame = {s.joint, lowerWorld};
            end = s.end;
        } else {
            // The hock sits behind and above the paw; thigh and shin reach it with the knee
            // forward, the foot goes down from the hock to the paw.
            const glm::vec3 back = -bodyForward;
            // With a level body this leans the foot about 20 degrees from upright, the hock behind
            // the paw.
            glm::vec3 hock =
                target + dims::kFoot * glm::normalize(glm::vec3(0, 0.94f, 0) + 0.34f * back);
            const LegSolve s = TwoBone(start, hock, dims::kThigh, dims::kShin, bodyForward);
            out.worstReachMiss = std::max(out.worstReachMiss, s.miss);
            // The hock actually reached may differ from the wanted one, so the foot is aimed again
            // from there.
            hock = s.end;
            const glm::quat thighWorld = BoneAlong(s.joint - start, side);
            const glm::quat shinWorld = BoneAlong(hock - s.joint, side);
            glm::vec3 footDir = target - hock;
            // BoneAlong cannot take a zero direction.
            if (glm::length(footDir) < 1e-6f) footDir = {0, -1, 0};
            const glm::quat footWorld = BoneAlong(footDir, side);
            local(leg.upper).rotation = glm::normalize(glm::inverse(base.q) * thighWorld);
            local(leg.lower).rotation = glm::normalize(glm::inverse(thighWorld) * shinWorld);
            local(leg.foot).rotation = glm::normalize(glm::inverse(shinWorld) * footWorld);
            lowerFrame = {hock, footWorld};
            end = hock + footWorld * glm::vec3(0, -dims::kFoot, 0);
        }
        // Paws stay level with the ground (turned with the body), tilted by the pose.
        const float bodyYaw = std::atan2(bodyForward.x, bodyForward.z);
        const glm::quat pawWorld =
            glm::angleAxis(bodyYaw, glm::vec3(0, 1, 0)) * Pitch(pose.pawPitch[i]);
        local(leg.paw).rotation = glm::normalize(glm::inverse(lowerFrame.q) * pawWorld);
        // Platforms are children of CatRoot, so no parent rotation is removed. Using `end` instead
        // of the target keeps them under the paw when it falls short.
        local(leg.platform).position = end - glm::vec3(0, dims::kPawRadius, 0);
        local(leg.platform).rotation = glm::normalize(pawWorld);
    }
    return out;
}

// Repeats Solve's pelvis and spine chain without solving the legs, so the quarter share per spine
// joint must match the one there.
glm::vec3 LegRoot(const CatPose& pose, Leg leg) {
    const CatRig& rig = CatRig::Get();
    const auto pose0 = [&](const char* name, const glm::vec3& offset, const glm::quat& q) {
        return tv::BonePose{rig.bone(name).position + offset, q, glm::vec3(1.0f)};
    };
    Frame f = Frame{} * pose0("CatPelvis", pose.pelvis, Angles(pose.pelvisAngles));
    if (leg == kRearL) return f.p + f.q * rig.bone("CatRearLThigh").position;
    if (leg == kRearR) return f.p + f.q * rig.bone("CatRearRThigh").position;
    for (const char* s : {"CatSpine1", "CatSpine2", "CatSpine3", "CatRibcage"})
        f = f * pose0(s, glm::vec3(0.0f), Angles(pose.spine * 0.25f));
    return f.p +
           f.q * rig.bone(leg == kFrontL ? "CatFrontLUpperArm" : "CatFrontRUpperArm").position;
}

// Walks up to the root, then multiplies back down from it, so CatRoot's half turn is included. A
// negative index gives the origin.
glm::vec3 BoneWorldPosition(const SolvedPose& solved, int bone) {
    const auto& bones = CatRig::Get().bones();
    Frame f;
    std::vector<int> chain;
    for (int i = bone; i >= 0; i = bones[static_cast<size_t>(i)].parent) chain.push_back(i);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = f * solved.locals[static_cast<size_t>(*it)];
    return f.p;
}

}  // namespace catgen
