/*
 * Checks how the player's hands pick up, carry and put down an item, and which options the item
 * offers meanwhile. SetUp wires the hands to the scene's camera and capsule and runs one frame, so
 * the tests begin with started components. Most tests call TryPick and TryPlace directly and ask
 * the item for its options with a hand-made context; the last one goes through the detector and
 * the panel's button. The layer table is shared by the whole program, so it is put back after each
 * test.
 */
#include "Script/Player/PlayerCarrySystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Script/Player/HandsScene.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/scene/Layers.h"
#include "engine/physics/Physics.h"

namespace {

using namespace Script::Interactions;
using Script::Interactions::InteractProvider::CarryableItem;
using Script::Player::PlayerCarrySystem;
using Labels = std::vector<std::string>;

// The player's hands, holding items 1.5 m ahead of the camera, a table 2.5 m ahead (top at
// 0.8 m) and a fruit on the floor nearby.
class CarryTest : public ::testing::Test {
protected:
    // The anchor, colliders and mask are assigned before the first frame, in which the hands
    // start. The table's centre at 0.4 m and height of 0.8 m put its top at 0.8 m, and it reaches
    // from z = 2 to z = 3.
    void SetUp() override {
        hands = scene.player->AddComponent<PlayerCarrySystem>();
        hands->_holdAnchor = scene.camera->transform();
        hands->_playerColliders.emplace_back(scene.capsule);
        // All bits are set but that of the Carried layer. The held item hangs in front of the
        // camera, so without this the placing ray could meet the item itself instead of the
        // surface behind it.
        hands->_placeMask = ~(1 << engine::Layers::Find("Carried"));
        table = scene.Box("Meja", engine::Vector3(0, 0.4f, 2.5f), engine::Vector3(1.2f, 0.8f, 1.0f));
        fruit = scene.Fruit("Mangga", engine::Vector3(1.0f, 0.0f, 1.0f));
        scene.Frame();
    }
    // One test loads a layer table that has no Carried layer; left in place, it would change the
    // layers seen by the tests after it.
    void TearDown() override { engine::Layers::UseDefaults(); }

    // The distance is whatever the test passes, not one measured in the scene, so a limit can be
    // tried without moving the item.
    InteractionContext Context(float distance) const {
        InteractionContext ctx;
        ctx.Actor = scene.player->transform();
        ctx.Distance = distance;
        return ctx;
    }
    // Gives each option as its label and priority, such as "Ambil 100", so that one comparison
    // covers text, priority, order and count. An empty list means nothing was offered.
    Labels Offered(CarryableItem* item, float distance = 1.0f) const {
        std::vector<InteractionOption> options;
        item->GetOptions(Context(distance), options);
        Labels labels;
        for (const auto& o : options) labels.push_back(o.Label + " " + std::to_string(o.Priority));
        return labels;
    }
    // A positive pitch looks down and a negative one up. The rotation is local to the player, so
    // it adds to the player's own turn.
    void LookDownAt(float pitch) { scene.camera->transform()->SetLocalRotation(engine::Quaternion::Euler(pitch, 0, 0)); }

    Script::Player::testing::HandsScene scene;
    engine::CaptureLogSink log;
    PlayerCarrySystem* hands = nullptr;
    engine::BoxCollider* table = nullptr;
    CarryableItem* fruit = nullptr;
};

TEST_F(CarryTest, TheDefaults) {
    PlayerCarrySystem carrier;
    EXPECT_EQ(carrier._holdDistance, 1.5f);
    EXPECT_EQ(carrier._followLerp, 20.0f);
    EXPECT_EQ(carrier._placeMaxDistance, 3.0f);
    EXPECT_EQ(carrier._placeMask, -1);
    EXPECT_EQ(carrier._clearCheckRadius, 0.25f);
    CarryableItem item;
    EXPECT_EQ(item._pickLabel, "Ambil");
    EXPECT_EQ(item._placeLabel, "Letakkan");
    EXPECT_EQ(item._priority, 100);
    EXPECT_EQ(item._useMaxDistance, 3.0f);
    EXPECT_EQ(item._carriedLayer, "Carried");
    EXPECT_EQ(hands->_cam.get(), scene.camera) << "the main camera, taken when started";
    EXPECT_EQ(fruit->_rb.get(), fruit->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(fruit->_cols.size(), 1u);
}

// The limit is inclusive: 3.0 still offers the item and 3.01 does not. The priority is read when
// the options are asked for, so a later change shows at once.
TEST_F(CarryTest, TheTakeOptionUpToExactlyTheUseDistance) {
    EXPECT_EQ(Offered(fruit, 3.0f), (Labels{"Ambil 100"}));
    EXPECT_EQ(Offered(fruit, 3.01f), (Labels{}));
    fruit->_priority = 7;
    EXPECT_EQ(Offered(fruit, 0.5f), (Labels{"Ambil 7"}));
}

TEST_F(CarryTest, WhileOneIsHeldNoOtherOffersAnythingAndTheHeldOneOnlyLetakkan) {
    CarryableItem* other = scene.Fruit("Pisang", engine::Vector3(-1, 0, 1));
    ASSERT_TRUE(hands->TryPick(fruit));
    EXPECT_EQ(Offered(other), (Labels{}));
    EXPECT_EQ(Offered(fruit), (Labels{"Letakkan 100"}));
    EXPECT_EQ(Offered(fruit, 10.0f), (Labels{"Letakkan 100"})) << "no distance test for the put-down";
    EXPECT_FALSE(hands->TryPick(other));
    EXPECT_EQ(hands->Current(), fruit);
}

TEST_F(CarryTest, WithoutACarrierOnTheActorAnItemOffersNothing) {
    engine::Object::DestroyImmediate(hands);
    EXPECT_EQ(Offered(fruit), (Labels{}));
    InteractionContext none;  // no actor at all
    std::vector<InteractionOption> options;
    fruit->GetOptions(none, options);
    EXPECT_TRUE(options.empty());
}

// The layer is noted after the stranger's pick, so the last comparison shows that a refused pick
// leaves the item as its holder set it. A null item is refused in the same way.
TEST_F(CarryTest, AnItemAnotherCarrierHoldsCannotBePicked) {
    auto* stranger = scene.Object("Orang", engine::Vector3(5, 1, 0))->AddComponent<PlayerCarrySystem>();
    ASSERT_TRUE(stranger->TryPick(fruit));
    int layer = fruit->gameObject()->layer();
    EXPECT_FALSE(hands->TryPick(fruit));
    EXPECT_FALSE(hands->HasItem());
    EXPECT_EQ(stranger->Current(), fruit);
    EXPECT_EQ(fruit->gameObject()->layer(), layer);
    EXPECT_FALSE(hands->TryPick(nullptr));
}

TEST_F(CarryTest, CarryingMakesItKinematicOnTheCarriedLayerApartFromThePlayer) {
    // An upward velocity is given first, so that finding zero afterwards proves the pick cleared
    // it.
    fruit->_rb->SetVelocity(engine::Vector3(0, 1, 0));
    ASSERT_TRUE(hands->TryPick(fruit));
    EXPECT_TRUE(fruit->IsCarried());
    EXPECT_TRUE(fruit->_rb->isKinematic);
    EXPECT_EQ(fruit->_rb->velocity(), engine::Vector3::zero());
    EXPECT_EQ(engine::Layers::LayerToName(fruit->gameObject()->layer()), "Carried");
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(scene.capsule, fruit->_cols[0].get()));
    // One player collider times one fruit collider makes one pair, which the put-down later has to
    // undo.
    ASSERT_EQ(fruit->_ignoredPairs.size(), 1u);
}

// With a follow rate of 20 a frame of 1/60 s closes 20/60 = 1/3 of the gap, so 2/3 is left: about
// 1.95 m becomes 1.30 m. After 60 more frames the factor (2/3)^60 leaves practically nothing. The
// target is 1.5 m ahead of the camera, whose height is 1.6 m.
TEST_F(CarryTest, TheItemClosesAThirdOfTheGapEachFrameAtSixtyFrames) {
    ASSERT_TRUE(hands->TryPick(fruit));
    engine::Vector3 target(0, 1.6f, 1.5f);
    engine::Vector3 before = fruit->transform()->position();
    scene.Frame();
    engine::Vector3 after = fruit->transform()->position();
    EXPECT_NEAR(engine::Vector3::Distance(after, target), engine::Vector3::Distance(before, target) * 2.0f / 3.0f, 1e-3f);
    scene.StepSeconds(1.0);
    EXPECT_TRUE(engine::Vector3::Approximately(fruit->transform()->position(), target, 1e-3f));
    EXPECT_LT(engine::Quaternion::Angle(fruit->transform()->rotation(), engine::Quaternion::identity()), 0.1f);
}

TEST_F(CarryTest, APutDownFruitRestsOnTheTableASecondLater) {
    ASSERT_TRUE(hands->TryPick(fruit));
    scene.StepSeconds(0.5);
    // The camera is 0.8 m above the table top, and 0.8 / tan(17.7°) is about 2.5 m, the table's
    // middle. Along the ray that is about 2.6 m, within the placing distance of 3 m.
    LookDownAt(17.7f);  // the centre ray meets the table's top near its middle
    engine::Vector3 at;
    ASSERT_TRUE(hands->TryPlace(at));
    EXPECT_NEAR(at.y, 0.8f, 1e-4f);
    EXPECT_FALSE(hands->HasItem());
    EXPECT_FALSE(fruit->IsCarried());
    EXPECT_FALSE(fruit->_rb->isKinematic);
    EXPECT_EQ(fruit->_rb->velocity(), engine::Vector3::zero());
    EXPECT_EQ(engine::Layers::LayerToName(fruit->gameObject()->layer()), "Default");
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(scene.capsule, fruit->_cols[0].get()));
    EXPECT_TRUE(fruit->_ignoredPairs.empty());
    EXPECT_TRUE(engine::Vector3::Approximately(fruit->transform()->position(), at, 1e-5f)) << "its origin on the spot";

    // The fruit's origin is at its bottom, so placing the origin on the hit point sets it on the
    // surface without overlap. A second of physics would show an overlap as a jump, or a lost
    // contact as a fall.
    scene.StepSeconds(1.0);
    engine::Vector3 rest = fruit->transform()->position();
    EXPECT_NEAR(rest.y, 0.8f, 0.01f) << "on the table, not inside it";
    EXPECT_NEAR(rest.x, at.x, 0.02f);
    EXPECT_NEAR(rest.z, at.z, 0.02f);
    EXPECT_LT(fruit->_rb->velocity().magnitude(), 0.05f);
}

// Looking straight along the floor's normal leaves no direction on the floor for the item to face,
// so the rotation falls back to the identity. The components are compared exactly, not within a
// tolerance.
TEST_F(CarryTest, LookingStraightDownAtTheFloorGivesTheIdentityRotation) {
    ASSERT_TRUE(hands->TryPick(fruit));
    scene.StepSeconds(0.3);
    LookDownAt(90.0f);
    engine::Vector3 at;
    ASSERT_TRUE(hands->TryPlace(at));
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    engine::Quaternion q = fruit->transform()->rotation();
    EXPECT_TRUE(q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f) << q.x << " " << q.y << " " << q.z << " " << q.w;
}

TEST_F(CarryTest, ASlantedLookAlignsTheItemWithTheSurfaceAndTheView) {
    ASSERT_TRUE(hands->TryPick(fruit));
    scene.Frame();
    scene.player->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // From 1.6 m up, a 45° ray meets the floor 1.6 m ahead after about 2.26 m, within reach. The
    // pitch does not pass to the item: its forward lies flat along the view and its up is the
    // floor's normal.
    LookDownAt(45.0f);  // at the floor, looking along +x
    engine::Vector3 at;
    ASSERT_TRUE(hands->TryPlace(at));
    EXPECT_TRUE(engine::Vector3::Approximately(fruit->transform()->forward(), engine::Vector3(1, 0, 0), 1e-4f));
    EXPECT_TRUE(engine::Vector3::Approximately(fruit->transform()->up(), engine::Vector3(0, 1, 0), 1e-4f));
}

TEST_F(CarryTest, RefusedPutDownsKeepTheItemInTheHands) {
    EXPECT_FALSE([&] {
        // Starting from (1, 2, 3) shows that a refused put-down writes zero to the output instead
        // of leaving it as it was.
        engine::Vector3 at(1, 2, 3);
        bool placed = hands->TryPlace(at);
        EXPECT_EQ(at, engine::Vector3::zero());
        return placed;
    }()) << "nothing carried";
    ASSERT_TRUE(hands->TryPick(fruit));
    scene.Frame();
    LookDownAt(-60.0f);  // at the sky: the ray meets nothing
    engine::Vector3 at;
    EXPECT_FALSE(hands->TryPlace(at));
    EXPECT_EQ(hands->Current(), fruit);

    // A box standing where the fruit would go fills the clearance sphere.
    LookDownAt(17.7f);
    // This repeats the ray of the put-down, through the centre of the view for 3 m with the same
    // mask, to learn where the fruit would go.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(scene.camera->ViewportPointToRay(engine::Vector2(0.5f, 0.5f)), hit, 3.0f,
                                         hands->_placeMask));
    // The jar begins 0.1 m beyond the hit point, inside the clearance radius of 0.25 m. It stands
    // behind the point as seen from the camera, so the ray still reaches the table and the
    // clearance test is what refuses.
    auto* jar = scene.Box("Toples", hit.point + engine::Vector3(0, 0.15f, 0.2f), engine::Vector3(0.2f, 0.3f, 0.2f));
    EXPECT_FALSE(hands->TryPlace(at));
    EXPECT_TRUE(fruit->IsCarried());
    EXPECT_EQ(at, engine::Vector3::zero());
    engine::Object::DestroyImmediate(jar->gameObject());
    EXPECT_TRUE(hands->TryPlace(at)) << "a free spot on the surface passes";
}

TEST_F(CarryTest, AProjectWithoutACarriedLayerKeepsTheItemsLayer) {
    ASSERT_TRUE(engine::Layers::LoadText(R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "Player",
        "Water", "UI", "Interactable"], "tags": ["Untagged", "MainCamera", "Player"]})",
                                         "test settings"));
    fruit->gameObject()->SetLayer(6);
    // The fruit already woke in SetUp, so Awake is called again by hand to make it note layer 6 as
    // the one to return to.
    fruit->Awake();  // the layer it was created on
    ASSERT_TRUE(hands->TryPick(fruit));
    EXPECT_EQ(fruit->gameObject()->layer(), 6);
    scene.Frame();
    LookDownAt(90.0f);
    engine::Vector3 at;
    ASSERT_TRUE(hands->TryPlace(at));
    EXPECT_EQ(fruit->gameObject()->layer(), 6);
    EXPECT_FALSE(log.Contains("Carried")) << "a missing carried layer is not reported";
}

TEST_F(CarryTest, ADestroyedCarriedItemLeavesTheHandsFree) {
    CarryableItem* other = scene.Fruit("Pisang", engine::Vector3(-1, 0, 1));
    ASSERT_TRUE(hands->TryPick(fruit));
    // Destroy takes effect later in the frame, yet the hands must count as empty at once. The
    // frame that follows lets the removal finish before another item is offered and picked.
    engine::Object::Destroy(fruit->gameObject());
    EXPECT_FALSE(hands->HasItem());
    scene.Frame();
    EXPECT_EQ(Offered(other), (Labels{"Ambil 100"}));
    EXPECT_TRUE(hands->TryPick(other));
}

TEST_F(CarryTest, ThroughTheDetectorTheFocusedItemOffersAmbilThenLetakkan) {
    // The ball's centre is 0.1 m above its origin, so an origin at 1.5 m puts it at the camera's
    // height of 1.6 m, straight ahead. Gravity is turned off below so that it stays there.
    CarryableItem* ahead = scene.Fruit("Jeruk", engine::Vector3(0, 1.5f, 2.0f));
    ahead->_rb->useGravity = false;
    scene.Frame();
    ASSERT_EQ(scene.Shown(), (Labels{"Ambil", "-", "-"}));
    ASSERT_TRUE(scene.panel->_quickButton->_button->Click());
    EXPECT_EQ(hands->Current(), ahead);
    scene.StepSeconds(0.5);
    EXPECT_EQ(scene.Shown(), (Labels{"Letakkan", "-", "-"})) << "held in the centre of the view";
}

}  // namespace
