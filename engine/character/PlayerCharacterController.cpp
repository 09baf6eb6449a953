/*
 * Moves the character once per fixed step by sweeping its capsule through the physics world. Input
 * calls mostly store wishes (direction, yaw, jump, standing up), and Simulate consumes them in a
 * fixed order: turn, resize, stand up, jump or gravity, push out of overlaps, move across, move
 * vertically. Positions handed between the movement helpers are capsule centres; CentreOffset
 * converts to and from the object's origin. The grounded flag set by one step's vertical move
 * decides in the next whether jumping and stepping up are allowed.
 */
#include "engine/character/PlayerCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/character/CharacterSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflection/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kSkin = 0.01f;          // gap kept to surfaces, metres
constexpr float kGroundProbe = 0.1f;    // how far below the feet ground still counts (and is snapped to)
// As the cosine of the tilt, 0.2 is about 78 degrees: anything steeper counts as a wall, and what
// lies between it and the slope limit as a steep slope.
constexpr float kVerticalFace = 0.2f;   // a surface with less upward normal than this is a wall or a riser
const Vector3 kUp = Vector3::up();

// An angle in (-180, 180].
float Normalize180(float a) {
    // fmod keeps the sign, so the result lies within a turn either way and one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

// Works with the distance from the middle of the range, so limits may cross the wrap. For 300 to
// 420 the centre is 0 and half is 60: 350 is 10 below the centre and comes back as -10, while 100
// goes to 60. A range of a full turn or more does not clamp, and a max below min acts as a range
// holding only min.
float PlayerCharacterController::ClampAngle(float angle, float min, float max) {
    float span = max - min;
    if (span >= 360.0f) return Normalize180(angle);
    if (span < 0.0f) span = 0.0f;
    float half = span * 0.5f;
    float centre = Normalize180(min + half);
    float fromCentre = Normalize180(angle - centre);
    if (fromCentre > half) return Normalize180(centre + half);
    if (fromCentre < -half) return Normalize180(centre - half);
    return Normalize180(angle);
}

// The pitch is tracked even without a view target. With one, its whole local rotation is replaced,
// so any yaw or roll set on it is lost.
void PlayerCharacterController::AddPitchInput(float degrees, float minPitch, float maxPitch) {
    if (degrees == 0.0f) return;
    pitch_ = ClampAngle(pitch_ + degrees, minPitch, maxPitch);
    // Positive pitch raises the view: a turn of -pitch about the view target's x axis.
    if (Transform* target = viewTarget.get()) target->SetLocalRotation(Quaternion::Euler(-pitch_, 0.0f, 0.0f));
}

Transform* PlayerCharacterController::GetCameraTransform() const {
    if (crouched_ && crouchedCamera) return crouchedCamera->transform();
    if (viewCamera) return viewCamera->transform();
    if (viewTarget) return viewTarget.get();
    return transform();
}

Vector3 PlayerCharacterController::GetUpVector() const { return transform()->up(); }

void PlayerCharacterController::StopJumping() {
    // Letting go early while still rising makes a lower jump.
    if (jumping_ && verticalSpeed_ > 0.0f) verticalSpeed_ *= 0.5f;
    // Clearing the flag keeps a second call from halving the speed again. Height goes with the
    // square of speed, so halving it leaves a quarter of the remaining rise.
    jumping_ = false;
}

// Crouching takes effect at once, since the smaller capsule needs no extra room. UnCrouch only
// clears the wish; Simulate stands the character up when there is space.
void PlayerCharacterController::Crouch() {
    wantsCrouch_ = true;
    if (!crouched_) ApplyCrouch(true);
}

void PlayerCharacterController::ApplyCrouch(bool crouched) {
    crouched_ = crouched;
    capsule_.SetShape(radius, crouched ? crouchHeight : height);
    // Without a crouched camera the view camera stays as it is, so the view is not left without
    // one.
    if (crouchedCamera) {
        crouchedCamera->SetEnabled(crouched);
        if (viewCamera) viewCamera->SetEnabled(!crouched);
    }
}

void PlayerCharacterController::OnEnable() {
    capsule_.SetShape(radius, crouched_ ? crouchHeight : height);
    // Own parts are gathered only here, so colliders or bodies added later are not ignored until
    // the component is enabled again.
    CollectOwnParts();
    world().Get<CharacterSystem>().Add(this);
    registered_ = true;
}

void PlayerCharacterController::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    // Find may return null, in which case there is no list to leave.
    if (auto* system = world().Find<CharacterSystem>()) system->Remove(this);
}

// Colliders and bodies share the capsule's eight slots, colliders first. Slots left over stay
// null, which PassesThrough does not treat as a match.
void PlayerCharacterController::CollectOwnParts() {
    std::array<const void*, 8> own{};
    std::size_t n = 0;
    for (auto* c : gameObject()->GetComponentsInChildren<Collider>(true))
        if (n < own.size()) own[n++] = c;
    for (auto* b : gameObject()->GetComponentsInChildren<Rigidbody>(true))
        if (n < own.size()) own[n++] = b;
    capsule_.SetIgnored(own);
}

// With heights 1.8 and 1.2 the offset is -0.3: the crouched centre is 0.3 below the origin and its
// feet 0.6 lower, at the same -0.9 as when standing. Standing gives zero.
Vector3 PlayerCharacterController::CentreOffset() const {
    // The feet stay where they are when crouching: the smaller capsule sits lower.
    return kUp * -((height - capsule_.height()) * 0.5f);
}

Vector3 PlayerCharacterController::Centre() const { return transform()->position() + CentreOffset(); }

void PlayerCharacterController::Simulate(float dt) {
    // Written this way it also turns away NaN, and it protects the division by dt at the end.
    if (!(dt > 0.0f)) return;
    Transform* t = transform();
    if (pendingYaw_ != 0.0f) {
        t->SetRotation(Quaternion::AngleAxis(pendingYaw_, t->up()) * t->rotation());
        pendingYaw_ = 0.0f;
    }
    // Picks up changes to the public size fields between steps.
    capsule_.SetShape(radius, crouched_ ? crouchHeight : height);

    PhysicsWorld* physics = world().Find<PhysicsWorld>();
    if (physics && physics->NeedsSync()) physics->Sync();
    btCollisionWorld* world = physics ? &physics->bullet().world : nullptr;

    // Standing up again needs room above.
    if (crouched_ && !wantsCrouch_) {
        // Sweeping the crouched capsule up by the height difference brings its top exactly to the
        // standing top. If something blocks it, the character stays crouched and tries again next
        // step.
        float rise = height - crouchHeight;
        Vector3 c = Centre();
        if (!world || !capsule_.Sweep(*world, c, c + kUp * rise).hit) ApplyCrouch(false);
    }

    // Taken after standing up, because that changes the centre's offset; an earlier value would
    // put the feet at the wrong height.
    Vector3 start = Centre();
    Vector3 pos = start;
    if (jumpRequested_) {
        // The request is used up even in the air, so a jump asked for while falling is not saved
        // for the landing.
        jumpRequested_ = false;
        if (grounded_) {
            // From v² = 2gh: a height of 1 m at 9.81 gives about 4.43 m/s. Clearing grounded_ lets
            // gravity act in this same step and turns off stepping up.
            verticalSpeed_ = std::sqrt(2.0f * gravity * std::max(jumpHeight, 0.0f));
            grounded_ = false;
            jumping_ = true;
        }
    }
    if (grounded_) verticalSpeed_ = 0.0f;
    else verticalSpeed_ -= gravity * dt;

    // The vertical part is removed without normalizing, so a direction of length 0.5 still means
    // half speed.
    Vector3 flat = movementDirection_ - kUp * Vector3::Dot(movementDirection_, kUp);
    Vector3 motion = flat * ((crouched_ ? crouchSpeed : walkSpeed) * dt);

    if (!world) {
        pos = pos + motion + kUp * (verticalSpeed_ * dt);
        grounded_ = false;
    } else {
        // Overlaps are cleared first so that the sweeps start from free space.
        pos = capsule_.Recover(*world, pos);
        if (motion.sqrMagnitude() > 1e-12f) pos = MoveHorizontally(*world, pos, motion);
        pos = MoveVertically(*world, pos, dt);
    }
    // This is the distance actually covered, so blocked movement and pushes from Recover count,
    // not the requested speed.
    velocity_ = (pos - start) / dt;
    t->SetPosition(pos - CentreOffset());
}

// Crossing a 0.2 step with a stepOffset of 0.3: the capsule rises 0.3, moves across, then falls
// 0.1, ending 0.2 higher with the skin gap kept. When the raised path fails a test, the move is
// redone from the original height as a plain slide.
Vector3 PlayerCharacterController::MoveHorizontally(btCollisionWorld& world, Vector3 pos, const Vector3& motion) {
    if (grounded_ && stepOffset > 0.0f) {
        // Up by the step height, across, and back down onto walkable ground.
        CharacterCapsule::Hit hit;
        float raised = capsule_.Cast(world, pos, kUp * stepOffset, kSkin, hit);
        bool steep = false;
        Vector3 across = Slide(world, pos + kUp * raised, motion, &steep);
        // A steep slope met while raised cancels the attempt; otherwise the lift could be used to
        // gain height on ground too steep to walk.
        if (!steep) {
            float drop = raised + kGroundProbe;
            float fall = capsule_.Cast(world, across, kUp * -drop, kSkin, hit);
            if (!hit.hit) return across - kUp * raised;  // off an edge: it falls from here
            Vector3 landed = across - kUp * fall;
            // What it stands on then must be no higher above its feet than a step.
            float feet = Vector3::Dot(pos, kUp) - capsule_.height() * 0.5f;
            // The round bottom can rest on an edge well above the feet, so the contact point is
            // tested and not the capsule's rise. With a step of 0.3 the limit is 0.31 including
            // the skin.
            bool low = Vector3::Dot(hit.point, kUp) - feet <= stepOffset + kSkin;
            if (low && StandsOn(world, hit, landed)) return landed;
        }
    }
    return Slide(world, pos, motion, nullptr);
}

// Moves as far as it can, then turns the rest of the motion along the surface, up to four times so
// corners are handled. `steepSlope` may be null and is only ever set to true.
Vector3 PlayerCharacterController::Slide(btCollisionWorld& world, Vector3 pos, Vector3 motion, bool* steepSlope) const {
    float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    for (int pass = 0; pass < 4 && motion.sqrMagnitude() > 1e-10f; ++pass) {
        CharacterCapsule::Hit hit;
        float length = motion.magnitude();
        float travel = capsule_.Cast(world, pos, motion, kSkin, hit);
        pos = pos + motion * (travel / length);
        if (!hit.hit) break;
        Vector3 rest = motion * (1.0f - travel / length);
        Vector3 n = hit.normal;
        float along = Vector3::Dot(n, kUp);
        if (along < walkable) {
            // Too steep to walk: a wall for the character, whatever its tilt.
            if (along > kVerticalFace && steepSlope) *steepSlope = true;
            // Flattening the normal keeps the slide from climbing the slope. A level underside
            // leaves nothing horizontal, so the movement ends there.
            n = n - kUp * along;
            if (n.sqrMagnitude() < 1e-8f) break;
            n = n.normalized();
        }
        // Removes the part heading into the surface. With 0.03 left along x and a wall normal of
        // (-0.707, 0, 0.707), the result is (0.015, 0, 0.015). On walkable ground the normal keeps
        // its tilt, so the motion follows the slope.
        motion = rest - n * Vector3::Dot(rest, n);
    }
    return pos;
}

Vector3 PlayerCharacterController::MoveVertically(btCollisionWorld& world, Vector3 pos, float dt) {
    float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    float dy = verticalSpeed_ * dt;
    if (dy != 0.0f) {
        CharacterCapsule::Hit hit;
        float travel = capsule_.Cast(world, pos, kUp * dy, kSkin, hit);
        pos = pos + kUp * (dy > 0.0f ? travel : -travel);
        if (hit.hit) {
            if (dy > 0.0f) {
                verticalSpeed_ = 0.0f;  // the head met a ceiling
            } else if (Vector3::Dot(hit.normal, kUp) < walkable) {
                // Falling onto ground too steep to stand on: it slides down along it.
                Vector3 rest = kUp * (dy + travel);
                pos = Slide(world, pos, rest - hit.normal * Vector3::Dot(rest, hit.normal), nullptr);
            }
        }
    }
    // While rising the ground probe is skipped. A jump's first step may lift the feet less than
    // kGroundProbe, and the snap would pull them straight back down.
    if (verticalSpeed_ > 0.0f) {
        grounded_ = false;
        return pos;
    }
    CharacterCapsule::Hit ground;
    // The probe reaches below the feet even when the character did not fall, which keeps it
    // grounded when walking down slopes and small steps.
    float fall = capsule_.Cast(world, pos, kUp * -kGroundProbe, kSkin, ground);
    if (ground.hit && StandsOn(world, ground, pos)) {
        pos = pos - kUp * fall;
        grounded_ = true;
        jumping_ = false;
        verticalSpeed_ = 0.0f;
    } else {
        grounded_ = false;
    }
    return pos;
}

// A normal within the slope limit is accepted directly. One between that and a wall needs the ray,
// since the rounded bottom reports a leaning normal on the rim of a flat step.
bool PlayerCharacterController::StandsOn(btCollisionWorld& world, const CharacterCapsule::Hit& hit,
                                         const Vector3& centre) const {
    float walkable = std::cos(slopeLimit * Mathf::Deg2Rad);
    float along = Vector3::Dot(hit.normal, kUp);
    if (along >= walkable) return true;
    if (along < kVerticalFace) return false;  // a wall beside it is no ground
    // On an edge the contact normal leans; the surface just beyond the contact point (away from
    // the capsule's axis) tells a step's top from a steep slope.
    Vector3 away = hit.point - centre;
    away = away - kUp * Vector3::Dot(away, kUp);
    // A contact straight below the axis gives no outward direction to probe, so it is refused.
    if (away.sqrMagnitude() < 1e-8f) return false;
    // The ray starts 2 cm beyond the contact and 10 cm above it, and reaches 10 cm below it. A
    // step's top answers with an upright normal, a steep slope with its own tilt.
    Vector3 probe = hit.point + away.normalized() * 0.02f + kUp * 0.1f;
    CharacterCapsule::Hit below = capsule_.Ray(world, probe, Vector3::down(), 0.2f);
    return below.hit && Vector3::Dot(below.normal, kUp) >= walkable;
}

namespace {
// Only the settings and references are registered; movement state such as speed, pitch and
// crouching is not.
const TypeRegistration<PlayerCharacterController> kPlayerCharacterController("PlayerCharacterController", [](auto& t) {
    t.Field("radius", &PlayerCharacterController::radius);
    t.Field("height", &PlayerCharacterController::height);
    t.Field("crouchHeight", &PlayerCharacterController::crouchHeight);
    t.Field("walkSpeed", &PlayerCharacterController::walkSpeed);
    t.Field("crouchSpeed", &PlayerCharacterController::crouchSpeed);
    t.Field("jumpHeight", &PlayerCharacterController::jumpHeight);
    t.Field("gravity", &PlayerCharacterController::gravity);
    t.Field("stepOffset", &PlayerCharacterController::stepOffset);
    t.Field("slopeLimit", &PlayerCharacterController::slopeLimit);
    t.Field("viewTarget", &PlayerCharacterController::viewTarget);
    t.Field("viewCamera", &PlayerCharacterController::viewCamera);
    t.Field("crouchedCamera", &PlayerCharacterController::crouchedCamera);
});
}  // namespace

}  // namespace engine
