#include "engine/backend/gl/particle_pass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/backend/gl/shaders.h"
#include "platform/engine/object.h"

namespace engine::opengl {

namespace {
// The clamp comes before the cast because converting a float outside the byte's range is
// undefined.
std::uint8_t unorm(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

ParticlePass::ParticlePass(GlslDialect dialect, GpuTextures& textures)
    : textures_(textures),
      textured_(dialect, shaders::particles.name, shaders::particles.vertex, shaders::particles.fragment),
      dots_(dialect, shaders::particleDots.name, shaders::particleDots.vertex, shaders::particleDots.fragment) {
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    gl::GenVertexArrays(1, &vertexArray_);
    gl::GenBuffers(1, &cornerBuffer_);
    gl::GenBuffers(1, &instanceBuffer_);
    gl::BindVertexArray(vertexArray_);
    gl::BindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(Instance, centreAndSize)));
    gl::VertexAttribDivisor(1, 1);
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(Instance, color)));
    gl::VertexAttribDivisor(2, 1);
    gl::BindVertexArray(0);
    textured_.use();
    gl::Uniform1i(textured_.uniform("uTexture"), 0);
    texturedColour_ = textured_.uniform("uMaterialColor");
    dotsColour_ = dots_.uniform("uMaterialColor");
}

ParticlePass::~ParticlePass() {
    gl::DeleteBuffers(1, &cornerBuffer_);
    gl::DeleteBuffers(1, &instanceBuffer_);
    gl::DeleteVertexArrays(1, &vertexArray_);
}

void ParticlePass::draw(const ParticleService& particles, const CameraView& camera, int textureQualityLevel) {
    bool begun = false;
    const GlProgram* current = nullptr;
    for (const ParticleSystem* system : particles.systems()) {
        if (system->particleCount() == 0 || !system->isActiveAndEnabled()) continue;
        if (!(camera.cullingMask & layers::mask(system->object().layer()))) continue;
        instances_.resize(system->particleCount());
        const Particle* live = system->particles();
        for (std::size_t i = 0; i < instances_.size(); ++i) {
            instances_[i].centreAndSize = glm::vec4(live[i].position, live[i].size);
            for (int c = 0; c < 4; ++c) instances_[i].color[c] = unorm(live[i].color[c]);
        }
        // Left until a system gets this far, so a call that skips them all changes no GL state.
        if (!begun) {
            begun = true;
            // Uniforms belong to a program and either one may be picked below, so both get the
            // camera.
            for (const GlProgram* program : {&textured_, &dots_}) {
                program->use();
                gl::UniformMatrix4fv(program->uniform("uViewProjection"), 1, GL_FALSE,
                                     glm::value_ptr(camera.viewProjection));
                gl::Uniform3fv(program->uniform("uCameraRight"), 1, glm::value_ptr(camera.right));
                gl::Uniform3fv(program->uniform("uCameraUp"), 1, glm::value_ptr(camera.up));
            }
            gl::Enable(GL_BLEND);
            // Alpha has its own source factor of one: a half-transparent particle over an opaque
            // pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
            gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Without depth writes, a particle does not hide those drawn after it behind it.
            gl::DepthMask(GL_FALSE);
            gl::Enable(GL_DEPTH_TEST);
            gl::ActiveTexture(GL_TEXTURE0);
            gl::BindVertexArray(vertexArray_);
            // The vertex array does not hold this binding, and the BufferData below writes to
            // whatever is bound here.
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        }
        const Material* material = system->material.get();
        const bool textured = material && material->texture;
        const GlProgram& program = textured ? textured_ : dots_;
        // Null at first, so the first system binds its program even though the setup left dots_ in
        // use.
        if (current != &program) {
            program.use();
            current = &program;
        }
        gl::Uniform4fv(&program == &textured_ ? texturedColour_ : dotsColour_, 1,
                       glm::value_ptr(material ? material->color : glm::vec4(1.0f)));
        // get() may bind textures itself while uploading, but as an argument it finishes before
        // this bind.
        if (textured) gl::BindTexture(GL_TEXTURE_2D, textures_.get(material->texture, textureQualityLevel));
        // Fresh storage each time, so no earlier draw has to finish before the write.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                       instances_.data(), GL_STREAM_DRAW);
        gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    }
    if (begun) {
        // Clears obey the depth mask too: left off, it would stop the depth clear for the next
        // camera.
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
}

}  // namespace engine::opengl
