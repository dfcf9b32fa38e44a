#include "race/CarWheel.h"

#include "platform/engine/physics.h"
#include "race/CarSplineMover.h"

void CarWheel::onStart() {
    if (!wheel && transform().childCount() > 0) wheel = &transform().child(0).object();
    findRenderer();
}

void CarWheel::updateChangedWheel(engine::Transform* newWheel) {
    wheel = newWheel ? &newWheel->object() : nullptr;
    findRenderer();
}

void CarWheel::findRenderer() {
    engine::Object* model = wheel.ptr();
    wheelRenderer_ = model ? model->getComponentInChildren<engine::MeshRenderer>() : nullptr;
}

void CarWheel::onFrame(float) {
    engine::Object* model = wheel.ptr();
    if (!model) return;
    engine::Transform& mount = transform();
    engine::Transform& wheelTransform = model->transform();

    // Degrees per frame on purpose: the spin is a look, not a measure.
    const float spin = carMover->currentSpeed * 2.0f;
    wheelTransform.rotate(mount.right(), invertRotation ? -spin : spin, engine::Space::World);

    // Resting the wheel on the road is a look only: a wheel off every camera's
    // view (a car behind the player) keeps its last height, and the ray it
    // would cast, about a seventh of a race frame's work, is saved.
    if (const engine::MeshRenderer* renderer = wheelRenderer_.ptr(); renderer && !renderer->isVisible()) return;
    const float mountHeight = mount.localPosition().y;
    const auto hit =
        engine::raycast(mount.position(), -mount.up(), 2.0f * mountHeight, engine::layers::mask(engine::layers::Road));
    wheelTransform.setLocalPosition(hit ? glm::vec3(0.0f, mountHeight - hit->distance, 0.0f) : glm::vec3(0.0f));
}
