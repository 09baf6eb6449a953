#pragma once

#include "engine/core/object/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A perspective view from its object's transform, looking along the transform's forward axis.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.55f, 0.72f, 0.88f);  // the sky

    // The first enabled camera on an active object tagged "MainCamera", in creation order; null when none.
    static Camera* main();
    static Camera* main(const Runtime& world);

    // Width over height of the screen.
    float aspect() const;

    // A ray from the near plane through a point of the view: viewport (0,0) is the bottom-left
    // corner and (1,1) the top-right; screen points are pixels with the origin bottom-left.
    // The z of a Vector3 point is ignored.
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const { return ViewportPointToRay(Vector2(viewportPoint.x, viewportPoint.y)); }
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const { return ScreenPointToRay(Vector2(screenPoint.x, screenPoint.y)); }
    // Where a world point shows on the screen, in pixels from the bottom-left; z is its depth in
    // front of the camera (0 or less: behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;

protected:
    void OnAttached() override;

private:
    class CameraList* list_ = nullptr;  // the cameras of the world this one was made in
};

}  // namespace engine
