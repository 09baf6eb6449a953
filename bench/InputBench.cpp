/*
 * Measures whole frames of a walking player, once with desktop keys and mouse and once with two
 * touches on an on-screen joystick and trackpad. Each benchmark builds its own small world in
 * code, queues the held input once, and runs 120 uncounted frames so that the walk is under way.
 * The counted frames then queue one new pointer movement each and step the runtime. A final speed
 * check rejects a run in which the input never reached the character.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Script/Input/LookInputTrackpadUI.h"
#include "Script/Input/LookInput_Action.h"
#include "Script/Input/MoveInputJoystick.h"
#include "Script/Input/MoveInput_Action.h"
#include "Script/Input/PlayerCharacterInput.h"
#include "Script/Levels/LevelInput.h"
#include "Script/Levels/LevelManager.h"
#include "Script/Misc/FootstepBySpeed.h"
#include "Script/Player/Player.h"
#include "Script/Uis/UiManager.h"
#include "engine/character/PlayerCharacterController.h"
#include "engine/core/Runtime.h"
#include "engine/core/object/Camera.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// The player as the level template builds it, walking forward on a floor with the desktop keys
// held and the mouse turning the view every frame. One iteration is one whole frame: input
// gathered, the character's physics step (when one falls due), the driver, the footsteps and
// the player component.
void BM_PlayerInputFrame(benchmark::State& state) {
    RuntimeOptions options;
    options.editor = true;
    Runtime runtime(options);
    Application::SetEditor(true);
    auto& input = runtime.Get<InputSystem>();
    input.SetAssetFolder(DESA_CONTENT_DIR "/input");
    auto* level = GameObject::Create("Level");
    level->AddComponent<Script::Levels::LevelManager>();
    level->AddComponent<Script::Levels::LevelInput>();
    auto* floor = GameObject::Create("Floor");
    // The box is 1 high and centred at -0.5, which puts its top surface at y = 0, the level the
    // player's height is chosen for.
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(10000, 1, 10000));

    // The player's components refer to one another, so all of them are added and wired inside one
    // batch, which ends only when the set is complete.
    runtime.BeginBatch();
    auto* player = GameObject::Create("Player");
    // Half the capsule's height of 1.8 is 0.9, so a centre at 0.91 leaves its lower end 0.01 above
    // the floor instead of inside it.
    player->transform()->SetPosition(Vector3(0, 0.91f, 0));
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.8f);
    player->AddComponent<Rigidbody>()->isKinematic = true;
    auto* character = player->AddComponent<PlayerCharacterController>();
    auto* target = GameObject::Create("ViewTarget", player->transform());
    // Local to the player, so the view sits at 0.91 + 0.7 = 1.61 above the floor; the camera is a
    // child of this object and moves with it.
    target->transform()->SetLocalPosition(Vector3(0, 0.7f, 0));
    character->viewTarget = target->transform();
    character->viewCamera = GameObject::Create("Camera", target->transform())->AddComponent<Camera>();
    auto* move = player->AddComponent<Script::Input::MoveInput_Action>();
    move->moveAction = "DesktopControls/Move";
    auto* look = player->AddComponent<Script::Input::LookInput_Action>();
    look->lookAction = "DesktopControls/Look";
    auto* driver = player->AddComponent<Script::Input::PlayerCharacterInput>();
    // The same action set that the move and look components name in their action paths; the three
    // strings have to agree.
    driver->inputActions = "DesktopControls";
    driver->moveDesktop = move;
    driver->lookDesktop = look;
    auto* footsteps = player->AddComponent<Script::Misc::FootstepBySpeed>();
    auto* component = player->AddComponent<Script::Player::Player>();
    component->_characterController = character;
    component->_footstepBySpeed = footsteps;
    runtime.EndBatch();

    // The key and the button are queued as pressed once and not released, so they stay held
    // through the warm-up and the counted frames.
    input.QueueKey(Key::W, true);
    input.QueueMouseButton(MouseButton::Right, true);
    for (int i = 0; i < 120; ++i) {
        // Unlike the held key, a mouse movement is queued again before each step, so the view
        // keeps turning.
        input.QueueMouseMove(Vector2(1, 0));
        runtime.Step();
    }
    CountFrameAllocations(state, [&] {
        input.QueueMouseMove(Vector2(1, 0.1f));
        runtime.Step();
    });
    // Read once after the loop with nothing subtracted, so it is a total for the run and not a
    // figure per frame.
    state.counters["steps"] = footsteps->stepsPlayed();
    // A player standing still would give a plausible but meaningless time, so a speed under 2
    // marks the run as an error.
    if (character->GetSpeed() < 2.0f) state.SkipWithError("the player did not walk");
    // The flag is set through a static call and not on the local runtime, so it is put back for
    // whatever runs next in the process.
    Application::SetEditor(false);
}
BENCHMARK(BM_PlayerInputFrame)->Unit(benchmark::kNanosecond);

// Creates an image under the parent, placed by its corner: with anchors and pivot all at (0, 0), x
// and y are the offset from the parent's origin corner and w and h the size. The joystick's 100,
// 100, 300, 300 thus spans 100 to 400 on both axes.
GameObject* Element(const char* name, GameObject* parent, float x, float y, float w, float h) {
    auto* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vector2(0, 0);
    rt->anchoredPosition = Vector2(x, y);
    rt->sizeDelta = Vector2(w, h);
    go->AddComponent<Image>();
    return go;
}

// The phone's frame: the HUD's joystick held forward by one finger while another drags across
// the trackpad every frame, both through the input system's touches and the interface's event
// system; the driver reads the joystick and the trackpad, the footsteps and the player follow.
void BM_PlayerTouchFrame(benchmark::State& state) {
    Runtime runtime;
    Application::SetEditor(false);
    auto& input = runtime.Get<InputSystem>();
    runtime.BeginBatch();
    auto* level = GameObject::Create("Level");
    level->AddComponent<Script::Levels::LevelManager>();
    level->AddComponent<Script::Levels::LevelInput>();
    auto* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(10000, 1, 10000));
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Spans x from 960 to 1920 and y from 0 to 1080, clear of the joystick, so each finger lands
    // on its own element.
    auto* pad = Element("Trackpad", canvas, 960, 0, 960, 1080);
    pad->AddComponent<Script::Input::LookInputTrackpadUI>();
    auto* stick = Element("Joystick", canvas, 100, 100, 300, 300)->AddComponent<OnScreenJoystick>();
    auto* hud = canvas->AddComponent<Script::Uis::UiManager>();
    // The HUD component is handed both touch elements here, before the batch ends.
    hud->_touchJoystick = stick;
    hud->_trackpadImage = pad->GetComponent<RectTransform>();

    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition(Vector3(0, 0.91f, 0));
    auto* character = player->AddComponent<PlayerCharacterController>();
    auto* target = GameObject::Create("ViewTarget", player->transform());
    character->viewTarget = target->transform();
    character->viewCamera = GameObject::Create("Camera", target->transform())->AddComponent<Camera>();
    auto* move = player->AddComponent<Script::Input::MoveInputJoystick>();
    auto* driver = player->AddComponent<Script::Input::PlayerCharacterInput>();
    driver->moveMobile = move;
    auto* footsteps = player->AddComponent<Script::Misc::FootstepBySpeed>();
    auto* component = player->AddComponent<Script::Player::Player>();
    component->_characterController = character;
    component->_footstepBySpeed = footsteps;
    runtime.EndBatch();

    // Finger 0 goes down at the joystick's centre (100 + 300 / 2 = 250) and is pushed 30 along y,
    // then left there to hold the stick forward. Finger 1 goes down inside the trackpad's area.
    input.QueueTouchDown(0, Vector2(250, 250));
    input.QueueTouchMove(0, Vector2(0, 30));
    input.QueueTouchDown(1, Vector2(1400, 500));
    float dx = 4.0f;
    for (int i = 0; i < 120; ++i) {
        // The sign flips before each use, so the moves run -4, +4, -4 and the finger swings
        // sideways about its start without travelling across the trackpad.
        input.QueueTouchMove(1, Vector2(dx = -dx, 1));
        runtime.Step();
    }
    CountFrameAllocations(state, [&] {
        // Continues the alternation from the warm-up, so each counted frame has a fresh drag to
        // process.
        input.QueueTouchMove(1, Vector2(dx = -dx, 0.5f));
        runtime.Step();
    });
    // Checks the joystick's path to the character: without it the frames would be timed with a
    // player that stands still.
    if (character->GetSpeed() < 2.0f) state.SkipWithError("the player did not walk");
}
BENCHMARK(BM_PlayerTouchFrame)->Unit(benchmark::kNanosecond);

}  // namespace
