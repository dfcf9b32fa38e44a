/*
 * Builds a fixed grid of triangles once, uploads it and redraws it from one vertex array. An
 * OpenGL context must be current from construction to destruction.
 */
#include "engine/backend/gl/screen_grid.h"

#include <vector>

namespace engine::opengl {

// Both counts must be at least 1, since corner positions are divided by them. A 12 x 8 grid has 13
// x 9 = 117 shared corners and 96 x 6 = 576 indices.
ScreenGrid::ScreenGrid(int columns, int rows) {
    std::vector<float> corners;
    corners.reserve(static_cast<std::size_t>((columns + 1) * (rows + 1) * 2));
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            corners.push_back(-1.0f + 2.0f * static_cast<float>(x) / static_cast<float>(columns));
            corners.push_back(-1.0f + 2.0f * static_cast<float>(y) / static_cast<float>(rows));
        }
    std::vector<GLuint> cells;
    cells.reserve(static_cast<std::size_t>(columns * rows * 6));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // Corners are numbered row by row. With 12 columns, cell x = 1, y = 2 starts at 2 * 13
            // + 1 = 27 with 40 above it, giving the counter-clockwise triangles 27, 28, 41 and 27,
            // 41, 40.
            const auto corner = static_cast<GLuint>(y * (columns + 1) + x);
            const auto above = corner + static_cast<GLuint>(columns + 1);
            cells.insert(cells.end(), {corner, corner + 1, above + 1, corner, above + 1, above});
        }
    indexCount_ = static_cast<GLsizei>(cells.size());

    gl::GenVertexArrays(1, &vertexArray_);
    gl::GenBuffers(1, &vertices_);
    gl::GenBuffers(1, &indices_);
    gl::BindVertexArray(vertexArray_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array records this binding, so draw needs to bind only the vertex array.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(GLuint)), cells.data(),
                   GL_STATIC_DRAW);
    gl::BindVertexArray(0);
}

ScreenGrid::~ScreenGrid() {
    gl::DeleteBuffers(1, &indices_);
    gl::DeleteBuffers(1, &vertices_);
    gl::DeleteVertexArrays(1, &vertexArray_);
}

void ScreenGrid::draw() const {
    gl::BindVertexArray(vertexArray_);
    gl::DrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::opengl
