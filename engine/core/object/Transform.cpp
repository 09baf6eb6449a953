/*
 * Keeps a local pose, derives world values by walking up the parents, and edits the hierarchy.
 * World setters convert their value into the parent's space and end in the local setters, which
 * refuse non-finite input and then call Touch to record the change. SetParent keeps the parent
 * link, the child lists, the scene's root list and the scene pointers of the whole subtree in
 * step.
 */
#include "engine/core/object/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object/GameObject.h"
#include "engine/core/platform/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/scene/Scene.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    if (!Finite(p)) {
        Log::Error("Refused a position that is not a finite number.", this);
        return;
    }
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (!Finite(q)) {
        Log::Error("Refused a rotation that is not a finite number.", this);
        return;
    }
    // Stored at unit length, so length errors from repeated products do not build up.
    localRotation_ = q.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (!Finite(s)) {
        Log::Error("Refused a scale that is not a finite number.", this);
        return;
    }
    localScale_ = s;
    Touch();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies scales per axis and ignores rotation: a parent at (2, 1, 1) and a child at (3, 1, 1)
// give (6, 1, 1). The skew of a rotated child under an uneven scale cannot be expressed this way.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Scales, rotates, then moves, and lets the parent do the same. With scale 2, no rotation and
// position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, starting from the topmost parent.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 unrotated = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN, which the
    // setters would refuse.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Meeting this transform on the way up from the new parent means a cycle, which would make
    // every walk along the parents endless. A null parent skips the loop.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("A transform cannot become a child of itself or of its own children.", this);
            return;
        }
    }
    // Read before the links change, because these values are derived from the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    GameObject* go = gameObject();
    Scene* oldScene = go->scene_;
    if (parent_) {
        DetachFromParentList();
    } else if (oldScene) {
        // An object without a parent is listed among its scene's roots, so it has to leave that
        // list when it gains one.
        auto& roots = oldScene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    parent_ = parent;
    // A new parent brings its own scene; becoming a root keeps the old one.
    Scene* newScene = parent ? parent->gameObject()->scene_ : oldScene;
    if (parent) {
        parent->children_.push_back(this);
    } else if (newScene) {
        newScene->roots_.push_back(go);
    }
    if (newScene != oldScene) {
        // Descendants carry their own scene pointer, so the whole subtree is updated.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = newScene;
            for (auto* c : t->children_) stack.push_back(c);
        }
    }
    // The new parent is already linked, so the setters convert into its space. World scale 6 under
    // a parent scale of 2 gives local scale 3.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Needed when the local values are kept: no setter ran, yet the world values may have changed.
    Touch();
    go->world().OnActiveChanged(go);
}

// Does not add the object to the scene's roots; the caller must link it again.
void Transform::DetachFromParentList() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Tries one name per level and backtracks among siblings of the same name: for "A/B", if the first
// A has no B, the next A is searched.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto* child : children_) {
        if (child->gameObject()->name() != first || child->gameObject()->destroyRequested()) continue;
        if (slash == std::string::npos) return child;
        if (auto* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto* scene = gameObject()->scene();
        if (!scene) return 0;
        auto& roots = scene->rootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

std::string Transform::path() const {
    std::string p = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject()->name() + "/" + p;
    return p;
}

void Transform::Touch() {
    ++version_;
    // The object can be null here, so only the local counter is then bumped.
    if (GameObject* go = gameObject()) go->world().NoteTransformChange();
}

// Adds up the counters along the parents, so a parent's change shows without visiting its
// children: 3 here and 5 in the parent read as 8, then 9 after one more change to the parent.
unsigned long long Transform::version() const {
    unsigned long long v = version_;
    for (const Transform* t = parent_; t; t = t->parent_) v += t->version_;
    return v;
}

}  // namespace engine
