/*
 * Keeps a renderer in the render service's list and answers whether a camera view sees it. The
 * service stamps check_ at each visibility update, and isVisible tests the views once per stamp,
 * then repeats its answer.
 */
#include "platform/engine/object.h"
#include "platform/engine/render.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
    if (service_) std::erase(service_->renderers_, this);
}

void MeshRenderer::onCreate() {
    service_ = &world().service<RenderService>();
    service_->renderers_.push_back(this);
}

// Stamped as already answered, so isVisible stays false until the next check.
void MeshRenderer::onDisable() {
    visible_ = false;
    visibleAsOf_ = check_;
}

bool MeshRenderer::isVisible() const {
    if (visibleAsOf_ != check_) {
        visible_ = liveAtCheck_ && service_ && service_->seenByAView(*this);
        visibleAsOf_ = check_;
    }
    return visible_;
}

void MeshRenderer::onDestroy() {
    if (service_) std::erase(service_->renderers_, this);
    service_ = nullptr;
}

}  // namespace engine
