/*
 * Turns a mesh name into GPU buffers on first request and answers later requests from the map. Get
 * tries the built-in shapes first, then a file below the content folder, and records the vertex
 * layout in a vertex array that SceneDrawer extends with its instance attributes. The calls need a
 * current GL context, the destructor included.
 */
#include "engine/render/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/platform/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ObjFile.h"

namespace engine {

MeshLibrary::~MeshLibrary() {
    for (auto& [name, g] : meshes_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vertexBuffer) glDeleteBuffers(1, &g.vertexBuffer);
        if (g.indexBuffer) glDeleteBuffers(1, &g.indexBuffer);
    }
}

const MeshLibrary::Gpu* MeshLibrary::Get(const std::string& name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.vao ? &it->second : nullptr;
    // The entry goes in before loading, so a failure leaves vao at 0 and the next Get returns null
    // without trying again. Map nodes don't move, so pointers handed out earlier stay valid as
    // meshes are added.
    Gpu& g = meshes_[name];
    MeshData data;
    if (!MeshBuilder::Named(name, data, cubeCells_)) {
        std::string error;
        // Mesh files stay inside the content folder.
        if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) {
            Log::Error("Render: the mesh '" + name + "' is neither a built-in shape nor a file under the content folder");
            return nullptr;
        }
        if (!ObjFile::Read(contentDir_ + "/" + name, data, error)) {
            Log::Error("Render: the mesh '" + name + "' cannot be drawn: " + error);
            return nullptr;
        }
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this index buffer binding, so it must happen while g.vao is
    // bound; draws then need to bind just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, u)));
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(data.indices.size());
    g.id = nextId_++;
    return &g;
}

}  // namespace engine
