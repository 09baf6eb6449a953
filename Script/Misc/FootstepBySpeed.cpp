/*
 * Counts a timer down while the owner moves on the ground, plays a step when it runs out and
 * reloads it with an interval chosen from the current speed.
 */
#include "Script/Misc/FootstepBySpeed.h"

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/core/time/Time.h"
#include "engine/math/Mathf.h"

namespace Script::Misc {

void FootstepBySpeed::Update() {
    if (!isGrounded || currentSpeed < minMoveSpeed) {
        // Held at 0.05 while standing or airborne, so the first step follows about 0.05 seconds
        // after movement begins instead of a whole interval later.
        stepTimer_ = 0.05f;
        return;
    }
    // Equal speeds would divide by zero, so t is then 0 and walkInterval applies. With the
    // defaults, a speed of 3.75 gives t = 1.25 / 2.5 = 0.5 and an interval of 0.5 - 0.17 * 0.5 =
    // 0.415 seconds.
    float t = walkSpeed == runSpeed ? 0.0f : engine::Mathf::Clamp01((currentSpeed - walkSpeed) / (runSpeed - walkSpeed));
    stepTimer_ -= engine::Time::deltaTime();
    if (stepTimer_ > 0.0f) return;
    PlayStep();
    // The overshoot past zero is dropped.
    stepTimer_ = walkInterval + (runInterval - walkInterval) * engine::Mathf::Clamp01(t);
}

void FootstepBySpeed::PlayStep() {
    ++stepsPlayed_;
    if (_footFeddback) _footFeddback->PlayFeedbacks();
}

namespace {
const engine::TypeRegistration<FootstepBySpeed> kFootstepBySpeed("FootstepBySpeed", [](auto& t) {
    t.Field("_footFeddback", &FootstepBySpeed::_footFeddback);
    t.Field("currentSpeed", &FootstepBySpeed::currentSpeed)
        .Header("Input dari Controller Kamu")
        .Tooltip("Isi dari controller kamu setiap frame (kecepatan horizontal m/s).");
    t.Field("isGrounded", &FootstepBySpeed::isGrounded).Tooltip("Isi dari controller kamu setiap frame.");
    t.Field("minMoveSpeed", &FootstepBySpeed::minMoveSpeed)
        .Header("Threshold & Timing")
        .Tooltip("Di bawah ini dianggap diam (tidak bunyi).");
    t.Field("walkSpeed", &FootstepBySpeed::walkSpeed).Tooltip("Kecepatan rata-rata saat jalan.");
    t.Field("runSpeed", &FootstepBySpeed::runSpeed).Tooltip("Kecepatan rata-rata saat lari.");
    t.Field("walkInterval", &FootstepBySpeed::walkInterval).Tooltip("Jarak waktu antar langkah saat jalan.");
    t.Field("runInterval", &FootstepBySpeed::runInterval).Tooltip("Jarak waktu antar langkah saat lari.");
});
}  // namespace

}  // namespace Script::Misc
