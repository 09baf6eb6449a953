/*
 * Parses OBJ text line by line into one vertex and index list. Positions, uvs and normals collect
 * in flat arrays, and an f line looks its corners up in them, so it can refer just to lines above
 * it. Faces share no vertices: each corner of a face gets its own copy. The result is built in a
 * local mesh and moved to the caller at the end, so a failed parse leaves the caller's mesh as it
 * was.
 */
#include "engine/render/ObjFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

struct Corner {
    int v = 0, t = 0, n = 0;
};

// "7", "7/2", "7//3", "7/2/3"; negative indices count from the end. 0 means absent.
bool ParseCorner(const std::string& word, Corner& c) {
    int* parts[3] = {&c.v, &c.t, &c.n};
    std::size_t start = 0;
    // An empty piece keeps its 0: "7//3" gives v = 7, t = 0, n = 3. The start <= size test lets
    // "7/" read an empty last piece, as substr accepts a start equal to the length.
    for (int i = 0; i < 3 && start <= word.size(); ++i) {
        std::size_t slash = word.find('/', start);
        std::string piece = word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!piece.empty()) {
            try {
                std::size_t used = 0;
                *parts[i] = std::stoi(piece, &used);
                // stoi stops at the first character it can't use, so "2x" would pass as 2 without
                // this check. Words with no number or one too large throw and end in the catch.
                if (used != piece.size()) return false;
            } catch (...) {
                return false;
            }
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return c.v != 0;
}

// Turns a 1-based or negative index into a 0-based one. With 8 entries, 1 gives 0, -1 gives 7, and
// 9 or -9 fail. Callers rule out 0 beforehand, since it stands for an absent part.
bool Resolve(int index, std::size_t count, std::size_t& out) {
    long long i = index > 0 ? index - 1 : static_cast<long long>(count) + index;
    if (i < 0 || i >= static_cast<long long>(count)) return false;
    out = static_cast<std::size_t>(i);
    return true;
}

}  // namespace

bool ObjFile::Read(const std::string& path, MeshData& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), out, error);
}

bool ObjFile::Parse(const std::string& text, MeshData& out, std::string& error) {
    std::vector<float> positions, uvs, normals;
    MeshData mesh;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        auto readFloats = [&](std::vector<float>& into, int count) {
            for (int i = 0; i < count; ++i) {
                float f = 0;
                if (!(words >> f) || !std::isfinite(f)) return false;
                into.push_back(f);
            }
            return true;
        };
        bool ok = true;
        // Other keywords match no branch and leave ok true, so their lines are skipped without an
        // error.
        if (kind == "v") ok = readFloats(positions, 3);
        else if (kind == "vt") ok = readFloats(uvs, 2);
        else if (kind == "vn") ok = readFloats(normals, 3);
        else if (kind == "f") {
            std::vector<Corner> corners;
            std::string word;
            while (words >> word) {
                Corner c;
                if (!ParseCorner(word, c)) {
                    ok = false;
                    break;
                }
                corners.push_back(c);
            }
            if (ok && corners.size() < 3) ok = false;
            std::vector<MeshData::Vertex> face;
            for (const Corner& c : corners) {
                if (!ok) break;
                std::size_t vi = 0, ti = 0, ni = 0;
                MeshData::Vertex v{};
                if (!Resolve(c.v, positions.size() / 3, vi)) ok = false;
                else {
                    v.px = positions[vi * 3], v.py = positions[vi * 3 + 1], v.pz = positions[vi * 3 + 2];
                }
                if (ok && c.t) {
                    if (!Resolve(c.t, uvs.size() / 2, ti)) ok = false;
                    else v.u = uvs[ti * 2], v.v = uvs[ti * 2 + 1];
                }
                if (ok && c.n) {
                    if (!Resolve(c.n, normals.size() / 3, ni)) ok = false;
                    else v.nx = normals[ni * 3], v.ny = normals[ni * 3 + 1], v.nz = normals[ni * 3 + 2];
                }
                face.push_back(v);
            }
            // The first corner decides for the whole face. For corners (0,0,0), (1,0,0), (0,1,0)
            // the cross product is (0,0,1), so counter-clockwise corners face the viewer. Corners
            // on one line give length 0, and the normal then stays zero instead of being divided
            // by it.
            if (ok && corners[0].n == 0) {
                // The face's own normal from its first three corners.
                const auto &a = face[0], &b = face[1], &c = face[2];
                float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
                float wx = c.px - a.px, wy = c.py - a.py, wz = c.pz - a.pz;
                float nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
                float len = std::sqrt(nx * nx + ny * ny + nz * nz);
                if (len > 0) nx /= len, ny /= len, nz /= len;
                for (auto& v : face) v.nx = nx, v.ny = ny, v.nz = nz;
            }
            if (ok) {
                auto base = static_cast<std::uint32_t>(mesh.vertices.size());
                mesh.vertices.insert(mesh.vertices.end(), face.begin(), face.end());
                // Fans out from the first corner: a four-cornered face with base 8 gives 8, 9, 10
                // and 8, 10, 11. A face of n corners makes n - 2 triangles.
                for (std::uint32_t i = 1; i + 1 < face.size(); ++i)
                    for (std::uint32_t k : {0u, i, i + 1}) mesh.indices.push_back(base + k);
            }
        }
        if (!ok) {
            error = "line " + std::to_string(number) + ": cannot read '" + line + "'";
            return false;
        }
    }
    if (mesh.indices.empty()) {
        error = "no faces";
        return false;
    }
    out = std::move(mesh);
    return true;
}

}  // namespace engine
