/*
 * Copies the renderer's visibility to the animations every frame, so an enabled state set
 * elsewhere lasts only until the next one.
 */
#include "race/StopAnim.h"

void StopAnim::onStart() { mrenderer = getComponent<engine::MeshRenderer>(); }

void StopAnim::onFrame(float) {
    const bool seen = mrenderer->isVisible();
    for (auto& animation : Doanim)
        if (auto* a = animation.ptr()) a->setEnabled(seen);
    for (auto& animator : anim)
        if (auto* a = animator.ptr()) a->setEnabled(seen);
}
