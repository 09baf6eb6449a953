#include "engine/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/platform/CaptureLogSink.h"
#include "engine/navigation/NavMeshBakeFile.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/navigation/NavScene.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {
namespace {

float Length(const std::vector<Vector3>& points) {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
    return total;
}

class NavMeshTest : public ::testing::Test, protected NavScene {
protected:
    CaptureLogSink log;
};

TEST_F(NavMeshTest, APathGoesAroundAWallAndKeepsTheAgentsRadiusFromIt) {
    Floor();
    BoxCollider* wall = Wall("Wall", Vector3(0, 0, 0), 10.0f, 0.4f);
    NavMesh* mesh = Mesh();
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> corners;
    ASSERT_EQ(mesh->CalculatePath(Vector3(0, 0, -5), Vector3(0, 0, 5), corners), NavPathStatus::Complete);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, 0.0f, 0.05f);
    EXPECT_NEAR(corners.back().z, 5.0f, 0.05f);
    // Around an end of the wall (x = +-5): at least the two legs out and back in.
    EXPECT_GT(Length(corners), 2.0f * std::sqrt(25.0f + 25.0f) - 0.1f);
    // No corner and no point along the way comes within the agent's radius (less a cell) of it.
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], k / 20.0f);
            EXPECT_FALSE(Inside(*wall, p + Vector3(0, 0.5f, 0), 0.2f)) << p.x << " " << p.z;
        }
}

TEST_F(NavMeshTest, NearestPointAndHeightFollowTheFloorAndAStep) {
    Floor();
    Box("Step", Vector3(5, 0.1f, 0), Vector3(4, 0.2f, 4));
    NavMesh* mesh = Mesh();
    ASSERT_NE(mesh, nullptr);
    Vector3 hit;
    ASSERT_TRUE(mesh->SamplePosition(Vector3(-3, 3, 2), 5.0f, hit));
    EXPECT_NEAR(hit.x, -3.0f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.0f, 0.05f);  // the mesh lies on the floor within a cell's height
    EXPECT_FALSE(mesh->SamplePosition(Vector3(-3, 3, 2), 2.0f, hit)) << "3 m above is beyond 2 m";
    EXPECT_FALSE(mesh->SamplePosition(Vector3(100, 0, 0), 5.0f, hit));
    float h = -1.0f;
    ASSERT_TRUE(mesh->HeightAt(Vector3(5, 10, 0), h));
    EXPECT_NEAR(h, 0.2f, 0.05f);
    ASSERT_TRUE(mesh->HeightAt(Vector3(-5, -10, 0), h));
    EXPECT_NEAR(h, 0.0f, 0.05f);
    EXPECT_FALSE(mesh->HeightAt(Vector3(40, 0, 0), h));
}

TEST_F(NavMeshTest, UnreachableAndOffMeshDestinationsSaySo) {
    Floor();
    Pen(Vector3(8, 0, 8), 2.0f);
    NavMesh* mesh = Mesh();
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> corners;
    // Into the closed pen: the corners end at the nearest reachable point, outside it.
    EXPECT_EQ(mesh->CalculatePath(Vector3(-5, 0, -5), Vector3(8, 0, 8), corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    EXPECT_GT(Vector3::Distance(corners.back(), Vector3(8, 0, 8)), 2.0f);
    EXPECT_EQ(mesh->CalculatePath(Vector3(-5, 0, -5), Vector3(0, -40, 0), corners), NavPathStatus::NoEnd);
    EXPECT_TRUE(corners.empty());
    EXPECT_EQ(mesh->CalculatePath(Vector3(200, 0, 0), Vector3(0, 0, 0), corners), NavPathStatus::NoStart);
}

TEST_F(NavMeshTest, ASceneWithoutStaticCollidersHasNoMeshAndSaysSoOnce) {
    // Only a moving body and a trigger: nothing to stand on.
    Box("Crate", Vector3(0, 2, 0), Vector3::one())->gameObject()->AddComponent<Rigidbody>();
    Box("Zone", Vector3(0, 0, 0), Vector3(4, 4, 4))->SetIsTrigger(true);
    EXPECT_EQ(Mesh(), nullptr);
    EXPECT_EQ(Mesh(), nullptr);
    EXPECT_EQ(log.Count("has no static colliders, so it has no navigation mesh"), 1);
}

// A level's mesh can be made while the level is still waking (a cutscene measures its path in
// its Awake): a crate whose body has not woken yet is left out all the same, so the geometry and
// its fingerprint are those a bake of the awake level sees.
TEST_F(NavMeshTest, ABodyNotYetAwakeStillKeepsItsCollidersOutOfTheGeometry) {
    Floor();
    const std::uint64_t floorAlone = NavMeshGeometry::FromScene(*runtime.activeScene()).Fingerprint({});
    runtime.BeginBatch();
    GameObject* crate = Object("Crate", Vector3(0, 2, 0));
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    ASSERT_FALSE(body->isActiveAndEnabled());
    NavMeshGeometry waking = NavMeshGeometry::FromScene(*runtime.activeScene());
    runtime.EndBatch();
    ASSERT_TRUE(body->isActiveAndEnabled());
    NavMeshGeometry awake = NavMeshGeometry::FromScene(*runtime.activeScene());
    EXPECT_EQ(waking.triangleCount(), 12);  // the floor's box alone
    EXPECT_EQ(waking.Fingerprint({}), awake.Fingerprint({}));
    EXPECT_EQ(awake.Fingerprint({}), floorAlone);
    // A disabled body moves nothing: its collider is scenery.
    body->SetEnabled(false);
    EXPECT_EQ(NavMeshGeometry::FromScene(*runtime.activeScene()).triangleCount(), 24);
}

TEST_F(NavMeshTest, GeometryTakesSolidStaticCollidersOnly) {
    Floor();
    Box("Crate", Vector3(0, 2, 0), Vector3::one())->gameObject()->AddComponent<Rigidbody>();
    Box("Zone", Vector3(3, 0, 0), Vector3::one())->SetIsTrigger(true);
    Box("Off", Vector3(6, 0, 0), Vector3::one())->SetEnabled(false);
    Box("Hidden", Vector3(9, 0, 0), Vector3::one())->gameObject()->SetActive(false);
    NavMeshGeometry geometry = NavMeshGeometry::FromScene(*runtime.activeScene());
    EXPECT_EQ(geometry.triangleCount(), 12);  // the floor's box alone
    // Every face points out of the box (Recast's upper side): the top faces point up.
    int up = 0;
    for (int i = 0; i < geometry.triangleCount(); ++i) {
        auto v = [&](int k) {
            int idx = geometry.triangles[static_cast<std::size_t>(3 * i + k)];
            return Vector3(geometry.vertices[3 * idx], geometry.vertices[3 * idx + 1], geometry.vertices[3 * idx + 2]);
        };
        Vector3 n = Vector3::Cross(v(1) - v(0), v(2) - v(0));
        Vector3 centre = (v(0) + v(1) + v(2)) / 3.0f - Vector3(0, -0.5f, 0);
        EXPECT_GT(Vector3::Dot(n, centre), 0.0f) << "triangle " << i;
        if (n.y > 0.0f) ++up;
    }
    EXPECT_EQ(up, 2);
}

class NavBakeTest : public NavMeshTest {
protected:
    void SetUp() override {
        navigation().SetBakeFolder(folder.path().string());
        Floor();
        wall = Wall("Wall", Vector3(0, 0, 0), 10.0f, 0.4f);
    }
    std::string Path() const { return (folder.path() / "Untitled.nav").string(); }

    testsupport::TempFolder folder{"desa-nav"};
    BoxCollider* wall = nullptr;
};

TEST_F(NavBakeTest, ABakedMeshIsReadBackWhenItFitsAndRebuiltWhenStaleOrCorrupt) {
    std::string path, why;
    ASSERT_TRUE(navigation().Bake(*runtime.activeScene(), path, why)) << why;
    EXPECT_EQ(path, Path());
    const int polygons = Mesh()->polygonCount();

    struct Case {
        const char* name;
        void (*spoil)(const std::string& path, BoxCollider& wall);
        const char* line;  // the one line said, or "" when the bake is read as it is
    };
    const Case cases[] = {
        {"fresh", [](const std::string&, BoxCollider&) {}, ""},
        {"stale", [](const std::string&, BoxCollider& w) { w.transform()->SetPosition(Vector3(0, 1, 3)); },
         "was made from other colliders or settings; building it from the scene instead"},
        {"truncated", [](const std::string& p, BoxCollider&) { std::filesystem::resize_file(p, 30); }, "is corrupt"},
        {"garbage",
         [](const std::string& p, BoxCollider&) {
             std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(400, 'x');
         },
         "is corrupt (it does not start as a baked mesh)"},
        {"bad tile",
         [](const std::string& p, BoxCollider&) {
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(20);
             f << "XXXX";  // Detour's own header magic
         },
         "is corrupt (not a navigation tile)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall->transform()->SetPosition(Vector3(0, 1, 0));
        ASSERT_TRUE(navigation().Bake(*runtime.activeScene(), path, why)) << why;
        c.spoil(path, *wall);
        log.Clear();
        // A fresh world reads the folder as a level load would.
        NavScene other;
        other.navigation().SetBakeFolder(folder.path().string());
        other.Floor();
        other.Wall("Wall", wall->transform()->position(), 10.0f, 0.4f);
        NavMesh* mesh = other.Mesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->polygonCount() > 0, true);
        if (*c.line) {
            EXPECT_EQ(log.Count(c.line), 1);
            EXPECT_EQ(log.Count("Navigation:"), 1);
        } else {
            EXPECT_EQ(log.Count("Navigation:"), 0);
            EXPECT_EQ(mesh->polygonCount(), polygons);
        }
    }
}

}  // namespace
}  // namespace engine::testing
