/*
 * Builds a drivable car on a given root object: a rigid body with a box collider, the control and
 * car components, and four child objects as wheel pivots. It returns the parts so the caller can
 * go on setting them up.
 */
#include <string>

#include "platform/carcontroller.h"
#include "platform/engine/physics.h"
#include "platform/engine/world.h"

namespace carcontrol {

PhysicsCarParts buildPhysicsCar(engine::Object& root, const PhysicsCarDesign& design) {
    PhysicsCarParts parts;
    root.setLayer(design.layer);
    auto& body = root.addComponent<engine::RigidBody>();
    body.setMass(design.mass);
    body.setDrag(design.drag);
    body.setAngularDrag(design.angularDrag);
    auto& box = root.addComponent<engine::BoxCollider>();
    box.setSize(design.chassisSize);
    box.setCenter(design.chassisCentre);
    parts.body = &body;

    // The control comes first, so the car drives this step on what it is told
    // this step.
    parts.control = &root.addComponent<DriveControl>();
    parts.car = &root.addComponent<PhysicsCar>();
    parts.car->tuning = design.tuning;
    parts.control->car = *parts.car;

    const char* names[] = {"Front Left Wheel", "Front Right Wheel", "Rear Left Wheel", "Rear Right Wheel"};
    for (std::size_t i = 0; i < 4; ++i) {
        // Even indexes are left (negative x) and the first two are front (positive z), to match
        // the names. Index 2 gives side -1 and end -1, the rear left. Since wheelTrack and
        // wheelBase are offsets from the root, the wheels stand twice that far apart.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float end = i < 2 ? 1.0f : -1.0f;
        engine::Object& pivot = root.world().createObject(names[i], &root.transform());
        pivot.setLayer(design.layer);
        pivot.transform().setLocalPosition({side * design.wheelTrack, design.wheelHeight, end * design.wheelBase});
        parts.car->wheelPivots[i] = pivot;
        parts.pivots[i] = &pivot;
    }
    return parts;
}

}  // namespace carcontrol
