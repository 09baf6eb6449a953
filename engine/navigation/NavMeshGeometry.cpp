#include "engine/navigation/NavMeshGeometry.h"

#include <cstring>

#include "engine/core/object/GameObject.h"
#include "engine/core/scene/Scene.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Whether the collider moves with a rigid body: an enabled body on its object or a parent (a mesh
// collider never does). Read from the scene's data, not from the body's live state: a mesh made
// while the scene is still waking (a cutscene measuring its path in Awake) must see the bodies
// whose turn to wake has not come yet, as a bake of the awake scene does.
bool MovesWithBody(const Collider& c) {
    if (dynamic_cast<const MeshCollider*>(&c)) return false;
    for (const GameObject* o = c.gameObject(); o; o = o->parentObject())
        for (const auto& comp : o->components())
            if (auto* body = dynamic_cast<const Rigidbody*>(comp.get()); body && body->enabled()) return true;
    return false;
}

void Collect(const GameObject* object, NavMeshGeometry& out) {
    if (!object->activeSelf()) return;
    for (const Collider* c : object->GetComponents<Collider>()) {
        if (!c->enabled() || c->isTrigger() || MovesWithBody(*c)) continue;
        out.AddCollider(*c);
    }
    for (int i = 0; i < object->childObjectCount(); ++i) Collect(object->childObject(i), out);
}

// The eight corners of a local box about `center` with half extents `half`, in world space.
void BoxCorners(const Transform& t, const Vector3& center, const Vector3& half, Vector3 out[8]) {
    for (int i = 0; i < 8; ++i) {
        Vector3 local(center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                      center.z + ((i & 4) ? half.z : -half.z));
        out[i] = t.TransformPoint(local);
    }
}

void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

}  // namespace

NavMeshGeometry NavMeshGeometry::FromScene(const Scene& scene) {
    NavMeshGeometry out;
    for (const GameObject* root : scene.rootObjects()) Collect(root, out);
    return out;
}

void NavMeshGeometry::AddCollider(const Collider& collider) {
    const Transform& t = *collider.transform();
    Vector3 corners[8];
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        BoxCorners(t, box->center(), box->size() * 0.5f, corners);
        AddBox(corners);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        float r = sphere->radius();
        BoxCorners(t, sphere->center(), Vector3(r, r, r), corners);
        AddBox(corners);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        float r = capsule->radius();
        Vector3 half(r, r, r);
        float along = capsule->height() > 2.0f * r ? capsule->height() * 0.5f : r;
        (capsule->direction() == 0 ? half.x : capsule->direction() == 2 ? half.z : half.y) = along;
        BoxCorners(t, capsule->center(), half, corners);
        AddBox(corners);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        const auto& v = mesh->vertices();
        const auto& tris = mesh->triangles();
        int base = vertexCount();
        int count = static_cast<int>(v.size() / 3);
        for (int i = 0; i < count; ++i) {
            Vector3 w = t.TransformPoint(Vector3(v[3 * i], v[3 * i + 1], v[3 * i + 2]));
            vertices.insert(vertices.end(), {w.x, w.y, w.z});
        }
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            int a = static_cast<int>(tris[i]), b = static_cast<int>(tris[i + 1]), c = static_cast<int>(tris[i + 2]);
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            // The mesh's front (clockwise seen from the front) is Recast's upper side as it is.
            triangles.insert(triangles.end(), {base + a, base + b, base + c});
        }
    }
}

void NavMeshGeometry::AddBox(const Vector3 corners[8]) {
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z (local axes).
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    Vector3 middle;
    for (int i = 0; i < 8; ++i) middle = middle + corners[i] * 0.125f;
    int base = vertexCount();
    for (int i = 0; i < 8; ++i) vertices.insert(vertices.end(), {corners[i].x, corners[i].y, corners[i].z});
    for (const auto& f : kFaces) {
        for (int k = 0; k < 2; ++k) {
            int a = f[0], b = f[1 + k], c = f[2 + k];
            // Recast takes cross(b - a, c - a) as the face's upper side: it must point out of the box.
            Vector3 n = Vector3::Cross(corners[b] - corners[a], corners[c] - corners[a]);
            Vector3 centre = (corners[a] + corners[b] + corners[c]) / 3.0f;
            if (Vector3::Dot(n, centre - middle) < 0.0f) std::swap(b, c);
            triangles.insert(triangles.end(), {base + a, base + b, base + c});
        }
    }
}

std::uint64_t NavMeshGeometry::Fingerprint(const NavMeshBuildSettings& settings) const {
    std::uint64_t h = 14695981039346656037ull;
    Mix(h, &settings, sizeof settings);
    if (!vertices.empty()) Mix(h, vertices.data(), vertices.size() * sizeof(float));
    if (!triangles.empty()) Mix(h, triangles.data(), triangles.size() * sizeof(int));
    return h;
}

}  // namespace engine
