/*
 * Uploads one oversized triangle and draws it from its vertex array, with a current OpenGL context
 * needed throughout.
 */
#include "engine/backend/gl/screen_triangle.h"

namespace engine::opengl {

ScreenTriangle::ScreenTriangle() {
    // The long edge runs from (3, -1) to (-1, 3) and passes through (1, 1), so the whole viewport
    // is inside and the rest is clipped.
    const float corners[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    gl::GenVertexArrays(1, &vertexArray_);
    gl::GenBuffers(1, &buffer_);
    gl::BindVertexArray(vertexArray_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindVertexArray(0);
}

ScreenTriangle::~ScreenTriangle() {
    gl::DeleteBuffers(1, &buffer_);
    gl::DeleteVertexArrays(1, &vertexArray_);
}

void ScreenTriangle::draw() const {
    gl::BindVertexArray(vertexArray_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine::opengl
