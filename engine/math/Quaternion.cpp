#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Wraps degrees into [0, 360), also when rounding to float would give 360 itself.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// Rotation from an orthonormal basis given as the matrix m[row][column].
Quaternion FromMatrix(const float m[3][3]) {
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Worked in double: near straight up or down the split between yaw and roll is delicate.
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (!(length > 0.0) || !std::isfinite(length)) return Vector3::zero();
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;

    // Rotation matrix entries of R = Ry(yaw) * Rx(pitch) * Rz(roll):
    //   m02 = sin(yaw) cos(pitch), m22 = cos(yaw) cos(pitch), m12 = -sin(pitch),
    //   m10 = cos(pitch) sin(roll), m11 = cos(pitch) cos(roll).
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw;
    double roll;
    if (cosPitch > 1e-7) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        roll = 0.0;
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * kRad2Deg), WrapDegrees(yaw * kRad2Deg), WrapDegrees(roll * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(upwards.normalized(), f);
    if (r.magnitude() < 1e-6f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    // The basis vectors are the columns: right, up, forward.
    const float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: half a turn about an axis across `from`, preferably about up.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a).normalized();
        if (axis == Vector3::zero()) axis = Vector3::ProjectOnPlane(Vector3::right(), a).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    if (cosine > 0.9995f) {
        // Nearly the same rotation: a straight blend is exact enough and avoids dividing by ~0.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(cosine);
        const float sine = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return Quaternion(a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb)
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float wa = 1.0f - t;
    const float wb = Dot(a, b) < 0.0f ? -t : t;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The rotation from a to b; atan2 makes the scale of either irrelevant and keeps small angles exact.
    const Quaternion d = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    const float vectorLength = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(vectorLength, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
