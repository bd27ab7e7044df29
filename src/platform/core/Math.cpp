/*
 * Scalar, vector, quaternion and matrix helpers built on glm, without shared state. Angles are
 * passed and returned in degrees and turned into radians inside. The normalizing helpers turn
 * unusable input into a zero vector or the identity rotation, and the rotation functions build on
 * that. Euler angles follow one convention, y * x * z with +z as forward, which both conversions
 * must share.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace tv {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Color::FromBytes(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

float Clamp(float value, float min, float max) {
    // If the bounds are swapped, min wins: Clamp(5, 10, 0) is 10.
    return std::max(min, std::min(max, value));
}
int Clamp(int value, int min, int max) {
    return std::max(min, std::min(max, value));
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero. A descending range works: from 10 to 0, the value 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // Rounding down rather than toward zero wraps negatives upward: -30 with length 360 becomes
    // 330. The clamp absorbs round-off, so the result can equal length.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 2 and t = 5 gives 1, then the cycle restarts at 6.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Picks the shorter way round: from 10 to 350 the raw 340 becomes -20. Exactly half a turn
    // stays +180.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target here prevents overshoot. A negative maxDelta never passes this test
    // and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: near 1000000 it is about 1. The tiny constant
    // keeps it above zero, since the strict comparison would otherwise reject two zeros.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.0f);
}

float Sign(float value) {
    // Zero counts as positive, so the result is never 0.
    return value >= 0.0f ? 1.0f : -1.0f;
}

Vector3 SafeNormalize(const Vector3& v) {
    const float length = glm::length(v);
    // The negated comparison also catches a NaN length, which length <= kEpsilon would let
    // through.
    if (!(length > kEpsilon) || !std::isfinite(length)) return Vector3(0.0f);
    return v / length;
}

Vector2 SafeNormalize(const Vector2& v) {
    const float length = glm::length(v);
    if (!(length > kEpsilon) || !std::isfinite(length)) return Vector2(0.0f);
    return v / length;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector this short has no usable direction to turn from.
    if (la < kEpsilon || lb < kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    // Length and direction are blended separately: halfway from (2, 0, 0) to (0, 4, 0) is a vector
    // of length 3 at 45 degrees.
    const float length = la + (lb - la) * t;
    const float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    // Nearly parallel directions give a cross product too small for a reliable axis, so they are
    // blended linearly.
    if (dot > 0.9995f) return SafeNormalize(LerpUnclamped(na, nb, t)) * length;
    Vector3 axis;
    if (dot < -0.9995f) {
        // Opposite directions: turn about any axis perpendicular to a.
        axis = SafeNormalize(glm::cross(na, std::fabs(na.x) < 0.9f ? kVectorRight : kVectorUp));
    } else {
        axis = SafeNormalize(glm::cross(na, nb));
    }
    const float angle = std::acos(dot) * t;
    return glm::angleAxis(angle, axis) * na * length;
}

float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    // Round-off can push the quotient just past 1, where acos returns NaN.
    const float dot = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * kRad2Deg;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrLength = glm::dot(onNormal, onNormal);
    if (sqrLength < 1e-12f) return Vector3(0.0f);
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 * 2 = 3 along x.
    return onNormal * (glm::dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = glm::length(v);
    if (length > maxLength && length > 0.0f) return v / length * maxLength;
    return v;
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}

Quaternion EulerToQuaternion(const Vector3& degrees) {
    const Vector3 r = degrees * kDeg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, kVectorRight);
    const Quaternion qy = glm::angleAxis(r.y, kVectorUp);
    const Quaternion qz = glm::angleAxis(r.z, kVectorForward);
    // The rightmost factor acts first, so a vector turns about z, then x, then y.
    // QuaternionToEuler relies on this order.
    return qy * qx * qz;
}

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, and negative zero compares equal to
    // zero; both become plain 0.
    if (wrapped >= 360.0f || wrapped == -0.0f) wrapped = 0.0f;
    // Round-off just below a full turn reads as 0, as the pose it describes.
    if (360.0f - wrapped < 1e-4f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

// Returns angles that describe the same rotation, not necessarily the ones it was built from: an x
// of -30 comes back as 330.
Vector3 QuaternionToEuler(const Quaternion& q) {
    // rotation = Ry * Rx * Rz; with m(row, col): m(1,2) = -sin x, m(0,2) = sin y cos x,
    // m(2,2) = cos y cos x, m(1,0) = sin z cos x, m(1,1) = cos z cos x.
    const glm::mat3 m = glm::mat3_cast(SafeNormalize(q));
    // glm indexes a matrix by column first.
    auto at = [&](int row, int col) { return m[col][row]; };
    const float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x, y, z;
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: z folds into y.
        x = std::copysign(kPi / 2.0f, sinX);
        z = 0.0f;
        // Only the combined turn can be recovered here. At x = 90 this yields y - z, so (90, 50,
        // 20) reads back as (90, 30, 0); at x = -90 it yields y + z.
        y = std::atan2(sinX * at(0, 1), at(0, 0));
    } else {
        x = std::asin(sinX);
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = SafeNormalize(axis);
    if (n == Vector3(0.0f)) return kQuaternionIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = SafeNormalize(from);
    const Vector3 b = SafeNormalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return kQuaternionIdentity;
    const float dot = glm::dot(a, b);
    if (dot > 0.999999f) return kQuaternionIdentity;
    // For opposite directions both 1 + dot and the cross product shrink to nothing, so a half turn
    // about a perpendicular axis is built directly. The component test avoids crossing with a
    // nearly parallel vector.
    if (dot < -0.999999f) {
        const Vector3 axis =
            SafeNormalize(glm::cross(a, std::fabs(a.x) < 0.9f ? kVectorRight : kVectorUp));
        return glm::angleAxis(kPi, axis);
    }
    const Vector3 axis = glm::cross(a, b);
    // Normalizing this gives the half-angle form without trigonometry. At 90 degrees it is 1 plus
    // a unit axis, so w becomes 0.707, the cosine of 45.
    return SafeNormalize(Quaternion(1.0f + dot, axis.x, axis.y, axis.z));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = SafeNormalize(forward);
    if (f == Vector3(0.0f)) return kQuaternionIdentity;
    Vector3 right = glm::cross(up, f);
    if (glm::length(right) < 1e-6f) {
        // Looking along up: any roll is as good; keep the shortest turn from +z.
        return FromToRotation(kVectorForward, f);
    }
    right = glm::normalize(right);
    // The given up only settles the roll and need not be perpendicular to forward, so the true up
    // is recomputed to keep the basis orthogonal.
    const Vector3 realUp = glm::cross(f, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = realUp;
    basis[2] = f;
    return SafeNormalize(glm::quat_cast(basis));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float dot = glm::dot(a, b);
    // q and -q are the same rotation; flipping one end takes the shorter arc.
    if (dot < 0.0f) {
        end = -b;
        dot = -dot;
    }
    // The sine below would be close to zero here, so a normalized linear blend replaces the
    // division.
    if (dot > 0.9995f) return SafeNormalize(a + (end - a) * t);
    const float theta = std::acos(Clamp(dot, -1.0f, 1.0f));
    const float s = std::sin(theta);
    return SafeNormalize(a * (std::sin((1.0f - t) * theta) / s) + end * (std::sin(t * theta) / s));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return SafeNormalize(a * (1.0f - t) + end * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(std::fabs(glm::dot(SafeNormalize(a), SafeNormalize(b))), 1.0f);
    // Angles under roughly 0.16 degrees read as 0, which makes RotateTowards finish on its target.
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(SafeNormalize(q));
}

Quaternion SafeNormalize(const Quaternion& q) {
    const float length = std::sqrt(glm::dot(q, q));
    if (!(length > 1e-12f) || !std::isfinite(length)) return kQuaternionIdentity;
    return q / length;
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(SafeNormalize(rotation));
    // Scaling the columns applies scale before rotation, and the translation comes last.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point) {
    const Vector4 r = m * Vector4(point, 1.0f);
    // Only a projective matrix needs the divide; a w of 0 is returned undivided.
    if (r.w == 0.0f || r.w == 1.0f) return Vector3(r);
    return Vector3(r) / r.w;
}

Vector3 MultiplyVector(const Matrix4& m, const Vector3& direction) {
    // With w at 0 the translation drops out, while rotation and scale still apply.
    return Vector3(m * Vector4(direction, 0.0f));
}

}  // namespace tv
