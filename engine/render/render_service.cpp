#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

namespace {
// The box around a moved box: its centre moved, and its half size spread over
// the world's axes by the matrix's absolute values. It is the box around the
// eight moved corners, for a fraction of the arithmetic.
Bounds worldBoxOf(const Bounds& local, const glm::mat4& toWorld) {
    const glm::vec3 centre(toWorld * glm::vec4(local.center(), 1.0f));
    const glm::mat3 spread(glm::abs(glm::vec3(toWorld[0])), glm::abs(glm::vec3(toWorld[1])),
                           glm::abs(glm::vec3(toWorld[2])));
    const glm::vec3 halfSize = spread * (local.size() * 0.5f);
    return {centre - halfSize, centre + halfSize};
}
}  // namespace

RenderService::RenderService(World& world) : world_(world) {}

RenderService::~RenderService() {
    for (MeshRenderer* renderer : renderers_) renderer->service_ = nullptr;
    for (Camera* camera : cameras_) camera->service_ = nullptr;
}

int RenderService::textureDivisor() const { return 1 << std::clamp(textureQualityLevel_, 0, 16); }

void RenderService::updateVisibility() {
    ++check_;
    views_.clear();
    for (const Camera* camera : cameras_)
        if (camera->isActiveAndEnabled()) views_.push_back({camera->frustum(), camera->cullingMask});
    for (MeshRenderer* renderer : renderers_) {
        renderer->check_ = check_;
        renderer->liveAtCheck_ = renderer->isActiveAndEnabled() && renderer->mesh;
        if (!renderer->liveAtCheck_) continue;
        renderer->layerMaskAtCheck_ = layers::mask(renderer->object().layer());
        const Mesh& mesh = *renderer->mesh;
        const bool otherMesh = renderer->boundsOf_ != &mesh || renderer->boundsVertexCount_ != mesh.vertices.size();
        if (otherMesh) {
            renderer->meshBounds_ = mesh.bounds();
            renderer->boundsOf_ = &mesh;
            renderer->boundsVertexCount_ = mesh.vertices.size();
        }
        const std::uint64_t moved = renderer->transform().worldVersion();
        if (!otherMesh && moved == renderer->boundsTransformVersion_) continue;
        renderer->worldBounds_ = worldBoxOf(renderer->meshBounds_, renderer->transform().localToWorld());
        renderer->boundsTransformVersion_ = moved;
    }
}

bool RenderService::seenByAView(const MeshRenderer& renderer) const {
    for (const View& view : views_)
        if ((view.cullingMask & renderer.layerMaskAtCheck_) && view.frustum.intersects(renderer.worldBounds_))
            return true;
    return false;
}

// Last thing before the backend draws, so what it draws and what the game
// reads next frame agree.
void RenderService::onEndOfFrame(float) { updateVisibility(); }

void RenderService::onSceneUnloaded() { postProcessProfile.reset(); }

}  // namespace engine
