/*
 * Drives the focus detector through real frames and checks what it focuses, shows and asks. Most
 * tests build a root in front of the camera, attach stub providers, step a frame and then compare
 * three things: the detector's current root, the labels on the panel, and the enter and exit
 * events gathered in one shared list. Nothing is cast or shown until a frame is stepped, so
 * changes to the scene are made before the step and read after it. Two short groups at the end
 * cover the root component and the id component on their own.
 */
#include "Script/Interactions/InteractionDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Script/Interactions/InteractionScene.h"
#include "Script/Interactions/InteractionId.h"
#include "engine/core/object/ObjectSearch.h"
#include "engine/core/platform/CaptureLogSink.h"
#include "engine/physics/LayerMask.h"

namespace {

using namespace Script::Interactions;
using Script::Interactions::testing::InteractionScene;
using Script::Interactions::testing::StubProvider;
using Labels = std::vector<std::string>;

// One scene per test, with the events of any number of roots in a single list, so the order
// between two roots can be checked as well as the count.
class InteractionDetectorTest : public ::testing::Test {
protected:
    // Records the focus events of a root into the shared list.
    void Watch(InteractableRoot* root) {
        // The listeners keep a copy of the name, so they do not read the root when they fire.
        std::string name = root->gameObject()->name();
        root->OnFocusEnter.AddListener([this, name] { events.push_back(name + " enter"); });
        root->OnFocusExit.AddListener([this, name] { events.push_back(name + " exit"); });
    }
    // Sets the yaw outright instead of adding to it. The camera is a child of the player, so the
    // ray turns along: 0 looks along +z, 180 along -z.
    void LookYaw(float yaw) { scene.player->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0)); }

    InteractionScene scene;
    engine::CaptureLogSink log;
    std::vector<std::string> events;
};

TEST_F(InteractionDetectorTest, StartTakesCameraPlayerAndPanel) {
    // The detector takes its references once the scene runs, so one frame must pass before they
    // can be read.
    scene.Frame();
    EXPECT_EQ(scene.detector->_cam.get(), scene.camera);
    EXPECT_EQ(scene.detector->_actor.get(), scene.player->transform());
    EXPECT_EQ(scene.detector->_ui.get(), scene.panel);
    EXPECT_EQ(scene.detector->_maxDistance, 3.0f);
    // As an int, -1 has every bit set, so the default mask leaves out no layer.
    EXPECT_EQ(scene.detector->_interactableMask, -1);
}

TEST_F(InteractionDetectorTest, FocusesTheRootAndShowsItsOptions) {
    // The box's near face lies at z = 2, inside the default reach of 3.
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    StubProvider* buka = scene.Provider(lemari, "Buka");
    Watch(lemari);
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), lemari);
    EXPECT_EQ(scene.Shown(), (Labels{"Buka", "-", "-"}));
    EXPECT_EQ(buka->lastContext.Hit.collider.get(), lemari->GetComponent<engine::Collider>());
    // The distance is measured from the player's own position, not the camera's.
    engine::Vector3 point = buka->lastContext.Hit.point;
    // The player stands at y = 1 and the camera at y = 1.6. With the hit at (0, 1.6, 2) the
    // distance is sqrt(0.36 + 4), about 2.09, while from the camera it would be 2.0; the tolerance
    // is small enough to tell them apart.
    EXPECT_NEAR(buka->lastContext.Distance, engine::Vector3::Distance(scene.player->transform()->position(), point), 1e-4f);
    EXPECT_EQ(buka->lastContext.Camera.get(), scene.camera);
    EXPECT_EQ(buka->lastContext.Actor.get(), scene.player->transform());
    EXPECT_EQ(events, (Labels{"Lemari enter"}));
    scene.Frame();
    EXPECT_EQ(events, (Labels{"Lemari enter"}));  // no second enter while it stays in focus
    EXPECT_EQ(buka->asked, 2);                     // but asked every frame
}

TEST_F(InteractionDetectorTest, LookingAwayClearsThePanelAndRaisesOneExit) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    scene.Provider(lemari, "Buka");
    Watch(lemari);
    scene.Frame();
    LookYaw(180);
    scene.Frame();
    // A second frame with nothing in view shows that the exit is not raised again.
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), nullptr);
    EXPECT_EQ(scene.Shown(), (Labels{"-", "-", "-"}));
    EXPECT_EQ(events, (Labels{"Lemari enter", "Lemari exit"}));
}

TEST_F(InteractionDetectorTest, AChildColliderFocusesTheParentsRoot) {
    auto* parent = scene.Object("Meja", engine::Vector3(0, 1.6f, 2.5f));
    // The parent gets no collider of its own, so the focus can only come from the child's box by
    // way of the parent.
    auto* root = parent->AddComponent<InteractableRoot>();
    scene.Provider(root, "Makan");
    auto* leg = scene.Object("Kaki", engine::Vector3(0, 1.6f, 2.5f), parent->transform());
    leg->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(1, 1, 1));
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), root);
    EXPECT_EQ(scene.Shown(), (Labels{"Makan", "-", "-"}));
}

TEST_F(InteractionDetectorTest, ATriggerInFrontDoesNotStopTheRayButAWallDoes) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.5f);
    scene.Provider(lemari, "Buka");
    // The trigger covers z from 0.75 to 1.25, well before the root's near face at 2.5, so the ray
    // passes through it first.
    auto* trigger = scene.Box("Trigger", engine::Vector3(0, 1.6f, 1.0f), engine::Vector3(2, 2, 0.5f));
    trigger->SetIsTrigger(true);
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), lemari);
    // The wall covers z from 1.4 to 1.6. It has no root, so it takes the hit and leaves the focus
    // empty.
    scene.Box("Dinding", engine::Vector3(0, 1.6f, 1.5f), engine::Vector3(2, 2, 0.2f));
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), nullptr);
}

TEST_F(InteractionDetectorTest, ReachIsTheRayLength) {
    struct Case {
        float distance;
        bool focused;
    };
    // The two cases lie on either side of the default reach of 3. What counts is the near face,
    // not the centre: the first box is centred at z = 3.4 and is still focused.
    for (const Case& c : {Case{2.9f, true}, Case{3.1f, false}}) {
        // A new scene for each case, so the nearer box of the first does not stand in the way of
        // the second.
        InteractionScene local;
        InteractableRoot* root = local.Interactable("Lemari", c.distance);
        local.Frame();
        EXPECT_EQ(local.detector->current() == root, c.focused) << c.distance << " m";
    }
}

TEST_F(InteractionDetectorTest, FromOneRootToAnotherTheExitComesFirstInTheSameFrame) {
    // The boxes span x from -2 to -1 and from 1 to 2, so one ray cannot meet both.
    InteractableRoot* r = scene.Interactable("R", 2.0f, -1.5f);
    InteractableRoot* s = scene.Interactable("S", 2.0f, 1.5f);
    Watch(r);
    // The target is at the player's own height, so the player turns without tilting and the
    // camera's ray stays level at y = 1.6. It meets the front face of R at about x = -1.2, some
    // 2.3 m away and within reach.
    Watch(s);
    // Look at R, then at S: the centre ray goes from one box to the other between two frames.
    scene.player->transform()->LookAt(engine::Vector3(-1.5f, 1.0f, 2.5f));
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), r);
    scene.player->transform()->LookAt(engine::Vector3(1.5f, 1.0f, 2.5f));
    // Drops the enter of R, so the list holds just what the change of focus raises.
    events.clear();
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), s);
    EXPECT_EQ(events, (Labels{"R exit", "S enter"}));
}

TEST_F(InteractionDetectorTest, ARootWrittenNotInteractableLosesItsColliderAndItsOptions) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    scene.Provider(lemari, "Buka");
    auto* global = scene.Object("Global", engine::Vector3(0, -10, 0))->AddComponent<StubProvider>();
    global->label = "Taruh";
    scene.detector->_globalProviders.emplace_back(global);
    scene.Frame();
    // Both options have priority 1, and on a tie the root's own comes before the global one.
    EXPECT_EQ(scene.Shown(), (Labels{"Buka", "Taruh", "-"}));

    // The setter switches the root's collider along with the flag; writing the field directly, as
    // the next test does, leaves the collider alone.
    lemari->SetCanInteract(false);
    EXPECT_FALSE(lemari->GetComponent<engine::Collider>()->enabled());
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), nullptr);  // its own collider no longer stops the ray
    EXPECT_EQ(scene.Shown(), (Labels{"Taruh", "-", "-"}));

    // Through a child's collider it is still focused, and offers nothing of its own.
    auto* handle = scene.Object("Gagang", engine::Vector3(0, 1.6f, 2.2f), lemari->transform());
    // This box starts at z = 2.1, behind the near face of the root's own box at 2.0. The ray
    // reaches it only because that collider is now off.
    handle->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.5f, 0.5f, 0.2f));
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), lemari);
    EXPECT_EQ(scene.Shown(), (Labels{"Taruh", "-", "-"}));

    lemari->SetCanInteract(true);
    EXPECT_TRUE(lemari->GetComponent<engine::Collider>()->enabled());
}

TEST_F(InteractionDetectorTest, ARootNotInteractableFromTheEditorIsFocusedButOffersNothing) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    StubProvider* buka = scene.Provider(lemari, "Buka");
    // Written past the setter, as a value stored with the scene would be. The collider stays on,
    // so the ray still finds the root and the enter is raised, but its providers are not asked.
    lemari->_canInteract = false;
    Watch(lemari);
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), lemari);
    EXPECT_TRUE(lemari->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(events, (Labels{"Lemari enter"}));
    EXPECT_EQ(buka->asked, 0);
    EXPECT_EQ(scene.Shown(), (Labels{"-", "-", "-"}));
}

TEST_F(InteractionDetectorTest, GlobalProvidersAreAskedWithAnEmptyHitAndOnlyWhenInPlay) {
    // Each provider is labelled with its object's name, so the panel tells which of them got
    // through.
    auto make = [&](const char* name) {
        auto* p = scene.Object(name, engine::Vector3(0, -10, 0))->AddComponent<StubProvider>();
        p->label = name;
        scene.detector->_globalProviders.emplace_back(p);
        return p;
    };
    StubProvider* asked = make("Ditanya");
    StubProvider* disabled = make("Mati");
    StubProvider* inactive = make("Tidur");
    StubProvider* outOfPlay = make("Keluar");
    StubProvider* unavailable = make("Habis");
    scene.detector->_globalProviders.emplace_back(nullptr);                             // missing
    scene.detector->_globalProviders.emplace_back(scene.Object("Bukan", engine::Vector3(0, -10, 0))->transform());  // no provider
    // Three separate ways to be out of play: the component's switch, the object's active state and
    // the provider's own flag. Each one alone is enough to keep the provider from being asked.
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    outOfPlay->canInteract = false;
    // Availability belongs to the option, not the provider. It can only be judged after the
    // provider has been asked, hence the count of 1 below.
    unavailable->available = false;
    scene.Frame();
    EXPECT_EQ(asked->asked, 1);
    // Nothing was hit on behalf of a global provider, so its context carries no collider and zeros
    // for the point, the normal and both distances.
    EXPECT_EQ(asked->lastContext.Hit.collider.get(), nullptr);
    EXPECT_EQ(asked->lastContext.Hit.point, engine::Vector3::zero());
    EXPECT_EQ(asked->lastContext.Hit.normal, engine::Vector3::zero());
    EXPECT_EQ(asked->lastContext.Hit.distance, 0.0f);
    EXPECT_EQ(asked->lastContext.Distance, 0.0f);
    EXPECT_EQ(disabled->asked, 0);
    EXPECT_EQ(inactive->asked, 0);
    EXPECT_EQ(outOfPlay->asked, 0);
    EXPECT_EQ(unavailable->asked, 1);  // asked, and its option dropped
    EXPECT_EQ(scene.Shown(), (Labels{"Ditanya", "-", "-"}));
}

TEST_F(InteractionDetectorTest, TheRootAsksItsProvidersWhateverTheirSwitchAndSkipsNonProviders) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    StubProvider* off = scene.Provider(lemari, "Mati");
    off->canInteract = false;  // the root does not look at it
    StubProvider* dropped = scene.Provider(lemari, "Habis");
    dropped->available = false;
    // Put straight into the list, since these entries are there to be skipped: an empty one, and a
    // component that is no provider.
    lemari->_providers.emplace_back(nullptr);
    lemari->_providers.emplace_back(lemari->transform());
    scene.Frame();
    EXPECT_EQ(off->asked, 1);
    EXPECT_EQ(dropped->asked, 1);
    EXPECT_EQ(scene.Shown(), (Labels{"Mati", "-", "-"}));
}

TEST_F(InteractionDetectorTest, DuplicatesAreShownTwice) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    StubProvider* buka = scene.Provider(lemari, "Buka");
    lemari->_providers.emplace_back(buka);  // listed twice in the root (AddProvider refuses this)
    // Now the same provider stands twice in the root and once in the global list. It is asked for
    // each entry, which fills the three places of the panel.
    scene.detector->_globalProviders.emplace_back(buka);
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"Buka", "Buka", "Buka"}));
    // Adding a provider that is already listed changes nothing, so the size stays at 2.
    lemari->AddProvider(buka);
    EXPECT_EQ(lemari->_providers.size(), 2u);
}

TEST_F(InteractionDetectorTest, OptionsAreShownByDescendingPriority) {
    InteractableRoot* lemari = scene.Interactable("Lemari", 2.0f);
    scene.Provider(lemari, "Satu", 1);
    scene.Provider(lemari, "Seratus", 100);
    auto* global = scene.Object("Global", engine::Vector3(0, -10, 0))->AddComponent<StubProvider>();
    global->label = "DuaRatus";
    global->priority = 200;
    // In order of collection the labels would be Satu, Seratus, DuaRatus. The expected list is the
    // reverse, so the sort has to cover the root's options and the global ones together.
    scene.detector->_globalProviders.emplace_back(global);
    scene.Frame();
    EXPECT_EQ(scene.Shown(), (Labels{"DuaRatus", "Seratus", "Satu"}));
}

TEST_F(InteractionDetectorTest, ADestroyedRootCountsAsNothingWithoutAnExit) {
    InteractableRoot* r = scene.Interactable("R", 2.0f);
    Watch(r);
    scene.Frame();
    events.clear();
    // Takes the collider and the listeners away with the root, between two frames, while the
    // detector still has it in focus.
    engine::Object::DestroyImmediate(r->gameObject());
    scene.Frame();
    EXPECT_EQ(scene.detector->current(), nullptr);
    EXPECT_TRUE(events.empty());
    // A root in the same place gets a plain enter; no late exit of the destroyed one comes before
    // it.
    InteractableRoot* s = scene.Interactable("S", 2.0f);
    Watch(s);
    scene.Frame();
    EXPECT_EQ(events, (Labels{"S enter"}));
}

TEST_F(InteractionDetectorTest, WithoutPlayerOrCameraNothingIsCast) {
    InteractionScene local;
    // Taken away before the first frame, so the detector has no player from the start. The box is
    // within reach and would be focused otherwise.
    local.level->_player = nullptr;
    InteractableRoot* root = local.Interactable("Lemari", 2.0f);
    local.Frame();
    EXPECT_EQ(local.detector->current(), nullptr);
    EXPECT_FALSE(root->focused());
}

TEST_F(InteractionDetectorTest, ThePanelIsTheHudManagersEvenInactiveAndNoneWithoutOne) {
    InteractionScene inactive;
    // The manager sits on the panel's own object, so this makes the panel inactive as well, and
    // the detector must still find it.
    inactive.hud->gameObject()->SetActive(false);
    inactive.Frame();
    EXPECT_EQ(inactive.detector->_ui.get(), inactive.panel);

    // A level without a HUD manager: focus still moves, nothing is shown and none is made.
    InteractionScene bare;
    // Destroys the manager component and not its object. The panel is still in the scene, yet the
    // detector does not pick it up without the manager.
    engine::Object::DestroyImmediate(bare.hud);
    InteractableRoot* lemari = bare.Interactable("Lemari", 2.0f);
    StubProvider* buka = bare.Provider(lemari, "Buka");
    bare.Frame();
    EXPECT_EQ(bare.detector->_ui.get(), nullptr);
    EXPECT_EQ(bare.detector->current(), lemari);
    EXPECT_EQ(buka->asked, 1);
    EXPECT_EQ(bare.Shown(), (Labels{"-", "-", "-"}));
    EXPECT_EQ(engine::ObjectSearch::FindObjectOfType<Script::Uis::UiManager>(bare.runtime, true), nullptr);
}

TEST(InteractableRootTest, OneRootPerObjectAndTheEditorResetPutsItOnTheLayer) {
    engine::testing::PhysicsScene scene;
    engine::CaptureLogSink log;
    auto* go = engine::GameObject::Create("Lemari");
    auto* first = go->AddComponent<InteractableRoot>();
    // The second root is refused: after the step only the first is left, and a message has been
    // logged.
    go->AddComponent<InteractableRoot>();
    scene.runtime.Step();
    EXPECT_EQ(go->GetComponents<InteractableRoot>().size(), 1u);
    EXPECT_EQ(go->GetComponent<InteractableRoot>(), first);
    EXPECT_TRUE(log.Contains("already has one"));

    first->Reset();
    int interactable = engine::LayerMask::NameToLayer("Interactable");
    // Layer 0 is valid and a negative number means that the name is unknown. The test holds in a
    // project with the layer, where the object is moved to it, and in one without, where a message
    // is logged.
    if (interactable >= 0)
        EXPECT_EQ(go->layer(), interactable);
    else
        EXPECT_TRUE(log.Contains("Layer '' belum ada. Tambahkan di Project Settings > Tags and Layers."));
}

TEST(InteractionIdTest, IdIsTheFieldOrElseTheObjectsName) {
    engine::Runtime runtime;
    auto* id = engine::GameObject::Create("PintuDepan")->AddComponent<InteractionId>();
    EXPECT_EQ(id->Id(), "PintuDepan");
    // The id is worked out at each call, so a field set after the first read shows in the next
    // one.
    id->id = "Pintu1";
    EXPECT_EQ(id->Id(), "Pintu1");
}

}  // namespace
