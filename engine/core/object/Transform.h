#pragma once

#include <string>
#include <vector>

#include "engine/core/object/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, local to its parent, and the hierarchy.
// World values are derived from the parents each time they are read.
class Transform : public Component {
public:
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e.x, e.y, e.z)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e.x, e.y, e.z)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    // Rotates by Euler angles in degrees, about the local axes.
    void Rotate(const Vector3& eulerDegrees);
    // Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; with worldPositionStays false the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    // A direct or deeper child by "A/B/C" relative path, inactive ones included.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    // The path from the scene root, "Canvas/Menu/ButtonStart".
    std::string path() const;

    // Bumped on every change of this transform or one of its parents; cheap change detection.
    // Every change is also counted by the world (Runtime::transformChanges).
    unsigned long long version() const;

private:
    friend class GameObject;
    friend class Runtime;
    void DetachFromParentList();
    void Touch();

    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long version_ = 0;
};

}  // namespace engine
