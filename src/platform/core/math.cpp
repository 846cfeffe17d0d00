#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

glm::quat NormalizedOrIdentity(glm::quat q) {
    const float len = glm::length(q);
    if (!(len > 1e-20f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / len;
}

}  // namespace

// --- scalar angles -------------------------------------------------------------------------

float Repeat360(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 can round up to 360 itself; -0 is folded to +0 so that
    // a read-back never carries a sign bit the writer did not mean.
    if (r >= 360.0f || r == 0.0f) r = 0.0f;
    return r;
}

float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    if (std::fabs(diff) <= maxDelta) return target;
    return current + (diff > 0.0f ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 diff = target - current;
    const float dist = glm::length(diff);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + diff / dist * maxDelta;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// --- rotations ------------------------------------------------------------------------------

glm::quat EulerToQuat(glm::vec3 degrees) {
    // Built in double so that authored angles such as 90 or 180 land as close to the exact
    // rotation as a float quaternion can hold.
    const glm::dquat qx = glm::angleAxis(degrees.x * kDegToRad, glm::dvec3(1.0, 0.0, 0.0));
    const glm::dquat qy = glm::angleAxis(degrees.y * kDegToRad, glm::dvec3(0.0, 1.0, 0.0));
    const glm::dquat qz = glm::angleAxis(degrees.z * kDegToRad, glm::dvec3(0.0, 0.0, 1.0));
    return glm::quat(glm::normalize(qy * qx * qz));
}

// With R = Ry * Rx * Rz, row 1 column 2 is -sin x, and column 2 / row 1 carry y and z scaled by
// cos x. Near x = +-90 those lose all precision, but the 2x2 block of rows 0, 2 and columns 0, 1
// still holds y - z scaled by (1 + sin x) and y + z scaled by (1 - sin x). Taking y from the
// better conditioned of the two keeps the rebuilt rotation exact to float precision for every
// input, gimbal or not.
glm::vec3 QuatToEuler(glm::quat qf) {
    const glm::dquat q = glm::normalize(glm::dquat(NormalizedOrIdentity(qf)));
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m01 = 2.0 * (x * y - w * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m21 = 2.0 * (y * z + w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double sinX = std::clamp(-m12, -1.0, 1.0);
    const double cosX = std::sqrt(0.5 * (m10 * m10 + m11 * m11 + m02 * m02 + m22 * m22));
    const double ax = std::atan2(sinX, cosX);

    // Below this cos x the split between y and z is float noise: put the whole turn in y.
    constexpr double kGimbalCos = 1e-6;
    const double az = cosX > kGimbalCos ? std::atan2(m10, m11) : 0.0;
    double ay;
    if (sinX >= 0.0) {
        ay = az + std::atan2(m01 - m20, m00 + m21);  // y - z
    } else {
        ay = std::atan2(-(m01 + m20), m00 - m21) - az;  // y + z
    }
    return glm::vec3(Repeat360(static_cast<float>(ax * kRadToDeg)),
                     Repeat360(static_cast<float>(ay * kRadToDeg)),
                     Repeat360(static_cast<float>(az * kRadToDeg)));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const double len = glm::length(glm::dvec3(axis));
    if (!(len > 1e-20)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::dquat q = glm::angleAxis(degrees * kDegToRad, glm::dvec3(axis) / len);
    return glm::quat(q);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float fLen = glm::length(forward);
    if (!(fLen > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / fLen;
    glm::vec3 r = glm::cross(up, f);
    const float rLen = glm::length(r);
    const float upLen = glm::length(up);
    if (!(rLen > 1e-6f * upLen)) return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
    r /= rLen;
    const glm::vec3 u = glm::cross(f, r);
    return NormalizedOrIdentity(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const float fromLen = glm::length(from);
    const float toLen = glm::length(to);
    if (!(fromLen > 1e-12f) || !(toLen > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = from / fromLen;
    const glm::vec3 t = to / toLen;
    const float d = glm::dot(f, t);
    if (d >= 1.0f - 1e-7f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: any axis perpendicular to from does a half turn.
        glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), f);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
        return glm::angleAxis(static_cast<float>(kPi), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(f, t);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t) {
    a = NormalizedOrIdentity(a);
    b = NormalizedOrIdentity(b);
    float cosHalf = glm::dot(a, b);
    if (cosHalf < 0.0f) {
        b = -b;
        cosHalf = -cosHalf;
    }
    if (cosHalf > 0.9995f) return NormalizedOrIdentity(a * (1.0f - t) + b * t);
    const float half = std::acos(cosHalf);
    const float s = std::sin(half);
    return NormalizedOrIdentity(a * (std::sin((1.0f - t) * half) / s) + b * (std::sin(t * half) / s));
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    t = Clamp01(t);
    a = NormalizedOrIdentity(a);
    b = NormalizedOrIdentity(b);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return NormalizedOrIdentity(a * (1.0f - t) + b * t);
}

float Angle(glm::quat a, glm::quat b) {
    a = NormalizedOrIdentity(a);
    b = NormalizedOrIdentity(b);
    if (glm::dot(a, b) < 0.0f) b = -b;
    // For unit quaternions half a turn's angle phi gives |a-b| = 2 sin(phi/2), |a+b| = 2 cos(phi/2);
    // atan2 of those stays precise for small angles where acos(dot) does not.
    const glm::vec4 va(a.x, a.y, a.z, a.w), vb(b.x, b.y, b.z, b.w);
    const double quarter = std::atan2(glm::length(va - vb), glm::length(va + vb));
    return static_cast<float>(4.0 * quarter * kRadToDeg);
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return NormalizedOrIdentity(to);
    float t = std::min(1.0f, maxDegrees / angle);
    t = std::max(t, -(180.0f - angle) / angle);
    return SlerpUnclamped(from, to, t);
}

}  // namespace gw
