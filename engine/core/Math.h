#pragma once
// Vector, rotation, rectangle and colour types of the whole engine, over glm.
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

namespace Mathf {

constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;

/// The smallest positive float: 2^-149 when the processor keeps subnormals, 2^-126 when it flushes them.
/// Decided once, on first use.
float Epsilon();

/// |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon()), strictly.
inline bool Approximately(float a, float b) {
    float difference = std::fabs(b - a);
    float fa = std::fabs(a), fb = std::fabs(b);
    if (difference < 0.000001f * (fa < fb ? fb : fa)) return true;
    // The floor 8 * Epsilon() is 2^-146 or 2^-123: only a difference below 2^-123 needs to know which.
    return difference < 0x1p-123f && difference < Epsilon() * 8.0f;
}

float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);          ///< t clamped to [0, 1]
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
int RoundToInt(float value);                    ///< rounds half to even
float Sign(float value);                        ///< 1 for 0 and above, -1 below
/// A float's bits, for comparing two floats exactly (-0 and +0 apart). Not std::bit_cast: the browser
/// build's standard library has none.
inline uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// Sine, cosine and the arc functions, in radians, giving the same bits on every processor the game
/// ships on. The C library's single-precision versions do not: atan2f and acosf round one input in a
/// thousand differently on x86-64 and 64-bit ARM, and sinf and cosf differ between x86-64 processors with
/// and without fused multiply-add. Its double-precision versions agree everywhere, so these compute in
/// double and round once. Anything a replay depends on uses these; drawing and sound may use std::.
float Sin(float radians);
float Cos(float radians);
/// Sin and Cos of one angle, the same bits as the two calls, for about the price of one.
void SinCos(float radians, float& sine, float& cosine);
/// The double-precision C library rounded once: what Sin and Cos must equal, bit for bit, for tests.
float ReferenceSin(float radians);
float ReferenceCos(float radians);
/// (Cos, Sin) of one angle, the very values the two give, worked out together (SinCos).
Vector2 CosSin(float radians);
float Atan2(float y, float x);
float Acos(float x);                            ///< NaN outside [-1, 1], as std::acos

}  // namespace Mathf

// The small vector helpers are inline: every creature calls them several times a step.
inline float SqrMagnitude(Vector2 v) { return v.x * v.x + v.y * v.y; }
inline float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Magnitude(Vector2 v) { return std::sqrt(SqrMagnitude(v)); }
inline float Magnitude(Vector3 v) { return std::sqrt(SqrMagnitude(v)); }

/// Equal when the squared length of the difference is below 1e-10.
inline bool VectorsEqual(Vector2 a, Vector2 b) { return SqrMagnitude(a - b) < 9.99999944e-11f; }
inline bool VectorsEqual(Vector3 a, Vector3 b) { return SqrMagnitude(a - b) < 9.99999944e-11f; }
/// Unit vector; a vector shorter than 1e-5 gives zero.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);
Vector2 ClampMagnitude(Vector2 v, float maxLength);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector2 Reflect(Vector2 direction, Vector2 normal);
/// Signed angle in degrees from `from` to `to`, counter-clockwise positive.
float SignedAngle(Vector2 from, Vector2 to);
Vector2 Perpendicular(Vector2 v);              ///< rotated 90 degrees counter-clockwise

/// Turns the direction and blends the length, t clamped to [0, 1].
Vector3 Slerp(Vector3 a, Vector3 b, float t);
/// Normalised linear interpolation; the target is negated when the dot product is negative.
Quaternion Nlerp(Quaternion a, Quaternion b, float t);
/// Rotation whose forward (+z) is `forward` and whose up (+y) is as close to `up` as allowed.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
/// Rotation about +z by degrees (the only rotation a 2D game usually needs).
Quaternion RotationZ(float degrees);
/// The rotation's angle about +z in degrees, in (-180, 180].
float AngleZ(Quaternion q);

inline Vector3 ToVector3(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
inline Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }

}  // namespace engine
