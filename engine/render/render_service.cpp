#include <algorithm>

#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

namespace {
Bounds worldBoxOf(const Bounds& local, const glm::mat4& toWorld) {
    Bounds box;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                               i & 4 ? local.max.z : local.min.z);
        const glm::vec3 p = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
        if (i == 0) {
            box = {p, p};
        } else {
            box.min = glm::min(box.min, p);
            box.max = glm::max(box.max, p);
        }
    }
    return box;
}
}  // namespace

RenderService::RenderService(World& world) : world_(world) {}

RenderService::~RenderService() {
    for (MeshRenderer* renderer : renderers_) renderer->service_ = nullptr;
    for (Camera* camera : cameras_) camera->service_ = nullptr;
}

int RenderService::textureDivisor() const { return 1 << std::clamp(textureQualityLevel_, 0, 16); }

void RenderService::updateVisibility() {
    for (MeshRenderer* renderer : renderers_) {
        renderer->visible_ = false;
        if (!renderer->isActiveAndEnabled() || !renderer->mesh) continue;
        const Mesh& mesh = *renderer->mesh;
        if (renderer->boundsOf_ != &mesh || renderer->boundsVertexCount_ != mesh.vertices.size()) {
            renderer->meshBounds_ = mesh.bounds();
            renderer->boundsOf_ = &mesh;
            renderer->boundsVertexCount_ = mesh.vertices.size();
        }
        renderer->worldBounds_ = worldBoxOf(renderer->meshBounds_, renderer->transform().localToWorld());
    }
    for (const Camera* camera : cameras_) {
        if (!camera->isActiveAndEnabled()) continue;
        const Frustum view = camera->frustum();
        for (MeshRenderer* renderer : renderers_) {
            if (renderer->visible_ || !renderer->isActiveAndEnabled() || !renderer->mesh) continue;
            if (!(camera->cullingMask & layers::mask(renderer->object().layer()))) continue;
            renderer->visible_ = view.intersects(renderer->worldBounds_);
        }
    }
}

// Last thing before the backend draws, so what it draws and what the game
// reads next frame agree.
void RenderService::onEndOfFrame(float) { updateVisibility(); }

void RenderService::onSceneUnloaded() { postProcessProfile.reset(); }

}  // namespace engine
