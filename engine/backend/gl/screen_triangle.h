#pragma once
// One triangle that covers the whole viewport (corners in clip space at
// attribute 0), for the sky and the post-processing pass.
#include "engine/backend/gl/gl.h"

namespace engine::opengl {

class ScreenTriangle {
public:
    ScreenTriangle();
    ~ScreenTriangle();
    ScreenTriangle(const ScreenTriangle&) = delete;
    ScreenTriangle& operator=(const ScreenTriangle&) = delete;
    void draw() const;

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine::opengl
