#pragma once

#include <string>

#include "engine/render/MeshData.h"

namespace engine {

// Reads a Wavefront OBJ mesh (v, vt, vn and f lines; polygons become triangle fans; faces
// without normals get the face's own). False with a reason for a file that cannot be read or
// holds no triangle; a bad index fails the whole file rather than drawing garbage.
class ObjFile {
public:
    static bool Read(const std::string& path, MeshData& out, std::string& error);
    static bool Parse(const std::string& text, MeshData& out, std::string& error);
};

}  // namespace engine
