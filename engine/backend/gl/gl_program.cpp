/*
 * Builds a linked GL program from two shader bodies, putting the dialect's version line in front
 * of each. The constructor compiles the vertex stage, then the fragment stage, links them and
 * keeps just the program's name in id_, which the destructor frees. A stage or link that fails
 * throws with the driver's log once the GL objects made so far are deleted.
 */
#include "engine/backend/gl/gl_program.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::opengl {

std::string_view versionLine(GlslDialect dialect) {
    return dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
}

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an object without a log still gives a terminated, empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        gl::GetProgramInfoLog(object, length, nullptr, text.data());
    else
        gl::GetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, GlslDialect dialect, std::string_view name, std::string_view body) {
    // GLSL wants #version ahead of all other code, so a body must not carry its own.
    const std::string source = std::string(versionLine(dialect)) + std::string(body);
    const GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is read before the delete.
        const std::string log = infoLog(shader, false);
        gl::DeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(GlslDialect dialect, std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, dialect, name, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, dialect, name, fragmentSource);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so the vertex shader is freed
        // here.
        gl::DeleteShader(vertex);
        throw;
    }
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, vertex);
    gl::AttachShader(id_, fragment);
    gl::LinkProgram(id_);
    // Still attached, the shaders are only marked here; GL frees them along with the program.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(id_, true);
        gl::DeleteProgram(id_);
        throw std::runtime_error(std::string(name) + " program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) gl::DeleteProgram(id_);
}

}  // namespace engine::opengl
