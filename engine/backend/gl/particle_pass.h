#pragma once
// Every live particle as a quad facing the camera: one instanced draw per
// particle system, blended over the scene without writing depth.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/gpu_textures.h"
#include "engine/backend/gl/scene_pass.h"
#include "platform/engine/particles.h"

namespace engine::opengl {

class ParticlePass {
public:
    ParticlePass(GlslDialect dialect, GpuTextures& textures);
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void draw(const ParticleService& particles, const CameraView& camera, int textureQualityLevel);

private:
    struct Instance {
        glm::vec4 centreAndSize;
        std::uint8_t color[4];
    };
    GpuTextures& textures_;
    GlProgram textured_;
    GlProgram dots_;
    GLint texturedColour_ = -1, dotsColour_ = -1;  // looked up once, set per system
    GLuint vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace engine::opengl
