#pragma once

#include <array>
#include <memory>

#include "engine/math/Vector3.h"

class btCollisionWorld;

namespace engine {

// The character's upright capsule as Bullet sees it: convex sweeps of the capsule through the
// world, pushing it out of what it overlaps (Bullet's contact test), and short rays. The
// character's own colliders and bodies, and every trigger, are passed through. Bullet types
// stay in the .cpp.
class CharacterCapsule {
public:
    struct Hit {
        bool hit = false;
        float fraction = 1.0f;  // of the way from `from` to `to`
        Vector3 point;
        Vector3 normal;
    };

    CharacterCapsule();
    ~CharacterCapsule();
    CharacterCapsule(const CharacterCapsule&) = delete;
    CharacterCapsule& operator=(const CharacterCapsule&) = delete;

    // From end to end, caps included.
    void SetShape(float radius, float height);
    float radius() const { return radius_; }
    float height() const { return height_; }

    // Objects whose Bullet user pointer is one of these are passed through (own parts).
    void SetIgnored(const std::array<const void*, 8>& ignored) { ignored_ = ignored; }
    // Whether sweeps pass through an object with this user pointer (own parts, and triggers,
    // which have no contact response).
    bool PassesThrough(const void* userPointer, bool hasContactResponse) const;

    // The first blocking contact of the capsule's centre moving from `from` to `to`. Surfaces
    // the capsule moves away from do not block.
    Hit Sweep(btCollisionWorld& world, const Vector3& from, const Vector3& to) const;
    // How far the centre can go along `motion` (up to its length) and stay `skin` away from
    // whatever blocks it; `hit` tells what does.
    float Cast(btCollisionWorld& world, const Vector3& from, const Vector3& motion, float skin, Hit& hit) const;
    // The centre moved out of any solid the capsule overlaps there (a few passes).
    Vector3 Recover(btCollisionWorld& world, const Vector3& centre) const;
    // The first solid on the ray within `length`.
    Hit Ray(btCollisionWorld& world, const Vector3& from, const Vector3& direction, float length) const;

private:
    struct Bullet;

    std::unique_ptr<Bullet> bt_;
    float radius_ = 0.3f;
    float height_ = 1.8f;
    std::array<const void*, 8> ignored_{};
};

}  // namespace engine
