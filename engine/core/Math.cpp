#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace Mathf {

float Epsilon() {
    // volatile keeps the compiler from folding the test at build time: what matters is the processor's mode.
    static const float epsilon = [] {
        volatile float subnormal = std::numeric_limits<float>::denorm_min();
        return subnormal == 0.0f ? std::numeric_limits<float>::min() : std::numeric_limits<float>::denorm_min();
    }();
    return epsilon;
}

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon() * 8.0f);
}

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Sin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float Cos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
Vector2 CosSin(float radians) {
    // Both of one argument in one function: the compiler makes them one library call where it has one.
    double r = static_cast<double>(radians);
    return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace Mathf


Vector2 Normalized(Vector2 v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

Vector3 Normalized(Vector3 v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = SqrMagnitude(v);
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float sqr = SqrMagnitude(delta);
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqr = SqrMagnitude(delta);
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Reflect(Vector2 direction, Vector2 normal) {
    float factor = -2.0f * (normal.x * direction.x + normal.y * direction.y);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}

float SignedAngle(Vector2 from, Vector2 to) {
    return Mathf::Atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * Mathf::Rad2Deg;
}

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = Magnitude(a), lengthB = Magnitude(b);
    if (lengthA < 1e-6f || lengthB < 1e-6f) return a + (b - a) * t;
    Vector3 dirA = a / lengthA, dirB = b / lengthB;
    float dot = Mathf::Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    float angle = Mathf::Acos(dot) * t;
    Vector3 direction;
    if (dot > 0.9995f) {
        direction = Normalized(dirA + (dirB - dirA) * t);
    } else {
        Vector3 ortho = dirB - dirA * dot;
        if (SqrMagnitude(ortho) < 1e-12f) {
            // Opposite vectors: any perpendicular axis will do.
            ortho = std::fabs(dirA.x) < 0.9f ? glm::cross(dirA, Vector3(1, 0, 0)) : glm::cross(dirA, Vector3(0, 1, 0));
        }
        ortho = Normalized(ortho);
        direction = dirA * Mathf::Cos(angle) + ortho * Mathf::Sin(angle);
    }
    return direction * (lengthA + (lengthB - lengthA) * t);
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0.0f) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) r = glm::cross(Vector3(1, 0, 0), f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion RotationZ(float degrees) {
    // glm::angleAxis, with the sine and cosine that agree on every processor.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    return Quaternion(Mathf::Cos(half), 0.0f, 0.0f, Mathf::Sin(half));
}

float AngleZ(Quaternion q) {
    Vector3 right = q * Vector3(1, 0, 0);
    return Mathf::Atan2(right.y, right.x) * Mathf::Rad2Deg;
}

}  // namespace engine
