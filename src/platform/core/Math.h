#pragma once
// Vector, rotation and colour types of the engine, and the few helpers whose edge cases the game
// relies on.
//
// Coordinates are LEFT-HANDED: +x right, +y up, +z forward. A camera at z > 0 looking along -z
// sees the living room. Rotations use the ordinary quaternion algebra of GLM (a positive angle
// about +y turns +z towards +x), so the numbers are exactly the ones the game's data expects; only
// the renderer converts to OpenGL's right-handed view space (by mirroring z in the view matrix).
// Euler angles are in degrees and applied Z first, then X, then Y (rotation = Ry * Rx * Rz).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tv {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline const Vector3 kVectorZero{0.0f, 0.0f, 0.0f};
inline const Vector3 kVectorOne{1.0f, 1.0f, 1.0f};
inline const Vector3 kVectorUp{0.0f, 1.0f, 0.0f};
inline const Vector3 kVectorDown{0.0f, -1.0f, 0.0f};
inline const Vector3 kVectorRight{1.0f, 0.0f, 0.0f};
inline const Vector3 kVectorLeft{-1.0f, 0.0f, 0.0f};
inline const Vector3 kVectorForward{0.0f, 0.0f, 1.0f};
inline const Vector3 kVectorBack{0.0f, 0.0f, -1.0f};
inline const Quaternion kQuaternionIdentity{1.0f, 0.0f, 0.0f, 0.0f};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    // Components clamped to [0, 1] first, like colours read from a colour picker.
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // 0-255 channels, as colour markup and 8-bit textures give them.
    static Color FromBytes(int r, int g, int b, int a = 255);

    Vector4 ToVector() const { return {r, g, b, a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(const Color& c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

// --- Scalars ---------------------------------------------------------------------------------
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // 0 when a == b
float LerpAngle(float a, float b, float t);        // degrees, the short way round
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);            // t wrapped into [0, length)
float PingPong(float t, float length);          // t bounced between 0 and length
float DeltaAngle(float current, float target);  // shortest signed difference, degrees
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for 0 and positive, -1 for negative

// --- Vectors ---------------------------------------------------------------------------------
// Zero for a (near) zero vector instead of GLM's NaN.
Vector3 SafeNormalize(const Vector3& v);
Vector2 SafeNormalize(const Vector2& v);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);  // t clamped
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);  // directions and lengths, t clamped
float Distance(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to);  // degrees in [0, 180]; 0 for zero vectors
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Scale(const Vector3& a, const Vector3& b);  // component-wise product

// --- Rotations -------------------------------------------------------------------------------
// Degrees, applied Z then X then Y.
Quaternion EulerToQuaternion(const Vector3& degrees);
// Degrees, each in [0, 360). At the poles (x = 90 or 270) z is 0 and y carries the turn.
Vector3 QuaternionToEuler(const Quaternion& q);
// The rotation whose +z looks along forward with +y as close to up as possible. Identity for a
// zero forward; a forward parallel to up still gives a valid rotation.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kVectorUp);
Quaternion AngleAxis(float degrees, const Vector3& axis);  // identity for a zero axis
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped, short path
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised, t clamped
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]
Quaternion Inverse(const Quaternion& q);
// Unit length; identity for a zero or non-finite quaternion.
Quaternion SafeNormalize(const Quaternion& q);

// Translation * rotation * scale.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4& m, const Vector3& point);  // with perspective divide
Vector3 MultiplyVector(const Matrix4& m, const Vector3& direction);

}  // namespace tv
