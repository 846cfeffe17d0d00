#pragma once
// Angle and rotation helpers shared by the whole game.
//
// Conventions the authored data depends on: +x right, +y up, +z forward; angles in degrees;
// Euler angles (x, y, z) are applied z first, then x, then y about world-fixed axes, so
// EulerToQuat(v) == AngleAxis(v.y, Y) * AngleAxis(v.x, X) * AngleAxis(v.z, Z). A positive
// rotation about +y turns forward (+z) toward right (+x).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gw {

// --- scalar angles -------------------------------------------------------------------------

inline constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Exact modulo into [0, 360): a value already in range comes back bit for bit, a negative one
// has 360 added, and a result that rounds to 360 becomes 0.
float Repeat360(float angle);

// Shortest signed difference from a to b, in (-180, 180].
float DeltaAngle(float a, float b);

// Steps current toward target by at most maxDelta and never overshoots.
float MoveTowards(float current, float target, float maxDelta);
// As MoveTowards, but the short way around the circle; returns target once within maxDelta.
float MoveTowardsAngle(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);

float Clamp01(float value);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// t is clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);

// Neither NaN nor infinite in any coordinate.
bool IsFinite(glm::vec3 v);

// --- rotations ------------------------------------------------------------------------------

glm::quat EulerToQuat(glm::vec3 degrees);
// The angles (z, then x, then y) of a rotation, each in [0, 360). x comes from [-90, 90], so it
// reads in [0, 90] or [270, 360). At x = +-90 only y - z (or y + z) is defined: z is then 0 and
// y carries the whole turn.
glm::vec3 QuatToEuler(glm::quat q);

// Unit-length axis; a zero axis gives identity.
glm::quat AngleAxis(float degrees, glm::vec3 axis);

// The rotation whose +z is forward and whose +y is as close to up as possible. A zero forward
// gives identity; a forward parallel to up gives the shortest turn from +z to forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

// Shortest-arc rotation turning direction from into direction to; identity if either is zero.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);

// Spherical interpolation the short way round; t clamped to [0, 1].
glm::quat Slerp(glm::quat a, glm::quat b, float t);
// As Slerp, extrapolating beyond [0, 1].
glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t);
// Normalised linear interpolation the short way round; t clamped to [0, 1].
glm::quat Nlerp(glm::quat a, glm::quat b, float t);

// Angle in degrees, [0, 180], between two rotations (q and -q are the same rotation).
float Angle(glm::quat a, glm::quat b);

// Turns from toward to by at most maxDegrees, never past to. A negative maxDegrees turns away,
// at most until the rotation is opposite to to.
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);

}  // namespace gw
