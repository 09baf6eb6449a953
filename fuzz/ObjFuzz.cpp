// A mesh file (Wavefront OBJ) under the content folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/render/ObjFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::MeshData mesh;
    std::string error;
    engine::ObjFile::Parse(std::string(reinterpret_cast<const char*>(data), size), mesh, error);
    return 0;
}
