/*
 * Uploads six fixed corners once and draws them as two triangles; a current OpenGL context is
 * needed throughout, including in the destructor.
 */
#include "engine/backend/gl/screen_quad.h"

namespace engine::opengl {

ScreenQuad::ScreenQuad() {
    // Top left, top right, bottom left; bottom left, top right, bottom right.
    const float corners[] = {-1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f};
    gl::GenVertexArrays(1, &vertexArray_);
    gl::GenBuffers(1, &buffer_);
    gl::BindVertexArray(vertexArray_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    // Records the buffer bound above in the vertex array, so draw need not bind it again. Stride 0
    // means tightly packed pairs.
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindVertexArray(0);
}

ScreenQuad::~ScreenQuad() {
    gl::DeleteBuffers(1, &buffer_);
    gl::DeleteVertexArrays(1, &vertexArray_);
}

void ScreenQuad::draw() const {
    gl::BindVertexArray(vertexArray_);
    gl::DrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace engine::opengl
