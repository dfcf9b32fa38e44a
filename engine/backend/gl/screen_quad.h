#pragma once
// Two triangles that cover the whole viewport (corners in clip space at
// attribute 0), for the post-processing pass. A software renderer takes the
// pair for a rectangle and fills it row by row, which a single oversized
// triangle would not get.
#include "engine/backend/gl/gl.h"

namespace engine::opengl {

class ScreenQuad {
public:
    ScreenQuad();
    ~ScreenQuad();
    ScreenQuad(const ScreenQuad&) = delete;
    ScreenQuad& operator=(const ScreenQuad&) = delete;
    void draw() const;

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine::opengl
