#include "race/CarWheel.h"

#include "platform/engine/physics.h"
#include "race/CarSplineMover.h"

void CarWheel::onStart() {
    if (!wheel && transform().childCount() > 0) wheel = &transform().child(0).object();
}

void CarWheel::updateChangedWheel(engine::Transform* newWheel) {
    wheel = newWheel ? &newWheel->object() : nullptr;
}

void CarWheel::onFrame(float) {
    engine::Object* model = wheel.ptr();
    if (!model) return;
    engine::Transform& mount = transform();
    engine::Transform& wheelTransform = model->transform();

    // Degrees per frame on purpose: the spin is a look, not a measure.
    const float spin = carMover->currentSpeed * 2.0f;
    wheelTransform.rotate(mount.right(), invertRotation ? -spin : spin, engine::Space::World);

    const float mountHeight = mount.localPosition().y;
    const auto hit = engine::raycast(mount.position(), -mount.up(), 2.0f * mountHeight,
                                     engine::layers::mask(engine::layers::Road));
    wheelTransform.setLocalPosition(hit ? glm::vec3(0.0f, mountHeight - hit->distance, 0.0f) : glm::vec3(0.0f));
}
