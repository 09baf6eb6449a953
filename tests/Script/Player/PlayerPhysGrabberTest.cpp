/*
 * Checks how the player's grabber takes a physical body with a ray from the camera, holds it on a
 * spring joint, and lets it go or throws it. The joint ties the body to a kinematic anchor that is
 * kept a fixed distance ahead of the view, so the held body is pulled along and still collides
 * with the world. While it is held, its collisions with the player's colliders are switched off,
 * and a global provider offers the release in place of the grab option. The last fixture adds a
 * wall with a doorway, to see how a held crate behaves while the player walks.
 */
#include "Script/Player/PlayerPhysGrabber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Script/Player/HandsScene.h"
#include "Script/Interactions/InteractProvider/CarryGlobalProvider.h"
#include "Script/Interactions/InteractProvider/PhysGrabProvider.h"
#include "Script/Player/PlayerCarrySystem.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SpringJoint.h"

namespace {

using namespace Script::Interactions;
using Script::Interactions::InteractProvider::CarryGlobalProvider;
using Script::Interactions::InteractProvider::PhysGrabProvider;
using Script::Player::PlayerPhysGrabber;
using Labels = std::vector<std::string>;

// The player's grabber (camera and holder left empty), a second player collider, and crates.
class GrabTest : public ::testing::Test {
protected:
    // The second collider makes the collision pairs twice as many as the grabbed body's colliders,
    // so a missed player collider shows in the counts. The release provider is registered with the
    // detector as a global one, so its option does not depend on what the player looks at.
    void SetUp() override {
        feet = scene.player->AddComponent<engine::SphereCollider>();
        feet->SetRadius(0.2f);
        feet->SetCenter(engine::Vector3(0, -0.7f, 0));
        grabber = scene.player->AddComponent<PlayerPhysGrabber>();
        grabber->playerColliders = {scene.capsule, feet};
        release = scene.detector->gameObject()->AddComponent<CarryGlobalProvider>();
        scene.detector->_globalProviders.emplace_back(release);
    }

    // A floating 0.5 m crate whose near face is `distance` ahead of the camera, with its root
    // and grab provider.
    engine::Rigidbody* Crate(const std::string& name, float distance, float x = 0.0f) {
        // The crate's centre is half its depth, 0.25 m, behind the near face, so the given
        // distance is the one at which a ray straight ahead meets it. At 1.6 m its centre is level
        // with the camera.
        auto* box = scene.Box(name, engine::Vector3(x, 1.6f, distance + 0.25f), engine::Vector3(0.5f, 0.5f, 0.5f));
        auto* body = box->gameObject()->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* root = box->gameObject()->AddComponent<InteractableRoot>();
        auto* provider = box->gameObject()->AddComponent<PhysGrabProvider>();
        root->AddProvider(provider);
        return body;
    }
    InteractionContext Context(float distance) const {
        InteractionContext ctx;
        ctx.Actor = scene.player->transform();
        ctx.Distance = distance;
        return ctx;
    }
    // A template, because the grab provider on a crate and the release provider on the detector
    // are both asked through it.
    template <class P>
    Labels Offered(P* provider, float distance = 1.0f) const {
        std::vector<InteractionOption> options;
        provider->GetOptions(Context(distance), options);
        Labels labels;
        for (const auto& o : options) labels.push_back(o.Label + " " + std::to_string(o.Priority));
        return labels;
    }

    Script::Player::testing::HandsScene scene;
    engine::CaptureLogSink log;
    engine::SphereCollider* feet = nullptr;
    PlayerPhysGrabber* grabber = nullptr;
    CarryGlobalProvider* release = nullptr;
};

// No frame has run when the camera and the anchor are checked, so both are there from the moment
// the grabber is added. The anchor begins at the camera's own position and reaches its place ahead
// once frames run. It has no collider, so it cannot push the things it moves through.
TEST_F(GrabTest, TheDefaultsAndTheAnchorUnderTheMainCamera) {
    EXPECT_EQ(grabber->holdDistance, 1.8f);
    EXPECT_EQ(grabber->maxGrabDistance, 3.0f);
    EXPECT_EQ(grabber->linearSpring, 800.0f);
    EXPECT_EQ(grabber->linearDamper, 55.0f);
    EXPECT_EQ(grabber->breakDistance, 5.0f);
    EXPECT_EQ(grabber->carriedDrag, 6.0f);
    EXPECT_EQ(grabber->carriedAngularDrag, 2.0f);
    EXPECT_EQ(grabber->grabbableMask, -1);
    PhysGrabProvider provider;
    EXPECT_EQ(provider.useMaxDistance, 3.0f);
    EXPECT_EQ(provider.priority, 100);
    EXPECT_EQ(provider.pickLabel, "Ambil");
    EXPECT_EQ(release->placeLabel, "Letakkan");
    EXPECT_EQ(release->priority, 200);

    EXPECT_EQ(grabber->cam.get(), scene.camera);
    engine::Rigidbody* anchor = grabber->anchorRB.get();
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->gameObject()->name(), "PhysGrabAnchor");
    EXPECT_EQ(anchor->transform()->parent(), scene.camera->transform());
    EXPECT_EQ(anchor->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_TRUE(anchor->isKinematic);
    EXPECT_EQ(anchor->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_FALSE(anchor->GetComponent<engine::Collider>());

    scene.StepSeconds(0.2);
    EXPECT_TRUE(engine::Vector3::Approximately(anchor->position(), engine::Vector3(0, 1.6f, 1.8f), 1e-4f))
        << "moved after each frame to 1.8 m ahead";
}

// The near faces at 2.9 m and 3.1 m lie on either side of the 3 m limit. Each crate is destroyed
// at once, so that it does not stand in the next one's ray; Release does nothing when the grab
// failed.
TEST_F(GrabTest, TheGrabRayReachesThreeMetres) {
    struct Case {
        float distance;
        bool grabbed;
    } cases[] = {{2.9f, true}, {3.1f, false}};
    for (const Case& c : cases) {
        engine::Rigidbody* crate = Crate("Peti", c.distance);
        EXPECT_EQ(grabber->TryStartGrab(), c.grabbed) << c.distance;
        EXPECT_EQ(grabber->HasItem(), c.grabbed) << c.distance;
        EXPECT_EQ(grabber->grabbedBody(), c.grabbed ? crate : nullptr) << c.distance;
        grabber->Release();
        engine::Object::DestroyImmediate(crate->gameObject());
    }
}

TEST_F(GrabTest, TheRayTakesWhatItMeetsFirstAndNothingWithoutABody) {
    // The post's near face is at 1.25 - 0.25 = 1 m, in front of the crate at 2 m. The ray does not
    // look past a collider without a body, so the grab fails, and release and push report false
    // with empty hands.
    scene.Box("Tiang", engine::Vector3(0, 1.6f, 1.25f), engine::Vector3(0.5f, 0.5f, 0.5f));
    Crate("Peti", 2.0f);
    EXPECT_FALSE(grabber->TryStartGrab()) << "the first collider met has no rigid body";
    EXPECT_FALSE(grabber->HasItem());
    EXPECT_FALSE(grabber->Release());
    EXPECT_FALSE(grabber->PushImpulse(5.0f));
}

TEST_F(GrabTest, TheTapCastsTheGrabRayAnewAndTakesWhatItMeetsNow) {
    Crate("Jauh", 2.5f);
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Ambil", "-", "-"}));
    // No frame runs between making this crate and the tap, so the panel still shows the option of
    // the far one. The tap grabs by a new ray and not by the focused provider, so it takes the
    // nearer crate.
    engine::Rigidbody* nearer = Crate("Dekat", 1.0f);  // comes between the view and the focused crate
    ASSERT_TRUE(scene.panel->_quickButton->_button->Click());
    EXPECT_EQ(grabber->grabbedBody(), nearer);
}

// The limit is tested against the context's distance, not the crate's real 2 m. The two providers
// complement each other: with empty hands the crate offers the grab and the release offers
// nothing, and while holding it is the other way round. Either stays silent when its interaction
// is switched off.
TEST_F(GrabTest, TheGrabOptionUpToExactlyTheUseDistanceAndNotWhileHolding) {
    engine::Rigidbody* crate = Crate("Peti", 2.0f);
    auto* provider = crate->GetComponent<PhysGrabProvider>();
    EXPECT_EQ(Offered(provider, 3.0f), (Labels{"Ambil 100"}));
    EXPECT_EQ(Offered(provider, 3.01f), (Labels{}));
    EXPECT_EQ(Offered(release), (Labels{}));
    provider->SetCanInteract(false);
    EXPECT_EQ(Offered(provider), (Labels{}));
    provider->SetCanInteract(true);

    ASSERT_TRUE(grabber->TryStartGrab());
    EXPECT_EQ(Offered(provider), (Labels{}));
    EXPECT_EQ(Offered(release), (Labels{"Letakkan 200"}));
    release->SetCanInteract(false);
    EXPECT_EQ(Offered(release), (Labels{}));
}

TEST_F(GrabTest, HoldingShowsLetakkanFirstAndAmbilNowhere) {
    Crate("Peti", 2.0f);
    Crate("Kotak", 2.0f, 0.8f);
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Ambil", "-", "-"}));
    ASSERT_TRUE(scene.panel->_quickButton->_button->Click());
    ASSERT_TRUE(grabber->HasItem());
    // At 20° the view points at the second crate: 2.25 m times tan(20°) is about 0.8 m, its offset
    // to the side. At 90° it points away from where both crates stood. The release is shown at
    // each angle, and the second crate does not offer itself while the hands are full.
    for (float yaw : {0.0f, 20.0f, 90.0f}) {
        scene.player->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        scene.Frame();
        EXPECT_EQ(scene.Shown(), (Labels{"Letakkan", "-", "-"})) << yaw;
    }
    ASSERT_TRUE(scene.panel->_quickButton->_button->Click());
    EXPECT_FALSE(grabber->HasItem());
}

TEST_F(GrabTest, TheGrabSetsTheBodyUpAndTheReleaseSetsItsDampingBackToFixedValues) {
    engine::Rigidbody* crate = Crate("Peti", 2.0f);
    // Both dampings start at 1 so that the release can be told from a restore: they end at the
    // fixed values 0 and 0.05, not at 1. The layer, in contrast, is remembered.
    crate->drag = 1.0f;
    crate->angularDrag = 1.0f;
    crate->gameObject()->SetLayer(6);
    ASSERT_TRUE(grabber->TryStartGrab());
    EXPECT_EQ(crate->drag, 6.0f);
    EXPECT_EQ(crate->angularDrag, 2.0f);
    EXPECT_EQ(crate->interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(crate->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(grabber->grabbedDefaultLayer, 6);
    // The joint sits on the crate and ties its origin to the anchor's. With both distance limits
    // at zero the spring pulls toward the very same point, and the automatic anchor must be off or
    // the given connected anchor could be replaced.
    engine::SpringJoint* joint = grabber->joint.get();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->gameObject(), crate->gameObject());
    EXPECT_EQ(joint->connectedBody.get(), grabber->anchorRB.get());
    EXPECT_FALSE(joint->autoConfigureConnectedAnchor);
    EXPECT_EQ(joint->connectedAnchor, engine::Vector3::zero());
    EXPECT_EQ(joint->anchor, engine::Vector3::zero());
    EXPECT_EQ(joint->spring, 800.0f);
    EXPECT_EQ(joint->damper, 55.0f);
    EXPECT_EQ(joint->minDistance, 0.0f);
    EXPECT_EQ(joint->maxDistance, 0.0f);
    EXPECT_EQ(joint->tolerance, 0.01f);
    EXPECT_FALSE(joint->enableCollision);
    EXPECT_EQ(crate->mass, 1.0f);
    EXPECT_FALSE(crate->useGravity) << "untouched";

    // The layer is changed during the hold to show that the release writes back the 6 noted at the
    // grab and does not keep the current 3.
    crate->gameObject()->SetLayer(3);
    ASSERT_TRUE(grabber->Release());
    EXPECT_EQ(crate->drag, 0.0f);
    EXPECT_EQ(crate->angularDrag, 0.05f);
    EXPECT_EQ(crate->gameObject()->layer(), 6) << "the layer of the grab's moment";
    EXPECT_EQ(crate->interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(crate->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
    // The grabber's reference is empty at once, while the component itself is looked for after a
    // frame, when the deferred removal has been carried out.
    EXPECT_FALSE(grabber->joint);
    scene.Frame();
    EXPECT_FALSE(crate->GetComponent<engine::SpringJoint>()) << "the joint is gone";
}

// The crate's own collider and two active children make three, times two player colliders gives
// six pairs. Index 0 is the capsule's first pair and index 3 the first of the feet. After the
// release the inactive child is checked too, so that four colliders are seen to collide again.
TEST_F(GrabTest, SixPairsAreSwitchedOffAndBackOnAndAnInactiveChildIsLeftOut) {
    engine::Rigidbody* crate = Crate("Peti", 2.0f);
    std::vector<engine::Collider*> parts{crate->GetComponent<engine::Collider>()};
    for (int i = 0; i < 3; ++i) {
        auto* child = scene.Object("Bagian" + std::to_string(i), crate->transform()->position(), crate->transform());
        parts.push_back(child->AddComponent<engine::BoxCollider>());
    }
    parts[3]->gameObject()->SetActive(false);
    ASSERT_TRUE(grabber->TryStartGrab());
    ASSERT_EQ(grabber->ignored.size(), 6u);
    // In array order of the player's colliders, then in the order collected.
    EXPECT_EQ(grabber->ignored[0].player.get(), scene.capsule);
    EXPECT_EQ(grabber->ignored[3].player.get(), feet);
    for (engine::Collider* p : {static_cast<engine::Collider*>(scene.capsule), static_cast<engine::Collider*>(feet)}) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(p, parts[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(engine::Physics::GetIgnoreCollision(p, parts[3])) << "inactive child";
    }
    ASSERT_TRUE(grabber->Release());
    EXPECT_TRUE(grabber->ignored.empty());
    for (engine::Collider* p : {static_cast<engine::Collider*>(scene.capsule), static_cast<engine::Collider*>(feet)})
        for (engine::Collider* c : parts) EXPECT_FALSE(engine::Physics::GetIgnoreCollision(p, c));
}

TEST_F(GrabTest, PushImpulseLetsGoAndThrowsAlongTheView) {
    engine::Rigidbody* crate = Crate("Peti", 2.0f);
    ASSERT_TRUE(grabber->TryStartGrab());
    scene.StepSeconds(0.5);
    // Clearing what the spring left over makes the impulse the sole source of speed: 5 on a mass
    // of 1 gives 5 m/s along the view, here +z.
    crate->SetVelocity(engine::Vector3::zero());
    ASSERT_TRUE(grabber->PushImpulse(5.0f));
    EXPECT_FALSE(grabber->HasItem());
    // The impulse shows in the velocity once physics has stepped, so a short time is run. The
    // release has already set the drag to 0, so it does not slow the crate.
    scene.runtime.StepSeconds(0.02);
    EXPECT_TRUE(engine::Vector3::Approximately(crate->velocity(), engine::Vector3(0, 0, 5), 0.05f))
        << crate->velocity().x << " " << crate->velocity().y << " " << crate->velocity().z;
    EXPECT_FALSE(grabber->PushImpulse(5.0f)) << "nothing held";
}

TEST_F(GrabTest, ADestroyedHeldBodyEmptiesTheHandsAtOnce) {
    engine::Rigidbody* crate = Crate("Peti", 2.0f);
    engine::Rigidbody* other = Crate("Kotak", 2.5f, 0.8f);
    ASSERT_TRUE(grabber->TryStartGrab());
    // The body is removed later in the frame, but the grabber must report empty hands immediately,
    // and a release then has nothing to do.
    engine::Object::Destroy(crate->gameObject());
    EXPECT_FALSE(grabber->HasItem());
    EXPECT_FALSE(grabber->Release());
    scene.Frame();
    scene.player->transform()->SetRotation(engine::Quaternion::Euler(0, 15, 0));
    scene.camera->transform()->SetLocalRotation(engine::Quaternion::identity());
    // Grab takes the body directly, without a ray. One crate collider times two player colliders
    // gives two pairs; had those of the destroyed crate stayed in the list, there would be four.
    grabber->Grab(other);
    EXPECT_TRUE(grabber->HasItem());
    EXPECT_EQ(grabber->ignored.size(), 2u) << "emptied first";
}

// The anchor of a grabber whose holder stands at (0, 2, 0) facing +z sits at (0, 2, 2).
TEST_F(GrabTest, TheHoldBreaksBeyondFiveMetresAndNotAtExactlyFive) {
    auto* holder = scene.Object("Holder", engine::Vector3(0, 2, 0));
    grabber->anchorHolder = holder->transform();
    // With 2 m the anchor lies at (0, 2, 2), and these whole numbers are exact in floating point.
    // The distance to z = 7 is then exactly 5, which still holds, and to z = 7.01 it is 5.01,
    // which breaks.
    grabber->holdDistance = 2.0f;
    engine::Rigidbody* crate = Crate("Peti", 2.0f);
    ASSERT_TRUE(grabber->TryStartGrab());
    crate->isKinematic = true;  // stays where it is put, whatever the spring does
    scene.StepSeconds(0.2);     // the anchor reaches the holder's point
    ASSERT_TRUE(grabber->HasItem());
    for (float z : {7.0f, 7.01f}) {
        crate->transform()->SetPosition(engine::Vector3(0, 2, z));
        for (int i = 0; i < 4; ++i) scene.Frame();
        // The tolerance is zero because a slightly misplaced anchor would move the case of exactly
        // 5 m to one side of the limit.
        ASSERT_TRUE(engine::Vector3::Approximately(grabber->anchorRB->position(), engine::Vector3(0, 2, 2), 0.0f));
        EXPECT_EQ(grabber->HasItem(), z == 7.0f) << z;
    }
}

// The grabber and the carrying hands are separate systems and can both hold something. The
// release's priority of 200 puts it before the fruit's 100, and the quick button runs the first
// option, so the crate goes and the fruit stays. The half second brings the fruit into view.
TEST_F(GrabTest, BothLetakkanOptionsWithTheGrabsFirst) {
    auto* hands = scene.player->AddComponent<Script::Player::PlayerCarrySystem>();
    hands->_holdAnchor = scene.camera->transform();
    hands->_playerColliders.emplace_back(scene.capsule);
    auto* fruit = scene.Fruit("Mangga", engine::Vector3(0.5f, 0, 1));
    Crate("Peti", 2.0f);
    ASSERT_TRUE(grabber->TryStartGrab());
    ASSERT_TRUE(hands->TryPick(fruit));
    scene.StepSeconds(0.5);
    EXPECT_EQ(scene.Shown(), (Labels{"Letakkan", "Letakkan", "-"}));
    ASSERT_EQ(scene.detector->options().size(), 2u);
    EXPECT_EQ(scene.detector->options()[0].Priority, 200);
    EXPECT_EQ(scene.detector->options()[1].Priority, 100);
    ASSERT_TRUE(scene.panel->_quickButton->_button->Click());
    EXPECT_FALSE(grabber->HasItem());
    EXPECT_TRUE(hands->HasItem()) << "the quick button was the grab's release";
}

// A wall across z = 4 (0.2 m thick, 3 m high) with a 1.2 m doorway about x = 0.
class GrabWalkTest : public GrabTest {
protected:
    // The side walls end at x = -0.6 and x = 0.6, which leaves the 1.2 m doorway. The lintel
    // reaches from 2.5 m to 3 m, well above a crate held at 1.6 m.
    void SetUp() override {
        GrabTest::SetUp();
        scene.Box("DindingKiri", engine::Vector3(-5.6f, 1.5f, 4.0f), engine::Vector3(10.0f, 3.0f, 0.2f));
        scene.Box("DindingKanan", engine::Vector3(5.6f, 1.5f, 4.0f), engine::Vector3(10.0f, 3.0f, 0.2f));
        scene.Box("Ambang", engine::Vector3(0, 2.75f, 4.0f), engine::Vector3(1.2f, 0.5f, 0.2f));
    }
    // Walks the player at 1.5 m/s to `to`, a frame at a time, noting the crate's farthest z.
    float WalkTo(const engine::Vector3& to, engine::Rigidbody* crate) {
        // The farthest point is kept, not the last one, because a crate that was let go may end
        // somewhere else. SetPosition moves the player without regard to walls. A step is 1.5 / 60
        // = 0.025 m, and the limit of 1200 frames, 20 s or 30 m, ends a walk that does not arrive.
        float farthest = crate->transform()->position().z;
        for (int i = 0; i < 60 * 20; ++i) {
            engine::Vector3 at = scene.player->transform()->position();
            if (at == to) break;
            scene.player->transform()->SetPosition(engine::Vector3::MoveTowards(at, to, 1.5f / 60.0f));
            scene.Frame();
            farthest = std::max(farthest, crate->transform()->position().z);
        }
        return farthest;
    }
};

// A 0.5 m crate has 0.35 m to spare on either side of the doorway. With the player at z = 5.5 the
// anchor is at 7.3, so a crate beyond 6.5 has come through. Gravity is on, and the spring must
// still keep the crate within 0.1 m of the anchor.
TEST_F(GrabWalkTest, AHeldCrateFollowsThroughTheDoorway) {
    engine::Rigidbody* crate = Crate("Peti", 1.0f);
    crate->useGravity = true;
    ASSERT_TRUE(grabber->TryStartGrab());
    scene.StepSeconds(1.0);
    EXPECT_LT(engine::Vector3::Distance(crate->position(), grabber->anchorRB->position()), 0.1f);
    WalkTo(engine::Vector3(0, 1, 5.5f), crate);
    scene.StepSeconds(1.0);
    EXPECT_TRUE(grabber->HasItem());
    EXPECT_GT(crate->transform()->position().z, 6.5f) << "through the doorway";
    EXPECT_LT(engine::Vector3::Distance(crate->position(), grabber->anchorRB->position()), 0.1f);
}

TEST_F(GrabWalkTest, AHeldCrateDoesNotPassThroughTheWallAndIsLetGoFarBehind) {
    // At x = 2.5 the crate faces solid wall, well to the side of the doorway.
    scene.player->transform()->SetPosition(engine::Vector3(2.5f, 1, 0));
    engine::Rigidbody* crate = Crate("Peti", 1.0f, 2.5f);
    crate->useGravity = true;
    ASSERT_TRUE(grabber->TryStartGrab());
    scene.StepSeconds(1.0);
    // The player walks through the wall (the test moves it by hand); the crate cannot.
    float farthest = WalkTo(engine::Vector3(2.5f, 1, 9.0f), crate);
    // The wall's near face is at 4 - 0.1 = 3.9, and half the crate's depth brings its centre to
    // 3.65 at most, with 0.02 m of slack for contact. At the walk's end the anchor is at 9 + 1.8 =
    // 10.8, more than 7 m from the crate, so the hold has broken on the way.
    EXPECT_LT(farthest, 4.0f - 0.1f - 0.25f + 0.02f) << "stopped by the wall";
    EXPECT_FALSE(grabber->HasItem()) << "let go once more than 5 m behind the anchor";
}

}  // namespace
