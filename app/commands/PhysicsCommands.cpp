/*
 * Places and turns objects for a scenario, casts a ray from the main camera, and compares
 * positions, velocities and layers with expected values. Register gives each command its argument
 * count and number ranges; the handler then finds its object by path, reads the numbers through
 * Numbers and answers with a line of text. The expect commands fail on a mismatch, while raycast
 * reports a miss as Ok. No state is kept here between commands: what one changes, the next reads
 * from the scene.
 */
#include "app/commands/PhysicsCommands.h"

#include "app/commands/ArgumentCheck.h"
#include "app/commands/CommandHelpers.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Layers.h"
#include "engine/math/FloatText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace app {

namespace {

using Args = std::vector<std::string>;
using R = CommandResult;
using engine::FloatText;

// Reads count arguments, starting at index from, into out, which must have room for them all. It
// stops at the first one ReadNumber refuses, so after false the rest of out is unset and must not
// be used.
bool Numbers(const Args& a, std::size_t from, std::size_t count, float* out) {
    for (std::size_t i = 0; i < count; ++i) {
        double d = 0;
        const double limit = ArgumentCheck::kMaxCoordinate;
        if (!ArgumentCheck::ReadNumber(a[from + i], -limit, limit, d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

R Teleport(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    float p[3];
    if (!Numbers(a, 1, 3, p)) return R::Bad("teleport PATH X Y Z");
    engine::Vector3 to(p[0], p[1], p[2]);
    CommandHelpers::PlaceAt(go, to);
    // The reply reads the position back from the transform, so it tells where the object stands
    // rather than what was asked for.
    return R::Ok(a[0] + " at " + FloatText::Format(go->transform()->position()));
}

// Sets the whole rotation instead of adding to it, with no roll: YAW 90 PITCH 30 becomes
// Euler(-30, 90, 0), whatever the object faced before.
R Rotate(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    float yp[2];
    if (!Numbers(a, 1, 2, yp)) return R::Bad("rotate PATH YAW PITCH");
    // Positive pitch raises the view, which is a turn about -x.
    go->transform()->SetRotation(engine::Quaternion::Euler(-yp[1], yp[0], 0.0f));
    return R::Ok(a[0] + " faces " + FloatText::Format(go->transform()->forward()));
}

R LookAt(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    engine::GameObject* target = CommandHelpers::Object(a[1], r);
    if (!target) return r;
    go->transform()->LookAt(*target->transform());
    return R::Ok(a[0] + " faces " + FloatText::Format(go->transform()->forward()));
}

R Raycast(Host&, const Args&) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return R::Fail("there is no main camera (an enabled camera tagged MainCamera)");
    // From the eye, as the focus detector casts it, so both tell the same distance.
    engine::Ray ray(cam->transform()->position(), cam->ViewportPointToRay(engine::Vector2(0.5f, 0.5f)).direction);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit)) return R::Ok("the centre ray hits nothing");
    // A hit may carry no collider; the name is then "?" and the distance and point are still
    // reported.
    std::string name = hit.collider ? hit.collider->gameObject()->transform()->path() : std::string("?");
    return R::Ok("hit " + name + " at distance " + FloatText::Format(hit.distance) + ", point " + FloatText::Format(hit.point));
}

R ExpectNear(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    float v[4];
    if (!Numbers(a, 1, 4, v)) return R::Bad("expect-near PATH X Y Z TOLERANCE");
    engine::Vector3 at = go->transform()->position();
    float d = engine::Vector3::Distance(at, engine::Vector3(v[0], v[1], v[2]));
    // The comparison is negated so that a distance that is not a number fails too. The limit
    // itself passes: 5 away with tolerance 5 is near.
    if (!(d <= v[3])) return R::Fail(a[0] + " is at " + FloatText::Format(at) + ", " + FloatText::Format(d) + " away");
    return R::Ok(a[0] + " is at " + FloatText::Format(at));
}

R ExpectVelocity(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    auto* body = go->GetComponent<engine::Rigidbody>();
    if (!body) return R::Fail(a[0] + " has no rigid body");
    float v[4];
    if (!Numbers(a, 1, 4, v)) return R::Bad("expect-velocity PATH X Y Z TOLERANCE");
    engine::Vector3 velocity = body->velocity();
    // Compares the vectors, not just the speeds, so direction counts: a body moving at (-3, 0, 0)
    // is 6 off an expected (3, 0, 0).
    float d = engine::Vector3::Distance(velocity, engine::Vector3(v[0], v[1], v[2]));
    if (!(d <= v[3])) return R::Fail(a[0] + " moves at " + FloatText::Format(velocity) + " m/s, " + FloatText::Format(d) + " off");
    return R::Ok(a[0] + " moves at " + FloatText::Format(velocity) + " m/s");
}

R ExpectLayer(Host&, const Args& a) {
    R r;
    engine::GameObject* go = CommandHelpers::Object(a[0], r);
    if (!go) return r;
    const std::string& name = engine::Layers::LayerToName(go->layer());
    // A layer without a name is shown by its number, so the failure text still tells which layer
    // the object is on.
    std::string shown = name.empty() ? "unnamed layer " + std::to_string(go->layer()) : "\"" + name + "\"";
    if (name != a[1]) return R::Fail(a[0] + " is on " + shown + ", expected \"" + a[1] + "\"");
    return R::Ok(a[0] + " is on " + shown);
}

}  // namespace

void PhysicsCommands::Register(ScenarioRunner& r) {
    using C = ArgumentCheck;
    // The same limit that Numbers applies. Index 0 is the path, so the checks start at 1; the
    // tolerances start at 0.0, and only these checks refuse a negative one, since Numbers would
    // accept it.
    const double m = C::kMaxCoordinate;
    r.Add("teleport", 4, 4, "PATH X Y Z", Teleport, C::All({C::Number(1, -m, m), C::Number(2, -m, m), C::Number(3, -m, m)}));
    r.Add("rotate", 3, 3, "PATH YAW PITCH", Rotate, C::All({C::Number(1, -m, m), C::Number(2, -m, m)}));
    r.Add("look-at", 2, 2, "PATH TARGET_PATH", LookAt);
    r.Add("raycast", 0, 0, "", Raycast);
    r.Add("expect-near", 5, 5, "PATH X Y Z TOLERANCE", ExpectNear,
          C::All({C::Number(1, -m, m), C::Number(2, -m, m), C::Number(3, -m, m), C::Number(4, 0.0, m)}));
    r.Add("expect-velocity", 5, 5, "PATH X Y Z TOLERANCE", ExpectVelocity,
          C::All({C::Number(1, -m, m), C::Number(2, -m, m), C::Number(3, -m, m), C::Number(4, 0.0, m)}));
    r.Add("expect-layer", 2, 2, "PATH NAME", ExpectLayer);
}

}  // namespace app
