#pragma once

#include <array>

#include "engine/character/CharacterCapsule.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Transform;

// The first-person character: an upright capsule that walks on colliders through Bullet's
// convex sweeps (ground test, gravity, a slope limit and a step height), turned only by its
// yaw input, with a camera rig: the view target carries the pitch, the view camera looks
// through it, and the crouched camera takes over while crouched. It moves once per physics
// step (CharacterSystem), along the movement direction at its own speeds; the object's origin
// is the standing capsule's centre. A kinematic Rigidbody with a collider on the same object
// lets triggers see it; its own colliders never stop it.
class PlayerCharacterController : public Component {
public:
    float radius = 0.3f;
    float height = 1.8f;
    float crouchHeight = 1.2f;
    float walkSpeed = 2.5f;       // m/s at a movement direction of length 1
    float crouchSpeed = 1.25f;
    float jumpHeight = 1.0f;      // metres
    float gravity = 9.81f;        // m/s², downwards
    float stepOffset = 0.3f;      // tallest step climbed, metres
    float slopeLimit = 45.0f;     // steepest walkable ground, degrees
    Ref<Transform> viewTarget;
    Ref<Camera> viewCamera;
    Ref<Camera> crouchedCamera;

    // The transform of the camera the character looks through now (the crouched one while
    // crouched, when there is one); the view target, then the character itself, without cameras.
    Transform* GetCameraTransform() const;
    Vector3 GetUpVector() const;

    // World direction to move along; its length scales the speed. Kept until written again.
    void SetMovementDirection(const Vector3& direction) { movementDirection_ = direction; }
    const Vector3& movementDirection() const { return movementDirection_; }
    // Degrees about the character's up axis, positive turns right; applied and cleared at the
    // next step.
    void AddYawInput(float degrees) { pendingYaw_ += degrees; }
    float pendingYaw() const { return pendingYaw_; }
    // Degrees of view pitch, positive raises the view; the sum is clamped into [minPitch,
    // maxPitch] with the angles compared modulo 360. Zero does nothing.
    void AddPitchInput(float degrees, float minPitch, float maxPitch);
    float pitch() const { return pitch_; }
    // The clamp of AddPitchInput: `angle` into [min, max] on the circle, a value outside going
    // to the nearer limit; the result in (-180, 180].
    static float ClampAngle(float angle, float min, float max);

    void Jump() { jumpRequested_ = true; }
    void StopJumping();
    void Crouch();
    void UnCrouch() { wantsCrouch_ = false; }
    bool isCrouched() const { return crouched_; }
    bool isJumping() const { return jumping_; }

    // Metres per second over the last step, and whether it stands on walkable ground.
    Vector3 velocity() const { return velocity_; }
    float GetSpeed() const { return velocity_.magnitude(); }
    bool IsGrounded() const { return grounded_; }

    // One physics step of dt seconds (CharacterSystem).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 Centre() const;
    Vector3 CentreOffset() const;
    Vector3 MoveHorizontally(btCollisionWorld& world, Vector3 pos, const Vector3& motion);
    Vector3 MoveVertically(btCollisionWorld& world, Vector3 pos, float dt);
    Vector3 Slide(btCollisionWorld& world, Vector3 pos, Vector3 motion, bool* steepSlope) const;
    bool StandsOn(btCollisionWorld& world, const CharacterCapsule::Hit& hit, const Vector3& centre) const;
    void ApplyCrouch(bool crouched);
    void CollectOwnParts();

    CharacterCapsule capsule_;
    Vector3 movementDirection_;
    Vector3 velocity_;
    float pendingYaw_ = 0.0f;
    float pitch_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
    bool jumpRequested_ = false;
    bool jumping_ = false;
    bool crouched_ = false;
    bool wantsCrouch_ = false;
    bool registered_ = false;
};

}  // namespace engine
