#pragma once
// A grid of cells covering the whole viewport (corners in clip space at
// attribute 0), for passes that work out their colour per vertex.
#include "engine/backend/gl/gl.h"

namespace engine::opengl {

class ScreenGrid {
public:
    ScreenGrid(int columns, int rows);
    ~ScreenGrid();
    ScreenGrid(const ScreenGrid&) = delete;
    ScreenGrid& operator=(const ScreenGrid&) = delete;
    void draw() const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::opengl
