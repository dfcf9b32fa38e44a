#pragma once
// Assembles flat-shaded meshes from faces and simple solids. Every face gets
// its own vertices so the per-vertex sun lights it as one flat facet, the
// low-poly look the game goes for. Faces are counter-clockwise seen from the
// side their normal points to; every solid here is closed.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render.h"

namespace content::generated {

// One cross-section of a loft: a rounded box across the body at a point along it.
struct LoftSection {
    float z = 0.0f;          // along the body (+Z forward)
    float halfWidth = 1.0f;  // half the width at the widest
    float bottom = 0.0f;
    float top = 1.0f;
    float bevel = 0.2f;  // how far the corners are cut, 0..0.5 of the smaller side
};

// Colours at the corners of a quad, in its corners' order.
using CornerColours = std::array<glm::vec4, 4>;

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

    // Texture coordinates are planar in metres divided by this (default: one repeat a metre).
    void setUvScale(float metresPerRepeat) { uvScale_ = metresPerRepeat; }

    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour);
    // a, b, c, d in order around the quad.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour);
    // The same with a colour at each corner, blended across the face.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const CornerColours& colours);
    // A convex polygon, counter-clockwise seen from where its normal points.
    void polygon(const std::vector<glm::vec3>& corners, glm::vec4 colour);

    void box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour);
    // Sections from the back (lowest z) to the front, capped at both ends.
    void loft(const std::vector<LoftSection>& sections, glm::vec4 colour);
    // A cylinder along X, `halfLength` either side of the centre.
    void cylinderX(glm::vec3 centre, float radius, float halfLength, int segments, glm::vec4 colour);
    // Upright: a cone (topRadius 0) or a frustum from its base centre upwards.
    void coneY(glm::vec3 base, float baseRadius, float topRadius, float height, int segments, glm::vec4 colour);
    // A lumpy ball: an octahedron split once, its corners pushed in and out by `roughness`.
    void rock(glm::vec3 centre, glm::vec3 radii, float roughness, unsigned seed, glm::vec4 colour);

    // Moves and turns everything added since `from` (a vertex count) about the origin.
    void transformSince(std::size_t from, const glm::mat4& matrix);
    std::size_t vertexCount() const { return mesh_.vertices.size(); }

    engine::MeshPtr build() const { return std::make_shared<engine::Mesh>(mesh_); }

private:
    void addVertex(glm::vec3 v, glm::vec3 normal, glm::vec4 colour);
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const std::array<glm::vec4, 3>& colours);
    engine::Mesh mesh_;
    float uvScale_ = 1.0f;
};

// The eight corners of a section, counter-clockwise seen from the front (+Z).
std::vector<glm::vec3> sectionOutline(const LoftSection& section);

}  // namespace content::generated
