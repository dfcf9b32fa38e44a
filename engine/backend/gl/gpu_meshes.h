#pragma once
// Meshes on the GPU: uploaded the first time they are drawn, one interleaved
// vertex buffer and one index buffer each. A mesh whose vertex or index count
// changed is uploaded again; meshes nobody holds any more are freed.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/gl/gl.h"
#include "platform/engine/render.h"

namespace engine::opengl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
    bool oneSided = false;  // back faces may be culled (see mesh_facing.h)
};

class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    const GpuMesh& get(const MeshPtr& mesh);
    // Frees the buffers of meshes that no longer exist.
    void collect();

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        GpuMesh gpu;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
    };
    void upload(Entry& entry, const Mesh& mesh);
    static void release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::opengl
