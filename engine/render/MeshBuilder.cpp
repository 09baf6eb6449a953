/*
 * Generates the built-in shapes as indexed triangles. Flat shapes are assembled from Face grids,
 * round ones from rings that Revolve sweeps about the y axis, and Disc closes the cylinder's ends.
 * Each helper appends to the mesh it is given and offsets its indices by the vertices already
 * there, so calls can be combined freely. Named picks a shape by its text name.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A square face from four corners (counter-clockwise seen from the front), split into a grid of
// cells x cells squares (one square: two triangles).
void Face(MeshData& m, const float (&corner)[4][3], const float (&normal)[3], int cells = 8) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Blends the corners: 0 to 1 is the bottom edge and 3 to 2 the top edge, with u running along
    // them and v from bottom to top.
    auto lerp = [&](float u, float v, int k) {
        float bottom = corner[0][k] + (corner[1][k] - corner[0][k]) * u;
        float top = corner[3][k] + (corner[2][k] - corner[3][k]) * u;
        return bottom + (top - bottom) * v;
    };
    // One more vertex than cells each way: 8 cells give 81 vertices and 128 triangles. `cells`
    // must be at least 1, as u and v divide by it.
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cells), v = static_cast<float>(j) / static_cast<float>(cells);
            m.vertices.push_back({lerp(u, v, 0), lerp(u, v, 1), lerp(u, v, 2), normal[0], normal[1], normal[2], u, v});
        }
    auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            std::uint32_t a = base + j * row + i;
            for (std::uint32_t k : {a, a + 1, a + row + 1, a, a + row + 1, a + row}) m.indices.push_back(k);
        }
}

// A surface of revolution about y: rings from top to bottom, each a radius and a height; the
// normal of each ring is given as its (radial, vertical) direction.
struct Ring {
    float radius, y, nr, ny, v;
};

void Revolve(MeshData& m, const std::vector<Ring>& rings, int slices) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Ring& r : rings) {
        // The last vertex lies on the first but has u = 1 instead of 0, so the texture meets at
        // the seam rather than running backwards across the final slice.
        for (int s = 0; s <= slices; ++s) {
            float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(slices);
            float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({r.radius * c, r.y, r.radius * sn, r.nr * c, r.ny, r.nr * sn,
                                  static_cast<float>(s) / static_cast<float>(slices), r.v});
        }
    }
    auto row = static_cast<std::uint32_t>(slices + 1);
    // Joins each ring to the next one down. Writing the test as i + 1 < size also keeps an empty
    // list from wrapping below zero.
    for (std::uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
            std::uint32_t a = base + i * row + s, b = a + row;
            for (std::uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(k);
        }
    }
}

// Rings of a sphere of radius 0.5 whose upper half is raised and lower half lowered by `stretch`.
std::vector<Ring> SphereRings(int stacks, float stretch) {
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        float lat = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);  // 0 at the top
        float y = std::cos(lat), r = std::sin(lat);
        float v = 1.0f - static_cast<float>(i) / static_cast<float>(stacks);
        // The equator ring is doubled for a stretched sphere, which makes the straight wall of the
        // capsule. With 16 stacks and stretch 0.5, ring 8 appears at heights 0.5 and -0.5, while
        // the poles reach 1 and -1. Only an even stack count has a ring exactly there.
        if (stretch > 0.0f && 2 * i == stacks) {
            rings.push_back({0.5f * r, 0.5f * y + stretch, r, y, v});
            rings.push_back({0.5f * r, 0.5f * y - stretch, r, y, v});
            continue;
        }
        rings.push_back({0.5f * r, 0.5f * y + (2 * i < stacks ? stretch : -stretch), r, y, v});
    }
    return rings;
}

// A fan of radius 0.5 around a centre vertex, with the rim starting at centre + 1. The rim's first
// point is repeated at its end, so centre + 2 + s exists for the last slice too. Texture
// coordinates trace a circle inside the unit square.
void Disc(MeshData& m, float y, float ny, int slices) {
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({0, y, 0, 0, ny, 0, 0.5f, 0.5f});
    for (int s = 0; s <= slices; ++s) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(slices);
        float c = std::cos(a), sn = std::sin(a);
        m.vertices.push_back({0.5f * c, y, 0.5f * sn, 0, ny, 0, 0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s)
        for (std::uint32_t k : {centre, centre + 1 + s, centre + 2 + s}) m.indices.push_back(k);
}

}  // namespace

// Each face has its own vertices, so normals stay flat and edges sharp: with one cell per face
// that makes 24 vertices and 36 indices.
MeshData MeshBuilder::Cube(int cells) {
    MeshData m;
    const float h = 0.5f;
    Face(m, {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}, {0, 0, -1}, cells);
    Face(m, {{h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}}, {0, 0, 1}, cells);
    Face(m, {{-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}}, {-1, 0, 0}, cells);
    Face(m, {{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}}, {1, 0, 0}, cells);
    Face(m, {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, 0}, cells);
    Face(m, {{-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}}, {0, -1, 0}, cells);
    return m;
}

MeshData MeshBuilder::Sphere(int slices, int stacks) {
    MeshData m;
    Revolve(m, SphereRings(stacks, 0.0f), slices);
    return m;
}

MeshData MeshBuilder::Capsule(int slices, int stacks) {
    MeshData m;
    Revolve(m, SphereRings(stacks, 0.5f), slices);
    return m;
}

MeshData MeshBuilder::Cylinder(int slices) {
    MeshData m;
    // Both rings have purely horizontal normals. The caps bring their own rim vertices with
    // vertical normals, which keeps the edge between side and cap hard.
    Revolve(m, {{0.5f, 1.0f, 1.0f, 0.0f, 1.0f}, {0.5f, -1.0f, 1.0f, 0.0f, 0.0f}}, slices);
    Disc(m, 1.0f, 1.0f, slices);
    Disc(m, -1.0f, -1.0f, slices);
    return m;
}

MeshData MeshBuilder::Plane() {
    MeshData m;
    // Uses the default of 8 cells, so each square is 1.25 m wide.
    Face(m, {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 0});
    return m;
}

MeshData MeshBuilder::Quad() {
    MeshData m;
    Face(m, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 0, -1});
    return m;
}

// The match is exact and case-sensitive, and `out` is left untouched when it fails. cubeCells
// affects only the cube; the round shapes have fixed detail, such as 17 rings of 25 vertices for
// the sphere.
bool MeshBuilder::Named(const std::string& name, MeshData& out, int cubeCells) {
    if (name == "Cube") out = Cube(cubeCells);
    else if (name == "Sphere") out = Sphere(24, 16);
    else if (name == "Capsule") out = Capsule(24, 16);
    else if (name == "Cylinder") out = Cylinder(24);
    else if (name == "Plane") out = Plane();
    else if (name == "Quad") out = Quad();
    else return false;
    return true;
}

}  // namespace engine
