/*
 * Checks which camera a world reports as its main one, and how viewport and pixel positions turn
 * into rays. The fixture holds one world, and objects made without naming a world land in the
 * current one, so MakeCamera follows whichever Runtime is newest. The aspect comes from the static
 * Screen size, which is therefore put back to 1920 by 1080 around each test.
 */
#include "engine/core/object/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/platform/Screen.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1920, 1080); }
    void TearDown() override { Screen::SetSize(1920, 1080); }

    Camera* MakeCamera(const std::string& name, const std::string& tag) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }

    Runtime runtime;
};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made before the tagged ones, so being the oldest camera is not enough to be chosen.
    Camera* other = MakeCamera("Minimap", "Untagged");
    Camera* first = MakeCamera("Main", "MainCamera");
    Camera* second = MakeCamera("Spare", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The camera stays enabled itself here; its inactive object is what rules it out.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabling makes it eligible again, so the null that follows comes from its destruction, with
    // the spare's object still inactive.
    first->SetEnabled(true);
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    (void)other;
}

TEST_F(CameraTest, EachWorldHasItsOwnCameras) {
    Camera* outer = MakeCamera("Main", "MainCamera");
    {
        Runtime inner;  // the current world while it lives
        EXPECT_EQ(Camera::main(), nullptr);
        Camera* own = MakeCamera("Main", "MainCamera");
        EXPECT_EQ(Camera::main(), own);
    }
    // With the inner world gone, the fixture's is current again and still has its own camera.
    EXPECT_EQ(Camera::main(), outer);
}

TEST_F(CameraTest, DefaultsAreSixtyDegreesAndTheUsualPlanes) {
    Camera* camera = MakeCamera("Main", "MainCamera");
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(camera->nearClipPlane, 0.3f);
    EXPECT_EQ(camera->farClipPlane, 1000.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, RaysThroughTheViewStartOnTheNearPlane) {
    Camera* camera = MakeCamera("Main", "MainCamera");
    camera->transform()->SetPosition(Vector3(1, 2, 3));
    Ray centre = camera->ViewportPointToRay(Vector2(0.5f, 0.5f));
    // The origin is the position moved 0.3, the near plane distance, along forward: z 3 becomes
    // 3.3.
    EXPECT_TRUE(Vector3::Approximately(centre.origin, Vector3(1, 2, 3.3f), 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(centre.direction, Vector3::forward(), 1e-6f));

    // The top edge is half the field of view up; the right edge follows the aspect.
    Ray top = camera->ViewportPointToRay(Vector2(0.5f, 1.0f));
    EXPECT_NEAR(Vector3::Angle(top.direction, Vector3::forward()), 30.0f, 1e-3f);
    EXPECT_GT(top.direction.y, 0.0f);
    Ray right = camera->ViewportPointToRay(Vector2(1.0f, 0.5f));
    // The aspect scales the tangent, not the angle: tan 30 degrees is 0.577, times 1.778 is 1.026,
    // whose arctangent is about 45.7 degrees.
    float halfWidth = std::atan(std::tan(30.0f * Mathf::Deg2Rad) * 1920.0f / 1080.0f) * Mathf::Rad2Deg;
    EXPECT_NEAR(Vector3::Angle(right.direction, Vector3::forward()), halfWidth, 1e-3f);
    EXPECT_GT(right.direction.x, 0.0f);

    // Pixels from the bottom-left corner.
    Ray corner = camera->ScreenPointToRay(Vector3(0, 0, 5));
    Ray viewportCorner = camera->ViewportPointToRay(Vector2(0, 0));
    EXPECT_TRUE(Vector3::Approximately(corner.direction, viewportCorner.direction, 1e-6f));
    EXPECT_LT(corner.direction.x, 0.0f);
    EXPECT_LT(corner.direction.y, 0.0f);
}

TEST_F(CameraTest, AScreenCentreRayOfATurnedCameraGoesAlongItsForward) {
    Camera* camera = MakeCamera("Main", "MainCamera");
    camera->transform()->SetPosition(Vector3(0, 1.6f, 0));
    camera->transform()->SetRotation(Quaternion::Euler(20, 45, 0));
    Vector3 forward = camera->transform()->forward();
    Ray ray = camera->ScreenPointToRay(Vector2(Screen::width() / 2.0f, Screen::height() / 2.0f));
    EXPECT_TRUE(Vector3::Approximately(ray.direction, forward, 1e-5f));
    EXPECT_TRUE(Vector3::Approximately(camera->ViewportPointToRay(Vector2(0.5f, 0.5f)).direction, forward, 1e-5f));

    // A box 4 m along that forward is what the ray meets.
    GameObject* target = GameObject::Create("Target");
    // The default box is 1 m wide, so a centre at 4.5 puts its near face at 4; turning it like the
    // camera makes that face square to the ray.
    target->transform()->SetPosition(Vector3(0, 1.6f, 0) + forward * 4.5f);
    target->transform()->SetRotation(camera->transform()->rotation());
    target->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 10.0f));
    EXPECT_EQ(hit.collider->gameObject(), target);
    // The ray starts on the near plane, so the hit is at about 3.7 and the 0.3 has to be added
    // back.
    EXPECT_NEAR(hit.distance + camera->nearClipPlane, 4.0f, 1e-3f);
}

TEST_F(CameraTest, ScreenSizeIsSettableAndRefusesNonsense) {
    CaptureLogSink log;
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::SetSize(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    Screen::SetSize(0, 600);
    EXPECT_EQ(Screen::width(), 800);
    // One entry for the refused width of 0, which also shows that the valid 800 by 600 logged
    // nothing.
    EXPECT_EQ(log.entries().size(), 1u);
    Camera* camera = MakeCamera("Main", "MainCamera");
    EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
}

}  // namespace
}  // namespace engine
