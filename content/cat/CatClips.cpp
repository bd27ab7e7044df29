/*
 * Builds the cat's animation clips as functions that take a time in seconds and return a whole
 * CatPose. A clip starts from a base pose such as StandPose, SitPose or FrontLowPose, then layers
 * timed offsets on it, shaped by small envelope functions that mostly run from 0 to 1. Clips keep
 * no state between samples, so they can be evaluated at any time and in any order. Within a clip
 * the order does matter: body angles come before paw targets measured from the shoulders, and a
 * later Mix dilutes what was added earlier. CatClipDescs builds the list once and hands out the
 * same one afterwards.
 */
#include "cat/CatClips.h"

#include <algorithm>
#include <cmath>

#include "cat/CatRig.h"
#include "cat/ClipNames.h"

namespace catgen {

namespace ClipNames = tabbyvale::ClipNames;

namespace {

// One full turn in radians. Half of it, written kTau * 0.5f, gives the half sine used for arcs
// that start and end at zero.
constexpr float kTau = 6.28318530718f;

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}
// 0 before a, 1 after b, smooth in between.
float Ease(float a, float b, float t) {
    // Needs a < b, as equal ends would divide by zero. For Ease(0, 0.28, 0.07), x is 0.25 and the
    // result is 0.0625 * 2.5, about 0.16; the slope is zero at both ends, so motions start and
    // stop softly.
    const float x = Clamp01((t - a) / (b - a));
    return x * x * (3 - 2 * x);
}
// 0 outside [a, b], rising to 1 in the middle and back.
float Bump(float a, float b, float t) {
    // The early return keeps the sine to its first half, so the result is never negative.
    // Bump(0.2, 0.65) peaks halfway, at 0.425.
    if (t <= a || t >= b) return 0.0f;
    return std::sin((t - a) / (b - a) * kTau * 0.5f);
}
// Up, then down again: 0 at a, 1 from a + ramp to b - ramp, 0 at b.
float Hold(float a, float b, float ramp, float t) {
    // The product reaches 1 only if b - a is at least twice ramp; with exactly twice it touches 1
    // for an instant. It stays 0 outside [a, b], so an effect scaled by it leaves the rest of the
    // clip alone.
    return Ease(a, a + ramp, t) * (1.0f - Ease(b - ramp, b, t));
}
// The phase is in radians and the period in the same unit as t. A looping clip joins up without a
// jump when its length is a whole number of periods.
float Wave(float t, float period, float phase = 0.0f) {
    return std::sin(t / period * kTau + phase);
}
// A quick blink around time c.
float Blink(float c, float t) {
    // Takes 0.2 s in all, with the lids fully shut from c - 0.02 to c + 0.06.
    return Hold(c - 0.08f, c + 0.12f, 0.06f, t);
}

// Puts a paw target one paw radius above y = 0, the height of a planted paw, so poses need only
// give x and z. Left paws have negative x, right paws positive.
glm::vec3 Ground(float x, float z) {
    return {x, dims::kPawRadius, z};
}

// Adds to the pose instead of setting it, so the base pose has to be in place first. The default
// amount swings the spine by 1.5 degrees and the pelvis by 0.003.
void Breathe(CatPose& p, float t, float period, float amount = 1.5f) {
    p.spine.x += amount * Wave(t, period);
    p.pelvis.y += 0.002f * amount * Wave(t, period);
}

// Paws of a lateral walk: each paw is planted for `duty` of the cycle and moves back along
// the ground, then swings forward lifted.
void Gait(CatPose& p, const CatPose& base, float t, float period, float stride, float lift,
          float duty, const float phases[4]) {
    // Replaces the paw positions in p with ones measured from base, so any paw offsets of the
    // clip's own must come after this call. For planted paws not to slide, the cat has to travel
    // at stride / (duty * period).
    for (size_t i = 0; i < 4; ++i) {
        float ph = std::fmod(t / period + phases[i], 1.0f);
        // std::fmod keeps the sign of its input, so a negative time or phase is brought back into
        // [0, 1) here.
        if (ph < 0) ph += 1.0f;
        float z, y = 0.0f;
        if (ph < duty) {
            // Runs from +stride / 2 down to -stride / 2 at constant speed, as a foot on the ground
            // does under a body moving evenly. The swing starts where this ends and finishes where
            // it began, so there is no jump between the two.
            z = stride * (0.5f - ph / duty);
        } else {
            const float s = (ph - duty) / (1.0f - duty);
            z = stride * (-0.5f + s);
            y = lift * std::sin(s * kTau * 0.5f);
        }
        p.paws[i] = base.paws[i] + glm::vec3(0, y, z);
        // Only the first two paws tilt, by 25 degrees at the top of the swing. The test on y also
        // keeps a lift of 0 from becoming a division by zero.
        if (i < 2) p.pawPitch[i] = y > 0.0f ? 25.0f * y / lift : 0.0f;
    }
}

// A pose that moves from `from` to `to` between a and b.
CatPose Between(const CatPose& from, const CatPose& to, float a, float b, float t) {
    // The weight stays at 1 after b, so a clip using this as its base holds the final pose for the
    // rest of its length.
    return Mix(from, to, Ease(a, b, t));
}

// Front paw `leg` raised towards `target` (relative to its shoulder) by `amount`.
void RaisePaw(CatPose& p, Leg leg, const glm::vec3& offset, float amount, float tilt = 40.0f) {
    // The goal is measured from the leg's root in p at the time of the call, so set the pelvis and
    // spine before raising a paw.
    const glm::vec3 raised = LegRoot(p, leg) + offset;
    auto& paw = p.paws[static_cast<size_t>(leg)];
    // An amount of 0 leaves the paw where it was and 1 puts it exactly on the goal. The tilt below
    // is added, so two calls for the same leg build up.
    paw = paw + (raised - paw) * amount;
    p.pawPitch[static_cast<size_t>(leg)] += tilt * amount;
}

// Positive x angles tip the front end upwards, so the neck rises by 8 degrees and the head takes 6
// back to keep looking ahead.
CatPose StandPose() {
    CatPose p = CatPose::Stand();
    p.neck.x = 8.0f;
    p.head.x = -6.0f;
    return p;
}

// Built on StandPose, so the paws keep their standing height while the pelvis sinks by 0.06, which
// brings the body down towards them. Jump and AttackJump1 blend it in by weight.
CatPose CrouchPose() {
    // Gathered, ready to spring.
    CatPose p = StandPose();
    p.pelvis = {0, -0.06f, -0.01f};
    p.pelvisAngles.x = -4.0f;
    p.spine.x = -6.0f;
    p.neck.x = 10.0f;
    p.head.x = -8.0f;
    p.paws[kFrontL].z += 0.02f;
    p.paws[kFrontR].z += 0.02f;
    p.tailLift = 15.0f;
    p.tailCurl = 0.0f;
    return p;
}

}  // namespace

// The body pitches up by 34 + 14 = 48 degrees and the neck and head turn back by 12 + 26 = 38,
// leaving the face only about 10 degrees above level. Change one of these angles and the others
// need to make up for it.
CatPose SitPose() {
    CatPose p = CatPose::Stand();
    p.pelvis = {0, -0.13f, -0.02f};
    p.pelvisAngles = {34.0f, 0, 0};
    p.spine = {14.0f, 0, 0};
    p.neck = {-12.0f, 0, 0};
    p.head = {-26.0f, 0, 0};
    for (const Leg leg : {kFrontL, kFrontR}) {
        // Follows the pelvis and spine settings because the shoulder is worked out from p. The
        // paws stand a little inside the shoulders and 0.03 ahead of them.
        const glm::vec3 shoulder = LegRoot(p, leg);
        p.paws[leg] = Ground(shoulder.x * 0.85f, shoulder.z + 0.03f);
    }
    p.paws[kRearL] = Ground(-0.055f, -0.02f);
    p.paws[kRearR] = Ground(0.055f, -0.02f);
    p.tailLift = -8.0f;
    p.tailCurl = 9.0f;
    p.tailSide = 12.0f;
    return p;
}

// Chest down and rear up: the base for stalking, swatting, eating and drinking. The neck's +26
// makes up for the body's 6 + 16 degrees downwards, so the head stays about level.
CatPose FrontLowPose() {
    CatPose p = CatPose::Stand();
    p.pelvis = {0, -0.015f, 0};
    p.pelvisAngles = {-6.0f, 0, 0};
    p.spine = {-16.0f, 0, 0};
    p.neck = {26.0f, 0, 0};
    p.head = {-2.0f, 0, 0};
    p.paws[kFrontL] = Ground(-0.04f, 0.14f);
    p.paws[kFrontR] = Ground(0.04f, 0.14f);
    p.paws[kRearL] = Ground(-0.045f, -0.09f);
    p.paws[kRearR] = Ground(0.045f, -0.09f);
    p.ears = {-8.0f, -8.0f};
    p.tailLift = 5.0f;
    p.tailCurl = 3.0f;
    return p;
}

CatPose LiePose() {
    // Curled up asleep: the body bends round to one side, head on the front paws, tail wrapped.
    CatPose p = CatPose::Stand();
    // The yaw angles of spine, neck and head all turn the same way, 70 + 40 + 25 degrees, and that
    // is what curls the body round.
    p.pelvis = {0, -0.14f, 0};
    p.pelvisAngles = {0, -20.0f, 10.0f};
    p.spine = {-4.0f, 70.0f, 6.0f};
    p.neck = {-18.0f, 40.0f, 0};
    p.head = {-18.0f, 25.0f, 22.0f};
    // A lid value of 1 is a closed eye. Clips that start from this pose have to open the eyes
    // themselves.
    p.lids = {1.0f, 1.0f};
    p.ears = {10.0f, 10.0f};
    p.paws[kFrontL] = LegRoot(p, kFrontL) + glm::vec3(0.02f, 0, 0.07f);
    p.paws[kFrontR] = LegRoot(p, kFrontR) + glm::vec3(0.0f, 0, 0.07f);
    p.paws[kRearL] = LegRoot(p, kRearL) + glm::vec3(0.0f, 0, 0.07f);
    p.paws[kRearR] = LegRoot(p, kRearR) + glm::vec3(0.02f, 0, 0.08f);
    // Puts all four paws on the floor whatever height their leg roots came out at, so it has to
    // follow the assignments above.
    for (auto& paw : p.paws) paw.y = dims::kPawRadius;
    p.tailLift = -12.0f;
    p.tailCurl = 0.0f;
    p.tailSide = 24.0f;
    return p;
}

// The body leans up by 62 + 16 = 78 degrees and the neck and head give back 70, so the cat still
// faces forwards. The hind paws are on the floor; the front ones hang 0.15 ahead of the shoulders.
CatPose RearPose() {
    // Up on the hind legs, front paws reaching forward (against the screen when petted).
    CatPose p = CatPose::Stand();
    p.pelvis = {0, -0.015f, 0.0f};
    p.pelvisAngles = {62.0f, 0, 0};
    p.spine = {16.0f, 0, 0};
    p.neck = {-34.0f, 0, 0};
    p.head = {-36.0f, 0, 0};
    p.paws[kRearL] = Ground(-0.05f, -0.045f);
    p.paws[kRearR] = Ground(0.05f, -0.045f);
    p.paws[kFrontL] = LegRoot(p, kFrontL) + glm::vec3(0.005f, -0.03f, 0.15f);
    p.paws[kFrontR] = LegRoot(p, kFrontR) + glm::vec3(-0.005f, -0.03f, 0.15f);
    p.pawPitch[kFrontL] = p.pawPitch[kFrontR] = 70.0f;
    p.tailLift = -25.0f;
    p.tailCurl = 8.0f;
    return p;
}

namespace {

// Only the root moves, so RearPose itself stays in place and Dance1 can use it on the spot.
// Blending between this and StandPose also carries the cat 0.32 forward or back.
CatPose ScreenPose() {
    CatPose p = RearPose();
    p.root.z = 0.32f;  // up against the screen
    return p;
}

// A sitting cat with breathing and a slow tail.
CatPose Sitting(float t, float period) {
    // Breath and tail both complete one cycle per period, so a clip that loops on this pose should
    // last a whole number of periods, as the 4 s sitting idles do with a period of 2.
    CatPose p = SitPose();
    Breathe(p, t, period);
    p.tailSwish = 3.0f;
    p.tailPhase = t / period * kTau;
    return p;
}

// The standing counterpart of Sitting, with shallower breath and a wider tail swing. StandIdle1
// lasts 3.5 s, two periods of 1.75.
CatPose Standing(float t, float period) {
    CatPose p = StandPose();
    Breathe(p, t, period, 1.2f);
    p.tailSwish = 5.0f;
    p.tailPhase = t / period * kTau;
    return p;
}

// Times are in seconds from the start of the clip, and land has to be later than the take-off at
// 0.12. The caller picks the height and the landing; crouch and recovery have fixed lengths.
CatPose Jump(float t, float height, float land) {
    // Crouch, spring, fly with the legs stretched, land at `land` and absorb.
    const float take = 0.12f;
    CatPose p = Mix(StandPose(), CrouchPose(), Hold(0.0f, take + 0.04f, 0.08f, t));
    // Progress through the flight, from 0 at take-off to 1 at landing.
    const float air = Clamp01((t - take) / (land - take));
    if (t > take && t < land) {
        // A parabola that is 0 at both ends and equals height in the middle. For Jump1 (0.24,
        // landing at 0.55) the top comes at 0.335 s, where air is 0.5 and 4 * 0.5 * 0.5 = 1.
        p.root.y = height * 4.0f * air * (1.0f - air);
        // The nose points up 18 degrees at take-off, level at the top and down 18 at landing,
        // following the arc.
        p.rootAngles.x = 18.0f * std::cos(air * kTau * 0.5f);
        const float stretch = std::sin(air * kTau * 0.5f);
        p.paws[kFrontL] += glm::vec3(0, 0.05f, 0.07f) * stretch;
        p.paws[kFrontR] += glm::vec3(0, 0.05f, 0.07f) * stretch;
        p.paws[kRearL] += glm::vec3(0, 0.04f, -0.06f) * stretch;
        p.paws[kRearR] += glm::vec3(0, 0.04f, -0.06f) * stretch;
        p.pawPitch[kFrontL] = p.pawPitch[kFrontR] = 30.0f * stretch;
        p.tailLift = 35.0f + 20.0f * stretch;
    }
    // The cat sinks up to 60 percent into the crouch just after landing and is out of it at land +
    // 0.25. With a landing at 0.55 that is 0.8 s, the full length of both jump clips.
    const CatPose absorbed = Mix(p, CrouchPose(), 0.6f * Bump(land - 0.02f, land + 0.25f, t));
    return absorbed;
}

// Takes the pose by value and returns the changed copy, so it can wrap any base; it is used on a
// sitting and on a standing cat. The mouth is fully open from a + 0.12 to b - 0.12.
CatPose Meow(CatPose p, float a, float b, float t, float open = 26.0f) {
    const float m = Hold(a, b, 0.12f, t);
    p.neck.x += 10.0f * m;
    p.head.x += 14.0f * m;
    p.jaw += open * m;
    p.lids += glm::vec2(0.35f * m);
    return p;
}

// Helpers that return a clip function capture by value, because those functions outlive this call.
// Only add captures by reference, and it is not kept.
std::vector<ClipDesc> BuildClips() {
    using tv::WrapMode;
    std::vector<ClipDesc> c;
    const auto add = [&](std::string name, float length, WrapMode mode,
                         std::function<CatPose(float)> f) {
        c.push_back({std::move(name), length, mode, std::move(f)});
    };

    // --- Sitting idles ----------------------------------------------------------------------
    add(ClipNames::SitIdle1, 4.0f, WrapMode::Loop, [](float t) {
        CatPose p = Sitting(t, 2.0f);
        // One ear flicks alone. Every extra here is back at 0 before 4 s, so the loop closes on
        // the plain sitting pose.
        p.ears.x += 25.0f * Bump(1.1f, 1.35f, t);
        p.lids += glm::vec2(Blink(2.6f, t));
        p.head.z += 6.0f * Hold(1.5f, 3.5f, 0.4f, t);
        return p;
    });
    add(ClipNames::SitIdle2, 4.0f, WrapMode::Loop, [](float t) {
        CatPose p = Sitting(t, 2.0f);
        // Looks to one side and then the other. The 38 degrees are shared between head (22.8) and
        // neck (15.2), so the turn does not come from a single joint.
        const float look = -38.0f * Hold(0.3f, 1.6f, 0.35f, t) + 38.0f * Hold(2.0f, 3.4f, 0.35f, t);
        p.head.y += look * 0.6f;
        p.neck.y += look * 0.4f;
        p.ears += glm::vec2(-6.0f * Hold(0.3f, 3.4f, 0.3f, t));
        p.lids += glm::vec2(Blink(1.8f, t));
        return p;
    });
    add(ClipNames::SitIdle3, 4.0f, WrapMode::Loop, [](float t) {
        // Licks its right front paw.
        CatPose p = Sitting(t, 2.0f);
        const float up = Hold(0.3f, 3.5f, 0.45f, t);
        RaisePaw(p, kFrontR, {-0.03f, 0.01f, 0.1f}, up, 60.0f);
        // Two licks a second, scaled by up so that they fade in and out with the raised paw. At
        // the deepest point the head is 18 + 8 = 26 degrees lower.
        const float lick = up * (0.5f + 0.5f * Wave(t, 0.5f));
        p.neck.x -= 14.0f * up;
        p.head.x -= 18.0f * up + 8.0f * lick;
        p.head.y += 14.0f * up;
        p.jaw += 10.0f * lick;
        p.lids += glm::vec2(0.6f * up);
        return p;
    });
    add(ClipNames::SitIdle4, 4.0f, WrapMode::Loop, [](float t) {
        // Meows, then looks about.
        CatPose p = Meow(Sitting(t, 2.0f), 0.15f, 0.95f, t);
        p.head.y += 25.0f * Hold(1.6f, 3.4f, 0.4f, t);
        p.head.z -= 10.0f * Hold(1.6f, 3.4f, 0.4f, t);
        p.lids += glm::vec2(Blink(2.8f, t));
        return p;
    });
    add(ClipNames::SitIdle5, 4.0f, WrapMode::Loop, [](float t) {
        // A big yawn.
        CatPose p = Sitting(t, 2.0f);
        const float y = Hold(0.3f, 1.9f, 0.45f, t);
        p.neck.x += 12.0f * y;
        p.head.x += 20.0f * y;
        p.jaw += 42.0f * y;
        p.lids += glm::vec2(y);
        p.ears += glm::vec2(22.0f * y);
        p.spine.x += 4.0f * y;
        // Starts after the yawn has ended at 1.9 s. A period of 0.12 s gives about five quick
        // shakes in 0.6 s.
        const float shake = Hold(2.3f, 2.9f, 0.1f, t);
        p.head.z += 14.0f * shake * Wave(t, 0.12f);
        return p;
    });

    // --- Standing and moving ----------------------------------------------------------------
    add(ClipNames::StandIdle1, 3.5f, WrapMode::Loop, [](float t) {
        CatPose p = Standing(t, 1.75f);
        p.head.y += 12.0f * Hold(0.8f, 2.4f, 0.4f, t);
        p.lids += glm::vec2(Blink(2.9f, t));
        p.ears.y += 25.0f * Bump(0.3f, 0.5f, t);
        return p;
    });
    add(ClipNames::Walk1, 0.5f, WrapMode::Loop, [](float t) {
        const CatPose base = StandPose();
        CatPose p = base;
        // The phases are a quarter cycle apart, so a paw lands every 0.125 s. With a duty of 0.6
        // each paw is down for 0.3 s, which suits a travel speed of 0.1 / 0.3, about 0.33 units a
        // second.
        const float phases[4] = {0.25f, 0.75f, 0.0f, 0.5f};
        Gait(p, base, t, 0.5f, 0.1f, 0.035f, 0.6f, phases);
        // Two rises per cycle, one for each half of the walk. The head's yaw below runs against
        // the spine's, so the face swings less than the body.
        p.pelvis.y += 0.004f * Wave(t, 0.25f);
        p.spine.y = 4.0f * Wave(t, 0.5f);
        p.head.y = -3.0f * Wave(t, 0.5f);
        p.tailLift = 45.0f;
        p.tailSwish = 4.0f;
        p.tailPhase = t / 0.5f * kTau;
        return p;
    });
    add(ClipNames::WalkCurious1, 1.2f, WrapMode::Loop, [](float t) {
        // Low and careful: creeping up to something.
        const CatPose base = Mix(StandPose(), FrontLowPose(), 0.7f);
        CatPose p = base;
        const float phases[4] = {0.25f, 0.75f, 0.0f, 0.5f};
        Gait(p, base, t, 1.2f, 0.07f, 0.025f, 0.7f, phases);
        p.neck.x += 6.0f;
        p.head.x -= 6.0f;
        p.head.y = 6.0f * Wave(t, 1.2f);
        p.ears = {-12.0f, -12.0f};
        p.tailLift = 0.0f;
        p.tailSwish = 3.0f;
        p.tailPhase = t / 1.2f * kTau;
        return p;
    });
    add(ClipNames::Run1, 0.4f, WrapMode::Loop, [](float t) {
        // A bound: the hind paws push off together, then the front pair.
        const CatPose base = StandPose();
        CatPose p = base;
        // The pairs are nearly half a cycle apart. With a duty of 0.4 no paw is planted between
        // 0.4 and 0.5 of the cycle, which is the airborne part of the bound.
        const float phases[4] = {0.5f, 0.44f, 0.0f, 0.06f};
        Gait(p, base, t, 0.4f, 0.16f, 0.05f, 0.4f, phases);
        const float w = Wave(t, 0.4f);
        p.spine.x = 10.0f * w;
        p.pelvisAngles.x = -6.0f * w;
        p.root.y = 0.015f * (0.5f + 0.5f * Wave(t, 0.2f));
        p.neck.x = 2.0f;
        p.head.x = 0.0f - 6.0f * w;
        p.ears = {14.0f, 14.0f};
        p.tailLift = 20.0f;
        p.tailCurl = 1.0f;
        p.tailSwish = 3.0f;
        p.tailPhase = t / 0.4f * kTau;
        return p;
    });
    add(ClipNames::Jump1, 0.8f, WrapMode::Once, [](float t) { return Jump(t, 0.24f, 0.55f); });
    add(ClipNames::Jump2, 0.8f, WrapMode::Once, [](float t) {
        CatPose p = Jump(t, 0.3f, 0.55f);
        p.ears += glm::vec2(12.0f * Bump(0.1f, 0.6f, t));
        return p;
    });
    add(ClipNames::AttackJump1, 0.9f, WrapMode::Once, [](float t) {
        // Wiggle, pounce with the front paws out, pin the prey.
        CatPose p = Mix(FrontLowPose(), CrouchPose(), 0.5f);
        // About three wiggles before the leap. The envelope ends at 0.35 s, exactly when the
        // flight starts.
        p.pelvisAngles.y += 8.0f * Hold(0.0f, 0.35f, 0.05f, t) * Wave(t, 0.12f);
        const float air = Clamp01((t - 0.35f) / 0.35f);
        if (t > 0.35f && t < 0.7f) {
            const float s = std::sin(air * kTau * 0.5f);
            p.root.y = 0.16f * 4.0f * air * (1.0f - air);
            p.rootAngles.x = 15.0f * std::cos(air * kTau * 0.5f);
            p.paws[kFrontL] += glm::vec3(0, 0.08f, 0.1f) * s;
            p.paws[kFrontR] += glm::vec3(0, 0.08f, 0.1f) * s;
            p.paws[kRearL] += glm::vec3(0, 0.03f, -0.07f) * s;
            p.paws[kRearR] += glm::vec3(0, 0.03f, -0.07f) * s;
            p.pawPitch[kFrontL] = p.pawPitch[kFrontR] = 50.0f * s;
        }
        // The jaw stays open until 0.8 s, past the landing at 0.7, so the bite carries on into the
        // pin.
        p.jaw += 18.0f * Hold(0.35f, 0.8f, 0.1f, t);
        p.ears += glm::vec2(20.0f * Hold(0.3f, 0.9f, 0.1f, t));
        return p;
    });
    add(ClipNames::Happy1, 3.2f, WrapMode::Once, [](float t) {
        // Tail straight up, two little hops, head swaying with half-closed eyes.
        CatPose p = StandPose();
        const float on = Hold(0.0f, 3.2f, 0.3f, t);
        p.tailLift = 35.0f + 55.0f * on;
        p.tailCurl = 6.0f - 4.0f * on;
        p.tailSwish = 3.0f;
        p.tailPhase = t * kTau;
        // The two bumps do not overlap, so the sum stays at or below 1 and each hop peaks at 0.05,
        // at 0.575 and 1.075 s.
        const float hops = Bump(0.4f, 0.75f, t) + Bump(0.9f, 1.25f, t);
        p.root.y = 0.05f * hops;
        p.rootAngles.x = 4.0f * hops;
        p.head.z = 14.0f * on * Wave(t, 1.3f);
        p.head.x += 10.0f * on;
        p.lids = glm::vec2(0.55f * Hold(1.3f, 3.0f, 0.3f, t));
        // Kneading: the front paws tread in place.
        p.paws[kFrontL].y += 0.02f * std::max(0.0f, Wave(t, 0.5f)) * Hold(1.4f, 3.0f, 0.2f, t);
        // Uses the other half of the same wave, so one front paw is down whenever the other is
        // lifted. The treading starts at 1.4 s, after the hops.
        p.paws[kFrontR].y += 0.02f * std::max(0.0f, -Wave(t, 0.5f)) * Hold(1.4f, 3.0f, 0.2f, t);
        return p;
    });

    // --- Food and water ---------------------------------------------------------------------
    const auto bowlPose = [](float t, float down) {
        CatPose p = Between(StandPose(), FrontLowPose(), 0.0f, 0.28f, t);
        p.neck.x -= 58.0f * down;
        p.head.x -= 26.0f * down;
        return p;
    };
    add(ClipNames::Eat, 2.4f, WrapMode::Loop, [bowlPose](float t) {
        // Written out instead of using Hold because the two ramps differ: 0.28 s going down, 0.2 s
        // coming up.
        const float down = Ease(0.0f, 0.28f, t) * (1.0f - Ease(2.2f, 2.4f, t));
        CatPose p = bowlPose(t, down);
        p.jaw += 14.0f * down * (0.5f + 0.5f * Wave(t, 0.3f));
        p.head.z += 8.0f * down * Wave(t, 0.6f);
        p.ears += glm::vec2(6.0f * down);
        return p;
    });
    add(ClipNames::Drink, 2.6f, WrapMode::Loop, [bowlPose](float t) {
        const float down = Ease(0.0f, 0.28f, t) * (1.0f - Ease(2.4f, 2.6f, t));
        CatPose p = bowlPose(t, down);
        p.neck.x -= 6.0f * down;
        // Quick laps.
        p.head.x += 6.0f * down * Wave(t, 0.26f);
        // Same 0.26 s wave as the head, so the mouth opens as the head lifts. That makes ten laps
        // in the 2.6 s clip.
        p.jaw += 8.0f * down * (0.5f + 0.5f * Wave(t, 0.26f));
        p.lids += glm::vec2(0.4f * down);
        return p;
    });
    add(ClipNames::EatSatisfied, 4.0f, WrapMode::Once, [](float t) {
        // Sits back and licks its lips.
        CatPose p = Between(FrontLowPose(), SitPose(), 0.0f, 0.6f, t);
        Breathe(p, t, 2.0f);
        const float lick = Hold(0.8f, 2.6f, 0.2f, t);
        p.jaw += 12.0f * lick * (0.5f + 0.5f * Wave(t, 0.35f));
        p.head.y += 10.0f * lick * Wave(t, 0.7f);
        p.lids += glm::vec2(0.5f * Hold(0.6f, 3.8f, 0.3f, t));
        p.tailSwish = 4.0f;
        p.tailPhase = t / 2.0f * kTau;
        return p;
    });
    add(ClipNames::EatTreat, 3.0f, WrapMode::Once, [](float t) {
        // Sits up tall and catches the treat, then chews.
        CatPose p = Between(StandPose(), SitPose(), 0.0f, 0.3f, t);
        const float up = Hold(0.1f, 2.8f, 0.3f, t);
        // The body is stretched up before the two RaisePaw calls, since those measure their goals
        // from the shoulders.
        p.pelvis.y += 0.04f * up;
        p.pelvisAngles.x += 22.0f * up;
        p.spine.x += 16.0f * up;
        p.neck.x += 18.0f * up - 10.0f * Hold(1.2f, 2.7f, 0.2f, t);
        RaisePaw(p, kFrontL, {0.0f, -0.1f, 0.07f}, up, 50.0f);
        RaisePaw(p, kFrontR, {0.0f, -0.1f, 0.07f}, up, 50.0f);
        p.head.x += 10.0f * up;
        // Opens for the catch and is shut again at 0.75 s, just before the chewing begins at 0.8.
        p.jaw += 30.0f * Hold(0.3f, 0.75f, 0.1f, t);
        const float chew = Hold(0.8f, 2.6f, 0.15f, t);
        p.jaw += 10.0f * chew * (0.5f + 0.5f * Wave(t, 0.25f));
        p.lids += glm::vec2(0.5f * chew);
        return p;
    });

    // --- Litter box -------------------------------------------------------------------------
    add(ClipNames::SitLitterBox, 3.0f, WrapMode::Once, [](float t) {
        // Squats with the tail out straight.
        CatPose p = Mix(StandPose(), SitPose(), 0.55f * Ease(0.0f, 0.4f, t));
        const float on = Hold(0.0f, 3.0f, 0.4f, t);
        // Roughly cancels the pitch that comes with the sitting pose: 0.55 of 34 degrees is about
        // 19, and 18 are taken off, so the cat squats instead of sitting up.
        p.pelvisAngles.x -= 18.0f * on;
        p.paws[kRearL].z += 0.03f * on;
        p.paws[kRearR].z += 0.03f * on;
        p.tailLift = 10.0f + 10.0f * on;
        p.tailCurl = 0.0f;
        p.tailSide = 0.0f;
        p.lids = glm::vec2(0.5f * on);
        p.ears += glm::vec2(8.0f * on);
        p.spine.x -= 4.0f * on * (0.5f + 0.5f * Wave(t, 1.0f));
        return p;
    });
    add(ClipNames::StandLitterBoxFinish, 2.0f, WrapMode::Once, [](float t) {
        // Scratches litter back with the right front paw.
        CatPose p = StandPose();
        const float on = Hold(0.1f, 1.9f, 0.2f, t);
        // Goes from 0, with the paw lifted by 0.025 and 0.07 forward, to 1, with it on the floor
        // and 0.03 back. The paw therefore drags along the ground backwards and returns through
        // the air.
        const float stroke = 0.5f + 0.5f * Wave(t, 0.45f);
        p.paws[kFrontR] +=
            glm::vec3(0.01f, 0.025f * (1.0f - stroke) * on, (0.07f - 0.1f * stroke) * on);
        p.pawPitch[kFrontR] = 30.0f * on * (1.0f - stroke);
        p.neck.x -= 18.0f * on;
        p.head.x -= 14.0f * on;
        p.head.y += 16.0f * on;
        return p;
    });

    // --- Sleeping ---------------------------------------------------------------------------
    add(ClipNames::SleepIdle1, 4.0f, WrapMode::Loop, [](float t) {
        CatPose p = LiePose();
        // Deeper breath than when awake, two to the clip, while the tail makes a single slow
        // cycle, so both meet at the loop point.
        Breathe(p, t, 2.0f, 2.5f);
        p.ears.x += 20.0f * Bump(2.9f, 3.1f, t);
        p.tailSwish = 2.0f;
        p.tailPhase = t / 4.0f * kTau;
        return p;
    });
    add(ClipNames::SleepStretching, 2.6f, WrapMode::Once, [](float t) {
        // Wakes, stretches the front legs far out with the rear up, yawns, stands.
        CatPose stretch = FrontLowPose();
        stretch.pelvis.y += 0.02f;
        stretch.spine.x = -22.0f;
        stretch.paws[kFrontL] = Ground(-0.04f, 0.24f);
        stretch.paws[kFrontR] = Ground(0.04f, 0.24f);
        stretch.neck.x = 40.0f;
        stretch.head.x = 10.0f;
        stretch.tailLift = 60.0f;
        CatPose p = Between(LiePose(), stretch, 0.2f, 0.9f, t);
        // A second blend on top of the first: the stretch is reached at 0.9 s, held until 1.9 and
        // turned into standing by 2.5.
        p = Mix(p, StandPose(), Ease(1.9f, 2.5f, t));
        const float yawn = Hold(0.7f, 1.8f, 0.25f, t);
        p.jaw += 40.0f * yawn;
        // Assigned rather than added, to replace the closed lids that come from LiePose. The eyes
        // open by 0.5 s, and the yawn then shuts them again.
        p.lids = glm::vec2(std::max(1.0f - Ease(0.1f, 0.5f, t), yawn));
        p.ears += glm::vec2(18.0f * yawn);
        return p;
    });

    // --- Toys -------------------------------------------------------------------------------
    add(ClipNames::StandFrontLowIdle1, 1.6f, WrapMode::Loop, [](float t) {
        // Stalking: the rear wiggles, the tail tip flicks.
        CatPose p = Between(StandPose(), FrontLowPose(), 0.0f, 0.25f, t);
        // Yaw and roll share one wave of 0.4 s, so the hips swing and tip together. Negative ear
        // angles prick the ears; positive ones lay them back.
        p.pelvisAngles.y += 6.0f * Wave(t, 0.4f);
        p.pelvisAngles.z += 4.0f * Wave(t, 0.4f);
        p.tailSwish = 7.0f;
        p.tailPhase = t / 0.4f * kTau;
        p.ears += glm::vec2(-6.0f);
        return p;
    });
    add(ClipNames::StandFrontLowSniff1, 1.5f, WrapMode::Loop, [](float t) {
        CatPose p = Between(StandPose(), FrontLowPose(), 0.0f, 0.25f, t);
        const float reach = Hold(0.1f, 1.5f, 0.3f, t);
        p.neck.x -= 22.0f * reach;
        p.head.x -= 16.0f * reach;
        p.head.x += 4.0f * reach * Wave(t, 0.15f);  // sniff sniff
        p.ears += glm::vec2(-14.0f * reach);
        return p;
    });
    // Makes a swat for either front leg. side is 1 for the right and -1 for the left and mirrors
    // each sideways movement; a and b are the start and end in seconds, with the full reach
    // halfway between.
    const auto swipe = [](Leg leg, float side, float a, float b) {
        return [leg, side, a, b](float t) {
            CatPose p = FrontLowPose();
            const float up = Bump(a, b, t);
            const float out = Ease(a, (a + b) * 0.5f, t) * (1.0f - Ease((a + b) * 0.5f, b, t));
            RaisePaw(p, leg, {side * 0.03f, -0.06f, 0.13f}, up, 60.0f);
            // Must follow RaisePaw, which would otherwise pull this sideways push back towards its
            // own goal.
            p.paws[static_cast<size_t>(leg)].x += side * 0.05f * out;
            p.pelvisAngles.z += -side * 4.0f * up;
            p.head.y += side * 10.0f * up;
            p.ears += glm::vec2(14.0f * Hold(a - 0.1f, b + 0.1f, 0.08f, t));
            return p;
        };
    };
    add(ClipNames::AttackLowPaw1, 1.0f, WrapMode::Once, swipe(kFrontR, 1.0f, 0.2f, 0.65f));
    add(ClipNames::AttackLowPaw2, 1.0f, WrapMode::Once, [swipe](float t) {
        // Two quick swats with the left paw.
        CatPose p = swipe(kFrontL, -1.0f, 0.1f, 0.42f)(t);
        const CatPose second = swipe(kFrontL, -1.0f, 0.5f, 0.85f)(t);
        // The switch falls between the swats, which end at 0.42 and start at 0.5, so the paw is
        // down on both sides of it. The ears match too: one envelope is falling and the other
        // rising, and both are at about 0.84 here.
        return t < 0.46f ? p : second;
    });
    add(ClipNames::BiteScared1, 1.6f, WrapMode::Once, [](float t) {
        // Bites, gets a squeak, leaps back with the ears flat.
        CatPose p = FrontLowPose();
        const float lunge = Hold(0.1f, 0.6f, 0.15f, t);
        p.root.z += 0.05f * lunge;
        p.neck.x -= 24.0f * lunge;
        p.head.x -= 20.0f * lunge;
        p.jaw += 30.0f * Hold(0.15f, 0.45f, 0.1f, t);
        const float air = Clamp01((t - 0.6f) / 0.4f);
        if (t > 0.6f && t < 1.0f) {
            p.root.y = 0.12f * 4.0f * air * (1.0f - air);
            p.rootAngles.x = 12.0f * std::sin(air * kTau * 0.5f);
        }
        // Moves the cat back during the leap and lets it return by 1.6 s, so the clip ends without
        // an offset from its starting place.
        p.root.z -= 0.12f * Ease(0.6f, 1.0f, t) * (1.0f - Ease(1.2f, 1.6f, t));
        p = Mix(p, StandPose(), Ease(0.6f, 1.0f, t) * 0.7f);
        // Ears and tail come after the Mix, which would otherwise weaken them along with the rest.
        p.ears += glm::vec2(35.0f * Hold(0.5f, 1.5f, 0.15f, t));
        p.tailLift += 30.0f * Hold(0.6f, 1.5f, 0.2f, t);
        return p;
    });
    add(ClipNames::StandMeowScared1, 1.5f, WrapMode::Once, [](float t) {
        CatPose p = Meow(StandPose(), 0.1f, 1.0f, t, 30.0f);
        const float arch = Hold(0.0f, 1.4f, 0.25f, t);
        p.spine.x += 8.0f * arch;
        p.pelvis.y += 0.015f * arch;
        p.ears += glm::vec2(20.0f * arch);
        p.tailLift = 35.0f + 45.0f * arch;
        p.tailCurl = 6.0f - 10.0f * arch;
        return p;
    });
    add(ClipNames::StandShakeItem1, 2.0f, WrapMode::Loop, [](float t) {
        // Shakes the sneaker in its mouth.
        CatPose p = Mix(StandPose(), FrontLowPose(), 0.4f);
        const float on = Hold(0.0f, 2.0f, 0.15f, t);
        p.head.y += 32.0f * on * Wave(t, 0.25f);
        // One radian ahead of the yaw, so the head rolls round instead of swinging along a single
        // line. The envelope brings everything to 0 at both ends of the loop.
        p.head.z += 14.0f * on * Wave(t, 0.25f, 1.0f);
        p.neck.y += 14.0f * on * Wave(t, 0.25f);
        p.jaw += 14.0f;
        p.ears += glm::vec2(15.0f);
        p.tailSwish = 8.0f;
        p.tailPhase = t / 0.5f * kTau;
        return p;
    });
    add(ClipNames::StandToAttack1, 0.4f, WrapMode::Once,
        [](float t) { return Between(StandPose(), FrontLowPose(), 0.0f, 0.35f, t); });
    add(ClipNames::HidePeek, 3.6f, WrapMode::Once, [](float t) {
        // Inside the box: low at first, then the head pops up and looks around.
        CatPose low = SitPose();
        low.pelvis.y -= 0.03f;
        low.pelvisAngles.x = 10.0f;
        low.neck.x = -20.0f;
        low.head.x = -10.0f;
        CatPose up = SitPose();
        up.pelvisAngles.x += 12.0f;
        up.neck.x += 20.0f;
        up.ears = {-12.0f, -12.0f};
        // Peeks out from 0.9 to 2.7 s, ducks, then comes up for good from 3.0 s. The looking
        // around below lies inside the first peek.
        const float peek = Hold(0.9f, 2.7f, 0.3f, t) + Ease(3.0f, 3.4f, t);
        CatPose p = Mix(low, up, std::min(1.0f, peek));
        const float look = Hold(1.3f, 2.4f, 0.2f, t);
        p.head.y += 35.0f * look * Wave(t, 1.1f);
        p.lids += glm::vec2(Blink(3.45f, t));
        return p;
    });

    // --- Petting: up against the screen -----------------------------------------------------
    add(ClipNames::StandPawsToScreen1, 0.6f, WrapMode::Once,
        [](float t) { return Between(StandPose(), ScreenPose(), 0.0f, 0.55f, t); });
    add(ClipNames::PawsScreenIdle1, 2.0f, WrapMode::Loop, [](float t) {
        CatPose p = ScreenPose();
        p.rootAngles.z = 3.0f * Wave(t, 2.0f);
        // The head leads the body's sway by 0.5 radians, about 0.16 s. All the periods here divide
        // the 2 s length, so the loop closes.
        p.head.z = 8.0f * Wave(t, 2.0f, 0.5f);
        p.paws[kFrontL].y += 0.008f * Wave(t, 1.0f);
        p.paws[kFrontR].y -= 0.008f * Wave(t, 1.0f);
        p.lids += glm::vec2(Blink(1.2f, t));
        p.tailSwish = 5.0f;
        p.tailPhase = t / 2.0f * kTau;
        return p;
    });
    add(ClipNames::PawsScreenPet1, 1.5f, WrapMode::Loop, [](float t) {
        // Rubs its head against the hand, eyes shut.
        CatPose p = ScreenPose();
        p.head.z = 16.0f * Wave(t, 1.5f);
        // The phase of 0.6 puts the turn ahead of the tilt, so the head rubs in a loop and not to
        // and fro on one line.
        p.head.y = 10.0f * Wave(t, 1.5f, 0.6f);
        p.neck.y = 6.0f * Wave(t, 1.5f);
        p.lids = {0.9f, 0.9f};
        p.ears = {12.0f, 12.0f};
        p.tailLift = 10.0f;
        p.tailSwish = 6.0f;
        p.tailPhase = t / 1.5f * kTau;
        return p;
    });
    add(ClipNames::PawsScreenLick1, 2.0f, WrapMode::Loop, [](float t) {
        CatPose p = ScreenPose();
        const float lick = 0.5f + 0.5f * Wave(t, 0.4f);
        p.neck.x += 6.0f * lick;
        p.head.x += 10.0f * lick;
        p.jaw += 14.0f * lick;
        p.lids = {0.6f, 0.6f};
        return p;
    });
    add(ClipNames::PawsScreenToStand1, 1.0f, WrapMode::Once,
        [](float t) { return Between(ScreenPose(), StandPose(), 0.0f, 0.9f, t); });

    // --- Treat dances -----------------------------------------------------------------------
    add(ClipNames::Dance1, 3.0f, WrapMode::Loop, [](float t) {
        // Up on the hind legs, swaying, waving its paws in turn.
        CatPose p = Between(StandPose(), RearPose(), 0.0f, 0.4f, t);
        const float on = Hold(0.0f, 3.0f, 0.4f, t);
        p.rootAngles.z = 9.0f * on * Wave(t, 1.0f);
        p.head.z = -10.0f * on * Wave(t, 1.0f);
        // Each paw uses one half of the sway's wave, so they wave in turn: the left while the body
        // tips one way, the right while it tips the other.
        RaisePaw(p, kFrontL, {-0.04f, 0.08f, 0.06f}, on * std::max(0.0f, Wave(t, 1.0f)), 20.0f);
        RaisePaw(p, kFrontR, {0.04f, 0.08f, 0.06f}, on * std::max(0.0f, -Wave(t, 1.0f)), 20.0f);
        p.lids = glm::vec2(0.5f * on);
        p.tailSwish = 10.0f * on;
        p.tailPhase = t / 1.0f * kTau;
        return p;
    });
    add(ClipNames::Dance2, 3.0f, WrapMode::Loop, [](float t) {
        // Twirls round twice with little hops.
        CatPose p = StandPose();
        // Climbs from 0 to 2 with a short rest at 1, so the yaw ends at 720 degrees, the same
        // facing as at the start of the loop.
        const float spin = Ease(0.2f, 1.4f, t) + Ease(1.6f, 2.8f, t);
        p.rootAngles.y = 360.0f * spin;
        // The absolute value turns each half of the wave into a hop, one every 0.3 s, and the
        // envelope keeps the cat on the floor at the loop point.
        p.root.y = 0.03f * std::abs(Wave(t, 0.6f)) * Hold(0.2f, 2.8f, 0.1f, t);
        p.tailLift = 70.0f;
        p.head.x += 12.0f;
        p.lids = {0.4f, 0.4f};
        return p;
    });
    add(ClipNames::Dance3, 3.0f, WrapMode::Loop, [](float t) {
        // Bobs to a beat, stepping in place.
        const CatPose base = StandPose();
        CatPose p = base;
        // Paws 0 and 3 step together, half a beat away from 1 and 2. Gait is not used because the
        // paws only go up and down.
        const float phases[4] = {0.0f, 0.5f, 0.5f, 0.0f};
        for (size_t i = 0; i < 4; ++i) {
            float ph = std::fmod(t / 0.5f + phases[i], 1.0f);
            p.paws[i].y += 0.03f * std::max(0.0f, std::sin(ph * kTau));
        }
        p.pelvis.y -= 0.02f * (0.5f + 0.5f * Wave(t, 0.25f));
        p.neck.x += 12.0f * Wave(t, 0.5f);
        p.head.z = 14.0f * Wave(t, 1.0f);
        p.tailSwish = 12.0f;
        p.tailPhase = t / 1.0f * kTau;
        p.tailLift = 60.0f;
        return p;
    });

    // --- Dressing room ----------------------------------------------------------------------
    add(ClipNames::ShowingOff, 2.6f, WrapMode::Once, [](float t) {
        // Sits up proudly and turns its head to show its best side, then the other.
        CatPose p = Between(StandPose(), SitPose(), 0.0f, 0.4f, t);
        const float proud = Hold(0.2f, 2.5f, 0.3f, t);
        p.pelvisAngles.x += 10.0f * proud;
        p.neck.x += 16.0f * proud;
        p.head.x += 6.0f * proud;
        // The two turns do not overlap: the first ends at 1.4 s and the second starts at 1.5. The
        // tilt in the next line changes sign with them.
        p.head.y += 30.0f * Hold(0.5f, 1.4f, 0.25f, t) - 30.0f * Hold(1.5f, 2.4f, 0.25f, t);
        p.head.z -= 10.0f * Hold(0.5f, 1.4f, 0.25f, t) - 10.0f * Hold(1.5f, 2.4f, 0.25f, t);
        p.lids = glm::vec2(0.5f * proud);
        p.tailLift = 25.0f + 40.0f * proud;
        return p;
    });
    // Ducks under the hat until 0.6 s, then settles it. Arguments are in degrees, and 0 switches a
    // part off: the second hat has no shake, the first no tilt.
    const auto hat = [](float duck, float shake, float tilt) {
        return [=](float t) {
            CatPose p = SitPose();
            const float d = Hold(0.0f, 0.6f, 0.15f, t);
            p.neck.x -= duck * d;
            p.head.x -= duck * 0.6f * d;
            p.ears += glm::vec2(30.0f * d);
            p.lids += glm::vec2(0.8f * d);
            const float s = Hold(0.55f, 1.1f, 0.08f, t);
            p.head.z += shake * s * Wave(t, 0.16f);
            p.head.y += tilt * Hold(0.6f, 1.2f, 0.2f, t);
            return p;
        };
    };
    add(ClipNames::PutOnHat1, 1.2f, WrapMode::Once, hat(18.0f, 14.0f, 0.0f));
    add(ClipNames::PutOnHat2, 1.2f, WrapMode::Once, hat(10.0f, 0.0f, 24.0f));
    add(ClipNames::PutOnHat3, 1.2f, WrapMode::Once, hat(24.0f, 20.0f, -18.0f));
    // Lifts the chin out of the way for most of the clip, shared between neck and head at 1 to
    // 0.8. A tilt of 0 leaves out the sway; scratch adds a right front paw trembling near the
    // neck.
    const auto collar = [](float chin, float tilt, bool scratch) {
        return [=](float t) {
            CatPose p = SitPose();
            const float up = Hold(0.0f, 1.1f, 0.2f, t);
            p.neck.x += chin * up;
            p.head.x += chin * 0.8f * up;
            p.head.z += tilt * up * Wave(t, 0.6f);
            p.lids += glm::vec2(0.6f * up);
            if (scratch) {
                const float s = Hold(0.1f, 1.1f, 0.15f, t);
                RaisePaw(p, kFrontR, {-0.02f, 0.09f, 0.06f}, s, 30.0f);
                p.paws[kFrontR].y += 0.015f * s * Wave(t, 0.14f);
                p.head.y += 15.0f * s;
            }
            return p;
        };
    };
    add(ClipNames::PutOnCollar1, 1.2f, WrapMode::Once, collar(22.0f, 0.0f, false));
    add(ClipNames::PutOnCollar2, 1.2f, WrapMode::Once, collar(12.0f, 18.0f, false));
    add(ClipNames::PutOnCollar3, 1.2f, WrapMode::Once, collar(14.0f, 0.0f, true));
    const auto shoes = [](int style) {
        return [=](float t) {
            CatPose p = StandPose();
            if (style == 1) {
                // Lifts a front paw and shakes it, then the other.
                const float a = Hold(0.0f, 0.55f, 0.12f, t), b = Hold(0.55f, 1.15f, 0.12f, t);
                RaisePaw(p, kFrontL, {0.0f, -0.08f, 0.06f}, a, 45.0f);
                RaisePaw(p, kFrontR, {0.0f, -0.08f, 0.06f}, b, 45.0f);
                p.paws[kFrontL].x -= 0.01f * a * Wave(t, 0.1f);
                p.paws[kFrontR].x += 0.01f * b * Wave(t, 0.1f);
                p.neck.x -= 20.0f * (a + b);
                p.head.y += -14.0f * a + 14.0f * b;
            } else if (style == 2) {
                // High steps on the spot.
                for (size_t i = 0; i < 4; ++i)
                    p.paws[i].y +=
                        0.045f * std::max(0.0f, std::sin(t / 0.4f * kTau +
                                                         (i == 0 || i == 3 ? 0.0f : 3.14159f)));
                // Constant, as the stepping lasts the whole clip: three cycles of 0.4 s, with paws
                // 0 and 3 half a cycle away from the other two.
                p.neck.x -= 24.0f;
                p.head.x -= 10.0f;
            } else {
                // Looks down at its feet, shakes a hind paw.
                const float d = Hold(0.0f, 1.2f, 0.2f, t);
                p.neck.x -= 30.0f * d;
                p.head.x -= 20.0f * d;
                p.head.y += 25.0f * d;
                const float lift = Hold(0.3f, 1.0f, 0.12f, t);
                p.paws[kRearR] += glm::vec3(0.01f, 0.05f, -0.03f) * lift;
                p.paws[kRearR].x += 0.012f * lift * Wave(t, 0.1f);
            }
            return p;
        };
    };
    add(ClipNames::PutOnShoes1, 1.2f, WrapMode::Once, shoes(1));
    add(ClipNames::PutOnShoes2, 1.2f, WrapMode::Once, shoes(2));
    add(ClipNames::PutOnShoes3, 1.2f, WrapMode::Once, shoes(3));
    return c;
}

}  // namespace

const std::vector<ClipDesc>& CatClipDescs() {
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // all callers share one list. C++ guarantees that the initialisation runs once, even with
    // several threads.
    static const std::vector<ClipDesc> clips = BuildClips();
    return clips;
}

}  // namespace catgen
