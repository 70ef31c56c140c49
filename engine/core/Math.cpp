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


float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

namespace {
// Sine and cosine of a float come from a short double-precision evaluation, far more accurate than a float
// needs, and its result is kept only when every value within its error bound rounds to the same float: then
// it is the float the C library's double sin/cos round to, bit for bit. Otherwise (one input in about a
// million), and for inputs too large to reduce cheaply, the C library answers. The C library's own sin and
// cos pay for saving and restoring the rounding mode on every call, which the creatures' walk cycles feel.

// pi/2 in two parts: the first 25 bits, so n * kPio2Hi is exact for any n below 2^28, and the rest.
constexpr double kInvPio2 = 6.36619772367581382433e-01;
constexpr double kPio2Hi = 1.57079631090164184570e+00;
constexpr double kPio2Lo = 1.58932547735281966916e-08;
// Beyond this the quotient by pi/2 needs more than the two parts above.
constexpr float kFastLimit = 524288.0f;  // 2^19
// Rounds a double to the nearest whole number (ties to even) with the default rounding mode.
constexpr double kToInt = 6755399441055744.0;  // 1.5 * 2^52

// Minimax polynomials for sin and cos on [-pi/4, pi/4], relative error below 2^-57. Both are evaluated and
// one picked, with no branch: the quadrant of a creature's walk-cycle angle is a coin toss for the predictor.
struct KernelPair {
    double sin, cos;
};
// Inlined into each caller: a call of its own showed in profiles, for a body of a dozen multiplications.
[[gnu::always_inline]] inline KernelPair Kernels(double x) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    double z = x * x, w = z * z;
    double rs = S2 + z * (S3 + z * S4) + z * w * (S5 + z * S6);
    double rc = z * (C1 + z * (C2 + z * C3)) + w * w * (C4 + z * (C5 + z * C6));
    double hz = 0.5 * z, one = 1.0 - hz;
    return {x + z * x * (S1 + z * rs), one + (((1.0 - one) - hz) + z * rc)};
}

// The reduced argument x - n * pi/2 and n, for |x| <= kFastLimit. For a float x the first subtraction is
// exact; the error left is below 2^-58 absolute plus half an ulp of the result.
double Reduce(float radians, int& n) {
    double x = radians;
    double whole = (x * kInvPio2 + kToInt) - kToInt;
    n = static_cast<int>(whole);
    return (x - whole * kPio2Hi) - whole * kPio2Lo;
}

// True when `value`, within 2^-45 relative plus 2^-56 absolute of the exact result, rounds to one float
// only. The C library's result lies in the same interval (it is within an ulp of a double), so it rounds
// alike.
bool RoundsSurely(double value) {
    double margin = std::fabs(value) * 0x1p-45 + 0x1p-56;
    return static_cast<float>(value - margin) == static_cast<float>(value + margin);
}

// sin(r + quadrant * pi/2).
[[gnu::always_inline]] inline double SinOfReduced(double r, int quadrant) {
    // Indexed rather than chosen: the compiler turns a choice back into a branch.
    KernelPair k = Kernels(r);
    const double both[2] = {k.sin, k.cos};
    constexpr double kSign[2] = {1.0, -1.0};
    return both[quadrant & 1] * kSign[(quadrant >> 1) & 1];
}
}  // namespace

void SinCos(float radians, float& sine, float& cosine) {
    // One reduction and one pair of kernels for both; each result falls back on its own.
    if (std::fabs(radians) <= kFastLimit && radians != 0.0f) {
        int n;
        double r = Reduce(radians, n);
        KernelPair k = Kernels(r);
        const double both[4] = {k.sin, k.cos, -k.sin, -k.cos};
        double s = both[n & 3], c = both[(n + 1) & 3];
        sine = RoundsSurely(s) ? static_cast<float>(s) : static_cast<float>(std::sin(static_cast<double>(radians)));
        cosine = RoundsSurely(c) ? static_cast<float>(c) : static_cast<float>(std::cos(static_cast<double>(radians)));
        return;
    }
    if (radians == 0.0f) {
        sine = radians;
        cosine = 1.0f;
        return;
    }
    sine = Sin(radians);
    cosine = Cos(radians);
}

float Sin(float radians) {
    // Zero keeps its sign (the kernel would turn -0 into +0): the sine of +-0 is itself, as the C library
    // gives it. Unturned shapes ask for it every step, and the C library's call is the slow one.
    if (radians == 0.0f) return radians;
    if (std::fabs(radians) <= kFastLimit) {
        int n;
        double r = Reduce(radians, n);
        double value = SinOfReduced(r, n & 3);
        if (RoundsSurely(value)) return static_cast<float>(value);
    }
    return static_cast<float>(std::sin(static_cast<double>(radians)));
}

float Cos(float radians) {
    if (std::fabs(radians) <= kFastLimit) {
        int n;
        double r = Reduce(radians, n);
        double value = SinOfReduced(r, (n + 1) & 3);
        if (RoundsSurely(value)) return static_cast<float>(value);
    }
    return static_cast<float>(std::cos(static_cast<double>(radians)));
}

float ReferenceSin(float radians) { return static_cast<float>(std::sin(static_cast<double>(radians))); }
float ReferenceCos(float radians) { return static_cast<float>(std::cos(static_cast<double>(radians))); }
Vector2 CosSin(float radians) {
    float sine, cosine;
    SinCos(radians, sine, cosine);
    return {cosine, sine};
}
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Acos(float x) { return static_cast<float>(std::acos(static_cast<double>(x))); }

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot. A negative maxDelta fails this test and
    // steps away from the target instead.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs rounding
// error at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    // One cycle is there and back, twice the length: for t = 4 and length 3 the result is 3 - |4 -
    // 3| = 2.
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
    // Also returns a zero vector before the division below.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float sqr = SqrMagnitude(delta);
    // The zero test guards the division by the distance. From (0, 0) towards (3, 4) by 2.5, 25
    // exceeds 6.25, so the step is (0.6, 0.8) * 2.5 = (1.5, 2).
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
    // Expects a unit normal: (1, -1) against (0, 1) gives factor 2 and the result (1, 1).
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
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(q);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0.0f) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    // Forward is parallel to up, as when looking straight up with the default up, so x stands in
    // for it.
    if (SqrMagnitude(r) < 1e-12f) r = glm::cross(Vector3(1, 0, 0), f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion RotationZ(float degrees) {
    // glm::angleAxis, with the sine and cosine that agree on every processor.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float sine, cosine;
    Mathf::SinCos(half, sine, cosine);
    return Quaternion(cosine, 0.0f, 0.0f, sine);
}

float AngleZ(Quaternion q) {
    Vector3 right = q * Vector3(1, 0, 0);
    return Mathf::Atan2(right.y, right.x) * Mathf::Rad2Deg;
}

}  // namespace engine
