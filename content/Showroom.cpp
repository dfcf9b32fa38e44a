#include "content/Showroom.h"

#include "content/CarBuilder.h"
#include "content/generated/MeshBuilder.h"
#include "content/generated/Paints.h"
#include "garage/CarSkinObject.h"
#include "platform/engine/render.h"
#include "presentation/RenderCameraScript.h"
#include "presentation/Rotator.h"

namespace content {

namespace {

// Below the ground of every level: nothing of the track is in the showroom's view, nor the showroom in the race's.
constexpr glm::vec3 kShowroomPlace{0.0f, -400.0f, 0.0f};
constexpr glm::vec3 kCameraOffset{0.0f, 1.9f, -6.2f};
constexpr float kLookHeight = 0.45f;
constexpr float kTurnSpeed = 30.0f;  // degrees per second

engine::MeshPtr turntableMesh() {
    generated::MeshBuilder mesh("turntable");
    mesh.coneY({0.0f, -0.2f, 0.0f}, 3.3f, 3.1f, 0.2f, 40, {0.3f, 0.34f, 0.42f, 1.0f});
    mesh.coneY({0.0f, 0.0f, 0.0f}, 2.9f, 2.9f, 0.005f, 40, {0.62f, 0.52f, 0.3f, 1.0f});
    return mesh.build();
}

}  // namespace

Showroom buildShowroom(engine::World& world) {
    Showroom showroom;
    engine::Object& root = world.createObject("Showroom");
    root.transform().setPosition(kShowroomPlace);
    showroom.root = &root;

    engine::Object& turntable = world.createObject("Turntable", &root.transform());
    turntable.addComponent<Rotator>().rotationSpeed = kTurnSpeed;
    auto& table = turntable.addComponent<engine::MeshRenderer>();
    table.mesh = turntableMesh();
    table.setMaterials({generated::vertexColourMaterial("turntable")});

    engine::Object& car = world.createObject("Showroom Car", &turntable.transform());
    // The body models stand on their mount's origin, 0.1 below a race body's.
    car.transform().setLocalPosition({0.0f, 0.1f, 0.0f});
    showroom.car = &addCarDressing(world, car, car, true);
    // The whole showroom is on the car layer: only its camera sees it.
    for (engine::Object* object : {&root, &turntable, &car}) object->setLayer(engine::layers::Car);

    engine::Object& view = world.createObject("Showroom Camera", &root.transform());
    view.transform().setLocalPosition(kCameraOffset);
    auto& camera = view.addComponent<engine::Camera>();
    camera.cullingMask = engine::layers::mask(engine::layers::Car);
    camera.viewport = kShowroomWindow;
    // The car turns in front of the race scene itself rather than on a flat backdrop.
    camera.background = engine::Camera::Background::Nothing;
    camera.fieldOfView = 40.0f;
    camera.farClip = 60.0f;
    auto& look = view.addComponent<RenderCameraScript>();
    look.Car = car;
    look.lookHeight = kLookHeight;
    showroom.camera = &camera;
    return showroom;
}

}  // namespace content
