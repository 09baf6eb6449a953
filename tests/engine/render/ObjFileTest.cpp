/*
 * Checks ObjFile::Parse on small OBJ texts held in strings, and the meshes MeshBuilder makes by
 * name. Both fill a MeshData the caller passes in and report success as a bool; the parser also
 * explains a refusal in an error string.
 */
#include "engine/render/ObjFile.h"

#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

namespace {

TEST(ObjFileTest, ReadsFacesAndRefusesWhatCannotBeDrawn) {
    struct Case {
        const char* text;
        bool ok;
        std::size_t triangles;
        const char* error;
    };
    // Negative indices count back from the latest vertex, so with four vertices -4 is the first
    // and -1 the last.
    for (const Case& c : {
             Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", true, 1, ""},
             // a quad with texture coordinates and normals, negative indices, a comment
             Case{"# quad\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 -1\nf -4/1/1 -3/1/1 -2/1/1 -1/1/1\n", true, 2, ""},
             Case{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", false, 0, "line 3"},      // an index past the end
             Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\n", false, 0, "line 4"},  // two corners
             Case{"v 0 0 nan\n", false, 0, "line 1"},
             Case{"v 0 0 0\nf 1/x/1 1 1\n", false, 0, "line 2"},
             Case{"v 0 0 0\n", false, 0, "no faces"},
             Case{"", false, 0, "no faces"},
         }) {
        engine::MeshData mesh;
        std::string error;
        EXPECT_EQ(engine::ObjFile::Parse(c.text, mesh, error), c.ok) << c.text;
        // Three indices make a triangle: the quad's four corners become two triangles, hence 6
        // indices. A refused text must leave none behind, even when some lines parsed.
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3) << c.text;
        // A substring is compared, so the rest of the message may change as long as it names the
        // offending line.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(ObjFileTest, AFaceWithoutNormalsGetsItsOwn) {
    engine::MeshData mesh;
    std::string error;
    ASSERT_TRUE(engine::ObjFile::Parse("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", mesh, error));
    // The edges (1,0,0) and (0,1,0) have the cross product (0,0,1), so the computed normal points
    // along +z.
    for (const auto& v : mesh.vertices) EXPECT_FLOAT_EQ(v.nz, 1.0f);
}

TEST(MeshBuilderTest, TheBuiltInShapesHaveTheirSizes) {
    struct Case {
        const char* name;
        float width, height, depth;
    };
    for (const Case& c : {Case{"Cube", 1, 1, 1}, Case{"Sphere", 1, 1, 1}, Case{"Capsule", 1, 2, 1}, Case{"Cylinder", 1, 2, 1},
                          Case{"Plane", 10, 0, 10}, Case{"Quad", 1, 1, 0}}) {
        engine::MeshData m;
        ASSERT_TRUE(engine::MeshBuilder::Named(c.name, m)) << c.name;
        // The bounds start inside out, so the first vertex replaces both ends.
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (const auto& v : m.vertices) {
            const float p[3] = {v.px, v.py, v.pz};
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
            // The squared length is 1 exactly when the normal has unit length, so no square root
            // is needed.
            EXPECT_NEAR(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 1.0f, 1e-4f) << c.name;
        }
        EXPECT_NEAR(hi[0] - lo[0], c.width, 1e-4f) << c.name;
        EXPECT_NEAR(hi[1] - lo[1], c.height, 1e-4f) << c.name;
        EXPECT_NEAR(hi[2] - lo[2], c.depth, 1e-4f) << c.name;
        // Opposite ends cancel when centred: a capsule of height 2 runs from -1 to 1.
        EXPECT_NEAR(hi[1] + lo[1], 0.0f, 1e-4f) << c.name << " is centred";
        for (auto i : m.indices) EXPECT_LT(i, m.vertices.size()) << c.name;
    }
    engine::MeshData none;
    EXPECT_FALSE(engine::MeshBuilder::Named("Teapot", none));
}

}  // namespace
