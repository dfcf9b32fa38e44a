#include "content/generated/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::generated {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A small integer hash: the same seed always gives the same rock.
float jitter(unsigned seed, unsigned salt) {
    // Unsigned arithmetic wraps, so overflow is well defined. The added 1 keeps a zero seed and
    // salt from giving zero, which would pass through every step below unchanged. The low 16 bits
    // become a value from -1 (for 0) to 1 (for 65535).
    unsigned x = seed * 747796405u + salt * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}
}  // namespace

// Adds one entry to each of the four arrays. They must stay equally long, because one index picks
// from all of them.
void MeshBuilder::addVertex(glm::vec3 v, glm::vec3 normal, glm::vec4 colour) {
    mesh_.vertices.push_back(v);
    mesh_.normals.push_back(normal);
    mesh_.colors.push_back(colour);
    // Planar mapping on the face's dominant plane.
    const glm::vec3 n = glm::abs(normal);
    // Drops the axis the normal leans on most, with ties going to y, then x. A floor is mapped by
    // x and z: at a scale of 2, a point at x = 3 gets 1.5.
    const glm::vec2 planar = n.y >= n.x && n.y >= n.z ? glm::vec2(v.x, v.z)
                             : n.x >= n.z             ? glm::vec2(v.z, v.y)
                                                      : glm::vec2(v.x, v.y);
    // Uses the position and scale as they are now, so setUvScale must come before the faces it is
    // meant for, and a later transformSince leaves the texture fixed to the face.
    mesh_.uvs.push_back(planar / uvScale_);
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour) {
    triangle(a, b, c, std::array<glm::vec4, 3>{colour, colour, colour});
}

void MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const std::array<glm::vec4, 3>& colours) {
    // Points out of the side where the corners run counter-clockwise; its length is twice the
    // triangle's area.
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float area = glm::length(cross);
    // The negated test also rejects a NaN area, which a plain "too small" test would let through.
    if (!(area > 1e-9f)) return;  // slivers add nothing and have no normal
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    addVertex(a, cross / area, colours[0]);
    addVertex(b, cross / area, colours[1]);
    addVertex(c, cross / area, colours[2]);
    for (std::uint32_t i = 0; i < 3; ++i) mesh_.indices.push_back(base + i);
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour) {
    quad(a, b, c, d, CornerColours{colour, colour, colour, colour});
}

void MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const CornerColours& colours) {
    // Both halves share the four corners: a third fewer vertices for the renderer to transform.
    const glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
    // The unscaled normals weigh each half by its area, so the larger half counts for more in the
    // shared direction.
    const glm::vec3 sum = n1 + n2;
    const float length = glm::length(sum);
    // True while the halves bend by less than about 8 degrees. A sharper fold needs two normals to
    // stay faceted. If one half has no area, both sides are 0 and the test fails, so the quad
    // falls back to triangles and the empty half is dropped.
    const bool flat = glm::dot(n1, n2) > 0.99f * glm::length(n1) * glm::length(n2);
    if (!(length > 1e-9f) || !flat) {
        triangle(a, b, c, std::array<glm::vec4, 3>{colours[0], colours[1], colours[2]});
        triangle(a, c, d, std::array<glm::vec4, 3>{colours[0], colours[2], colours[3]});
        return;
    }
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    addVertex(a, sum / length, colours[0]);
    addVertex(b, sum / length, colours[1]);
    addVertex(c, sum / length, colours[2]);
    addVertex(d, sum / length, colours[3]);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.indices.push_back(base + i);
}

// A fan from the first corner: eight corners give six triangles, and fewer than three give none.
// Writing i + 1 on the left avoids subtracting from an unsigned size of zero.
void MeshBuilder::polygon(const std::vector<glm::vec3>& corners, glm::vec4 colour) {
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) triangle(corners[0], corners[i], corners[i + 1], colour);
}

void MeshBuilder::box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    const glm::vec3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return centre + glm::vec3(x * h.x, y * h.y, z * h.z); };
    quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), colour);      // +X
    quad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), colour);  // -X
    quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), colour);      // +Y
    quad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), colour);  // -Y
    quad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), colour);      // +Z
    quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), colour);  // -Z
}

std::vector<glm::vec3> sectionOutline(const LoftSection& s) {
    const float height = s.top - s.bottom;
    // The clamp keeps opposite cuts from crossing. A section 2 wide and 1 high with bevel 0.2 is
    // cut by 0.2; at 0.5 its upright sides shrink to a point.
    const float cut = std::clamp(s.bevel, 0.0f, 0.5f) * std::min(2.0f * s.halfWidth, height);
    const float w = s.halfWidth, b = s.bottom, t = s.top;
    return {{w - cut, b, s.z},  {w, b + cut, s.z},  {w, t - cut, s.z},  {w - cut, t, s.z},
            {-w + cut, t, s.z}, {-w, t - cut, s.z}, {-w, b + cut, s.z}, {-w + cut, b, s.z}};
}

void MeshBuilder::loft(const std::vector<LoftSection>& sections, glm::vec4 colour) {
    if (sections.size() < 2) return;
    std::vector<std::vector<glm::vec3>> rings;
    for (const LoftSection& s : sections) rings.push_back(sectionOutline(s));
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const auto& back = rings[i];
        const auto& front = rings[i + 1];
        for (std::size_t j = 0; j < back.size(); ++j) {
            // Every outline has eight corners in the same order, so corner j of one ring joins
            // corner j of the next, and the last wraps round to the first. Sections given front to
            // back would make these faces point inwards.
            const std::size_t k = (j + 1) % back.size();
            quad(back[j], back[k], front[k], front[j], colour);
        }
    }
    polygon(rings.back(), colour);
    // The back cap faces the other way, so its corners are walked in reverse.
    std::vector<glm::vec3> tail(rings.front().rbegin(), rings.front().rend());
    polygon(tail, colour);
}

// The angle runs from +Y towards +Z, counter-clockwise seen from +X, so the right cap takes its
// rim as it is and the left one reversed. At least three segments are needed to enclose anything.
void MeshBuilder::cylinderX(glm::vec3 centre, float radius, float halfLength, int segments, glm::vec4 colour) {
    std::vector<glm::vec3> right, left;
    for (int i = 0; i < segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 rim(0.0f, std::cos(a) * radius, std::sin(a) * radius);
        right.push_back(centre + rim + glm::vec3(halfLength, 0, 0));
        left.push_back(centre + rim - glm::vec3(halfLength, 0, 0));
    }
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        quad(left[i], left[j], right[j], right[i], colour);
    }
    polygon(right, colour);
    polygon(std::vector<glm::vec3>(left.rbegin(), left.rend()), colour);
}

void MeshBuilder::coneY(glm::vec3 base, float baseRadius, float topRadius, float height, int segments,
                        glm::vec4 colour) {
    std::vector<glm::vec3> bottom, top;
    for (int i = 0; i < segments; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));  // counter-clockwise seen from above
        bottom.push_back(base + dir * baseRadius);
        top.push_back(base + dir * topRadius + glm::vec3(0, height, 0));
    }
    const glm::vec3 apex = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const int j = (i + 1) % segments;
        if (topRadius > 0.0f)
            quad(bottom[i], bottom[j], top[j], top[i], colour);
        else
            triangle(bottom[i], bottom[j], apex, colour);
    }
    if (topRadius > 0.0f) polygon(top, colour);
    polygon(std::vector<glm::vec3>(bottom.rbegin(), bottom.rend()), colour);
}

void MeshBuilder::rock(glm::vec3 centre, glm::vec3 radii, float roughness, unsigned seed, glm::vec4 colour) {
    // Octahedron corners and faces (outward), then each face split in four.
    const glm::vec3 c[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0}, {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    // Shared corners move by the same amount, so the surface stays closed.
    auto place = [&](glm::vec3 unit) {
        unit = glm::normalize(unit);
        const unsigned key =
            static_cast<unsigned>(std::lround(unit.x * 97.0f) * 7919 + std::lround(unit.y * 97.0f) * 104729 +
                                  std::lround(unit.z * 97.0f) * 1299709);
        const float push = 1.0f + roughness * jitter(seed, key);
        return centre + unit * radii * push;
    };
    for (const auto& f : faces) {
        const glm::vec3 a = c[f[0]], b = c[f[1]], d = c[f[2]];
        const glm::vec3 ab = (a + b) * 0.5f, bd = (b + d) * 0.5f, da = (d + a) * 0.5f;
        triangle(place(a), place(ab), place(da), colour);
        triangle(place(ab), place(b), place(bd), colour);
        triangle(place(da), place(bd), place(d), colour);
        triangle(place(ab), place(bd), place(da), colour);
    }
}

void MeshBuilder::transformSince(std::size_t from, const glm::mat4& matrix) {
    // The inverse transpose keeps normals square to their faces under uneven scaling, so the
    // matrix must be invertible. Indices are not touched: a mirroring matrix would leave the
    // winding opposite to the normals.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (std::size_t i = from; i < mesh_.vertices.size(); ++i) {
        mesh_.vertices[i] = glm::vec3(matrix * glm::vec4(mesh_.vertices[i], 1.0f));
        mesh_.normals[i] = glm::normalize(normalMatrix * mesh_.normals[i]);
    }
}

}  // namespace content::generated
