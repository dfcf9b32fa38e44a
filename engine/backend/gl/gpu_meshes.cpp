/*
 * Keeps a vertex array, a vertex buffer and an index buffer per mesh, keyed by the mesh's address.
 * get() finds the entry and calls upload() when it is new, belongs to an earlier mesh or no longer
 * matches the mesh's counts. upload() frees the old buffers, fills in missing normals, uvs and
 * colours, drops triangles with bad indices and records the counts for the next get(). collect()
 * erases entries whose mesh has expired. The GL context must be current throughout, also when the
 * object is destroyed.
 */
#include "engine/backend/gl/gpu_meshes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/backend/gl/mesh_facing.h"

namespace engine::opengl {

namespace {

// This is also the buffer's layout: upload() copies the array as it stands and takes stride and
// offsets from here.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    std::uint8_t color[4];
};

// Meshes without normals get smooth ones from their faces, so they are lit.
std::vector<glm::vec3> faceNormals(const Mesh& mesh) {
    std::vector<glm::vec3> normals(mesh.vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
        // The cross product is twice the triangle's area long, so larger faces weigh more in a
        // shared vertex's sum.
        const glm::vec3 n = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // A vertex without faces, or whose faces cancel out, sums to zero and cannot be normalised; it
    // gets +Y.
    for (auto& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
    return normals;
}

// Adding a half before the cast cuts off the fraction rounds to nearest: 0.5 becomes 127.5 + 0.5 =
// 128, and 1 becomes 255.5, cut to 255.
std::uint8_t unorm(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GpuMeshes::~GpuMeshes() {
    for (auto& [key, entry] : entries_) release(entry);
}

// The mesh must not be null. The reference holds until collect() erases the entry, since an
// unordered_map does not move its elements as it grows.
const GpuMesh& GpuMeshes::get(const MeshPtr& mesh) {
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // The same address may come back for a new mesh once the old one is gone.
    const bool stale = !added && (entry.mesh.expired() || entry.mesh.lock() != mesh);
    if (added || stale || entry.vertexCount != mesh->vertices.size() || entry.indexCount != mesh->indices.size()) {
        entry.mesh = mesh;
        upload(entry, *mesh);
    }
    return entry.gpu;
}

void GpuMeshes::upload(Entry& entry, const Mesh& mesh) {
    release(entry);
    const std::size_t count = mesh.vertices.size();
    // Stays empty when the mesh has one normal per vertex, so its own are used without a copy.
    const std::vector<glm::vec3> computed = mesh.normals.size() == count ? std::vector<glm::vec3>{} : faceNormals(mesh);
    const std::vector<glm::vec3>& normals = computed.empty() ? mesh.normals : computed;
    std::vector<Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vertex& v = vertices[i];
        v.position = mesh.vertices[i];
        v.normal = normals[i];
        v.uv = mesh.uvs.size() == count ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = mesh.colors.size() == count ? mesh.colors[i] : glm::vec4(1.0f);
        v.color[0] = unorm(c.r);
        v.color[1] = unorm(c.g);
        v.color[2] = unorm(c.b);
        v.color[3] = unorm(c.a);
    }
    // Indices past the vertex list would read outside the buffer on some drivers.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // A trailing partial triangle is left out: of 8 indices, the triples at 0 and 3 are looked at
    // and the last two ignored.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (mesh.indices[i] < count && mesh.indices[i + 1] < count && mesh.indices[i + 2] < count)
            indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                           mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));

    gl::GenVertexArrays(1, &entry.gpu.vertexArray);
    gl::GenBuffers(1, &entry.vertexBuffer);
    gl::GenBuffers(1, &entry.indexBuffer);
    gl::BindVertexArray(entry.gpu.vertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                   GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the array is bound.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl::EnableVertexAttribArray(3);
    // GL_TRUE turns the bytes 0 to 255 back into 0 to 1 for the shader.
    gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::BindVertexArray(0);

    entry.gpu.indexCount = static_cast<GLsizei>(indices.size());
    entry.gpu.oneSided = facesOneSide(mesh);
    entry.vertexCount = count;
    // The mesh's own count, not the filtered one above: get() compares it with the mesh, and one
    // dropped triangle would otherwise force an upload at each call.
    entry.indexCount = mesh.indices.size();
}

void GpuMeshes::release(Entry& entry) {
    if (entry.gpu.vertexArray) gl::DeleteVertexArrays(1, &entry.gpu.vertexArray);
    if (entry.vertexBuffer) gl::DeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) gl::DeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names make another release() of the same entry do nothing, which upload() relies on
    // for new entries.
    entry.gpu = {};
    entry.vertexBuffer = entry.indexBuffer = 0;
}

void GpuMeshes::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.mesh.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries_.erase(it);
    }
}

}  // namespace engine::opengl
