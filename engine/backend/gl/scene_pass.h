#pragma once
// The 3D scene as one camera sees it: opaque meshes front to back, then the
// sky where nothing was drawn, then see-through meshes back to front.
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/gpu_meshes.h"
#include "engine/backend/gl/gpu_textures.h"
#include "engine/backend/gl/screen_grid.h"
#include "engine/backend/gl/shaders.h"
#include "platform/engine/render.h"

namespace engine::opengl {

// The light of the scene: one sun, the sky's colours and the haze.
struct Lighting {
    glm::vec3 sunDirection =
        glm::normalize(glm::vec3(-0.35f, 0.8f, -0.45f));  // towards the sun: behind a car driving off along +Z
    glm::vec3 sunColor{1.0f, 0.95f, 0.85f};
    glm::vec3 zenithColor{0.25f, 0.5f, 0.9f};
    glm::vec3 horizonColor{0.7f, 0.82f, 0.95f};
    glm::vec3 groundColor{0.45f, 0.5f, 0.45f};
    float fogDensity = 0.0025f;
};

// What a camera looks through, for the passes that follow the scene.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    std::uint32_t cullingMask = 0;
    bool sky = true;  // false: the camera's plain background stays where nothing was drawn
};

CameraView viewOf(const Camera& camera);

class ScenePass {
public:
    ScenePass(GlslDialect dialect, GpuMeshes& meshes, GpuTextures& textures);

    void draw(const RenderService& render, const CameraView& camera, const Lighting& lighting);
    // On a software rasteriser, hands the opaque meshes over in batches of this many draws (0: in one go), so
    // its threads shade one batch while this thread works out the vertices of the next.
    void setFlushEvery(int draws) { flushEvery_ = draws; }
    int drawCalls() const { return drawCalls_; }

private:
    struct Item {
        const MeshRenderer* renderer;
        const Material* material;
        float distance;
    };
    // One lit program and the locations of what changes per draw.
    struct LitProgram {
        GlProgram program;
        GLint model, normalMatrix, materialColor;
        LitProgram(GlslDialect dialect, const shaders::Source& source);
    };
    void setFrameUniforms(const LitProgram& lit, const RenderService& render, const CameraView& camera,
                          const Lighting& lighting) const;
    void drawItem(const Item& item, int qualityLevel, bool mayCull);
    void setCulling(bool cull, GLenum frontFace);
    void drawSky(const CameraView& camera, const Lighting& lighting);

    GpuMeshes& meshes_;
    GpuTextures& textures_;
    LitProgram textured_;
    LitProgram plain_;
    const LitProgram* current_ = nullptr;
    GlProgram sky_;
    ScreenGrid skyGrid_;
    std::vector<Item> opaque_, transparent_;
    // Which winding faces the camera on screen; the view may mirror the world.
    GLenum viewFrontFace_ = GL_CCW;
    bool culling_ = false;
    GLenum frontFace_ = GL_CCW;
    int drawCalls_ = 0;
    int flushEvery_ = 0;
};

}  // namespace engine::opengl
