#pragma once
// A linked shader program. Shader sources are written once, without a
// version line; the dialect adds the line for desktop OpenGL 3.3 core or
// OpenGL ES 3.0, and nothing else differs.
#include <string>
#include <string_view>

#include "engine/backend/gl/gl.h"
#include "engine/backend/gl/glsl_dialect.h"

namespace engine::opengl {

std::string_view versionLine(GlslDialect dialect);

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage fails.
    GlProgram(GlslDialect dialect, std::string_view name, std::string_view vertexSource,
              std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { gl::UseProgram(id_); }
    GLint uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace engine::opengl
