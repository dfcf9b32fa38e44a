/*
 * Collects the meshes one camera may see and draws them around the sky. Each call to draw rebuilds
 * the item lists, resets the GL state and fills the per-frame uniforms of both lit programs before
 * drawItem runs. The members current_, culling_ and frontFace_ mirror what GL has so that repeated
 * calls can be skipped, so a change made past them must be followed by a reset.
 */
#include "engine/backend/gl/scene_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/backend/gl/shaders.h"
#include "platform/engine/object.h"

namespace engine::opengl {

CameraView viewOf(const Camera& camera) {
    CameraView view;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    const Transform& t = camera.transform();
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    view.cullingMask = camera.cullingMask;
    view.sky = camera.background == Camera::Background::Sky;
    return view;
}

// Looks these three locations up once, because drawItem sets them for each mesh.
ScenePass::LitProgram::LitProgram(GlslDialect dialect, const shaders::Source& source)
    : program(dialect, source.name, source.vertex, source.fragment),
      model(program.uniform("uModel")),
      normalMatrix(program.uniform("uNormalMatrix")),
      materialColor(program.uniform("uMaterialColor")) {}

// A grid of 12 x 8 cells is enough for the sky's soft blend. Finer costs a
// software renderer dearly: every small triangle is set up and its edges
// walked, and 48 x 32 cells took a sixth of a frame.
ScenePass::ScenePass(GlslDialect dialect, GpuMeshes& meshes, GpuTextures& textures)
    : meshes_(meshes),
      textures_(textures),
      textured_(dialect, shaders::litMesh),
      plain_(dialect, shaders::plainMesh),
      sky_(dialect, shaders::sky.name, shaders::sky.vertex, shaders::sky.fragment),
      skyGrid_(12, 8) {
    // Uniform1i writes to the program in use, and the sampler keeps its unit from then on. Unit 0
    // matches the ActiveTexture call in draw.
    textured_.program.use();
    gl::Uniform1i(textured_.program.uniform("uTexture"), 0);
}

// Uniform values belong to one program, so draw calls this for both, and each call leaves its
// program in use. Fog takes the horizon colour, so distant meshes fade towards the sky.
void ScenePass::setFrameUniforms(const LitProgram& lit, const RenderService& render, const CameraView& camera,
                                 const Lighting& lighting) const {
    const GlProgram& p = lit.program;
    p.use();
    gl::UniformMatrix4fv(p.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    gl::Uniform3fv(p.uniform("uSunDirection"), 1, glm::value_ptr(lighting.sunDirection));
    gl::Uniform3fv(p.uniform("uSunColor"), 1, glm::value_ptr(lighting.sunColor));
    const glm::vec3 ambient(render.ambientColor);
    gl::Uniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(ambient));
    gl::Uniform3fv(p.uniform("uCameraPosition"), 1, glm::value_ptr(camera.position));
    gl::Uniform3fv(p.uniform("uFogColor"), 1, glm::value_ptr(lighting.horizonColor));
    gl::Uniform1f(p.uniform("uFogDensity"), lighting.fogDensity);
}

void ScenePass::draw(const RenderService& render, const CameraView& camera, const Lighting& lighting) {
    drawCalls_ = 0;
    opaque_.clear();
    transparent_.clear();
    for (const MeshRenderer* renderer : render.meshRenderers()) {
        if (!renderer->isVisible() || !renderer->mesh || renderer->mesh->indices.empty()) continue;
        if (!(camera.cullingMask & layers::mask(renderer->object().layer()))) continue;
        const MaterialPtr material = renderer->material();
        // One distance per mesh, to the centre of its bounds, so the order is approximate for
        // large or overlapping meshes. Only the material's alpha picks the list: 0.5 is
        // see-through, while alpha 1 or no material is opaque, whatever the texture holds.
        const float distance = glm::distance(renderer->worldBounds().center(), camera.position);
        const Item item{renderer, material.get(), distance};
        (material && material->color.a < 0.999f ? transparent_ : opaque_).push_back(item);
    }
    // Front to back lets the depth test skip hidden pixels; see-through things blend back to front.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    // Sets the state outright and resets culling_ and frontFace_ with it; otherwise setCulling
    // could compare against values that GL no longer has.
    gl::Enable(GL_DEPTH_TEST);
    // The sky is drawn at depth 1.0, so it needs less-or-equal to pass where the depth buffer was
    // cleared to 1.0.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    culling_ = false;
    gl::FrontFace(GL_CCW);
    frontFace_ = GL_CCW;
    // A left-handed view (the engine's) turns faces wound counter-clockwise in
    // the world clockwise on screen.
    viewFrontFace_ = glm::determinant(glm::mat3(camera.viewProjection)) > 0.0f ? GL_CW : GL_CCW;
    gl::ActiveTexture(GL_TEXTURE0);

    // The textured program must come last: it stays in use, which is what current_ records below.
    // Swapped, the first item's uniforms could go to the wrong program.
    setFrameUniforms(plain_, render, camera, lighting);
    setFrameUniforms(textured_, render, camera, lighting);
    current_ = &textured_;
    const int quality = render.textureQualityLevel();
    // Hidden back faces still cost a software renderer their pixels' depth tests and more.
    for (const Item& item : opaque_) {
        drawItem(item, quality, true);
        // With flushEvery_ at 32 this flushes after draws 32, 64 and so on; testing for 0 first
        // avoids a modulo by zero.
        if (flushEvery_ > 0 && drawCalls_ % flushEvery_ == 0) gl::Flush();
    }
    // The sky grid has its own winding and must not be culled by the last mesh's setting. The
    // winding passed here is ignored, as culling is off.
    setCulling(false, GL_CCW);

    if (camera.sky) drawSky(camera, lighting);

    if (!transparent_.empty()) {
        current_ = nullptr;  // the sky took the program over
        gl::Enable(GL_BLEND);
        // Alpha uses a source factor of one so that coverage adds up: 0.5 over an opaque 1.0 gives
        // 0.5 + 0.5 = 1.0, where a factor of source alpha would leave 0.75.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so opaque meshes hide see-through ones, but these don't block
        // each other. Writing must come back on afterwards, as a depth clear obeys the mask too.
        gl::DepthMask(GL_FALSE);
        // Both sides of a see-through shell show.
        for (const Item& item : transparent_) drawItem(item, quality, false);
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_BLEND);
    }
}

// Sends only changes to GL. A new winding waits until a call that culls, so frontFace_ holds the
// last one sent, not the last one asked for.
void ScenePass::setCulling(bool cull, GLenum frontFace) {
    if (cull != culling_) {
        if (cull)
            gl::Enable(GL_CULL_FACE);
        else
            gl::Disable(GL_CULL_FACE);
        culling_ = cull;
    }
    if (cull && frontFace != frontFace_) {
        gl::FrontFace(frontFace);
        frontFace_ = frontFace;
    }
}

void ScenePass::drawItem(const Item& item, int qualityLevel, bool mayCull) {
    const GpuMesh& mesh = meshes_.get(item.renderer->mesh);
    if (mesh.indexCount == 0) return;
    const glm::mat4 model = item.renderer->transform().localToWorld();
    const glm::mat3 linear(model);
    // A mirroring scale turns the winding over once more.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // With a clockwise view, a plain mesh gives false == true and so GL_CW, and a mirrored one
    // gives GL_CCW. With a counter-clockwise view the two swap.
    const GLenum front = mirrored == (viewFrontFace_ == GL_CW) ? GL_CCW : GL_CW;
    setCulling(mayCull && mesh.oneSided, front);
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // multiplies them by (0.5, 1, 1). The shader restores their length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const bool textured = item.material && item.material->texture;
    const LitProgram& lit = textured ? textured_ : plain_;
    if (current_ != &lit) {
        lit.program.use();
        current_ = &lit;
    }
    gl::UniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(model));
    gl::UniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const glm::vec4 colour = item.material ? item.material->color : glm::vec4(1.0f);
    gl::Uniform4fv(lit.materialColor, 1, glm::value_ptr(colour));
    if (textured) gl::BindTexture(GL_TEXTURE_2D, textures_.get(item.material->texture, qualityLevel));
    gl::BindVertexArray(mesh.vertexArray);
    gl::DrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

void ScenePass::drawSky(const CameraView& camera, const Lighting& lighting) {
    sky_.use();
    // Lets the shader take each grid corner on the far plane back to the world and get its view
    // direction from there.
    const glm::mat4 inverse = glm::inverse(camera.viewProjection);
    gl::UniformMatrix4fv(sky_.uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    gl::Uniform3fv(sky_.uniform("uCameraPosition"), 1, glm::value_ptr(camera.position));
    gl::Uniform3fv(sky_.uniform("uSunDirection"), 1, glm::value_ptr(lighting.sunDirection));
    gl::Uniform3fv(sky_.uniform("uZenithColor"), 1, glm::value_ptr(lighting.zenithColor));
    gl::Uniform3fv(sky_.uniform("uHorizonColor"), 1, glm::value_ptr(lighting.horizonColor));
    gl::Uniform3fv(sky_.uniform("uGroundColor"), 1, glm::value_ptr(lighting.groundColor));
    // Only where no mesh wrote depth: the sky sits on the far plane.
    gl::DepthMask(GL_FALSE);
    skyGrid_.draw();
    gl::DepthMask(GL_TRUE);
}

}  // namespace engine::opengl
