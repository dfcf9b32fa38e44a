#pragma once
// The OpenGL functions the renderer uses, loaded through the backend's own
// lookup once a context is current. Only what both OpenGL 3.3 core and
// OpenGL ES 3.0 (WebGL2) offer is listed, so the renderer runs on either.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

// A hand-laid table: clang-format would pour it into one ragged column.
// clang-format off
#define RACER_GL_FUNCTIONS(X)                                                                      \
    X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindFramebuffer) X(BindRenderbuffer)          \
    X(BindTexture) X(BindVertexArray) X(BlendFunc) X(BlendFuncSeparate) X(BufferData) X(Flush)              \
    X(BufferSubData) X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(BlitFramebuffer)                \
    X(CompileShader) X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers)                 \
    X(DeleteFramebuffers) X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader)                  \
    X(DeleteTextures) X(DeleteVertexArrays) X(DepthFunc) X(DepthMask) X(Disable) X(DrawArrays)     \
    X(DrawArraysInstanced) X(DrawElements) X(Enable) X(EnableVertexAttribArray)                    \
    X(FramebufferRenderbuffer) X(FramebufferTexture2D) X(FrontFace) X(GenBuffers) X(GenFramebuffers)            \
    X(GenRenderbuffers) X(GenTextures) X(GenVertexArrays) X(GenerateMipmap) X(GetError)            \
    X(GetFramebufferAttachmentParameteriv) X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv)     \
    X(GetShaderInfoLog) X(GetShaderiv)                                                             \
    X(GetString) X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(ReadPixels)                 \
    X(RenderbufferStorage) X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D)         \
    X(Uniform1f) X(Uniform1i) X(Uniform2f) X(Uniform3f) X(Uniform3fv) X(Uniform4f) X(Uniform4fv) X(UniformMatrix3fv)           \
    X(UniformMatrix4fv) X(UseProgram) X(VertexAttrib4f) X(VertexAttribDivisor)                     \
    X(VertexAttribPointer) X(Viewport) X(DisableVertexAttribArray) X(BindAttribLocation)
// clang-format on

namespace gl {

// NOLINTNEXTLINE(bugprone-macro-parentheses): the name list pastes a bare function name
#define RACER_DECLARE_GL(name) extern decltype(&::gl##name) name;
RACER_GL_FUNCTIONS(RACER_DECLARE_GL)
#undef RACER_DECLARE_GL

// Finds a function of the current context by its name ("glClear"), or nullptr.
using ProcLookup = void* (*)(const char* name);

// Fills every pointer from the current context; throws naming the first one missing.
void load(ProcLookup lookup);

}  // namespace gl
