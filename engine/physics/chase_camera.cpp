/*
 * Turns the camera towards its target car late in the frame and, while follow is set, moves it to
 * a point behind and above the car.
 */
#include "platform/carcontroller.h"
#include "platform/engine/mathutil.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace carcontrol {

void ChaseCamera::onLateFrame() {
    PhysicsCar* car = target.ptr();
    if (!car) return;
    const engine::Transform& chased = car->transform();
    const glm::vec3 carPosition = chased.position();
    if (follow) {
        const glm::vec3 wanted = carPosition - chased.forward() * distance + chased.up() * height;
        const bool newTarget = placedBehind_ != car;
        placedBehind_ = car;
        // A new target is reached in one jump. Otherwise a share of the gap is closed: smoothing 5
        // at 0.02 s gives a tenth.
        const float blend = newTarget ? 1.0f : engine::clamp01(smoothing * world().time().deltaTime);
        transform().setPosition(engine::lerp(transform().position(), wanted, blend));
    }
    transform().lookAt(carPosition);
}

}  // namespace carcontrol
