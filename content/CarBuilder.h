#pragma once
// One definition of a car, in the style of a physics engine's body
// definitions: take carDefaults(), change what differs, then buildCar().
// Content and tests build their cars this way.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "race/ConsumableKinds.h"
#include "race/RacePartners.h"

class CarSkinObject;
class TrackSpline;

namespace content {

struct CarSpec {
    std::string name = "Car";
    bool isPlayer = false;  // tagged "Player"; otherwise an AI car

    // The body: the root's first child, which the physics moves.
    float bodyMass = 9000.0f;  // kg: the crash impulses throw it a few metres, tumbling
    float bodyDrag = 0.05f;
    float bodyAngularDrag = 0.3f;
    glm::vec3 bodySize{2.0f, 1.0f, 4.2f};
    // The body's origin rides 0.1 above the road so its 0.3 ground ray reaches
    // it.
    glm::vec3 bodyCentre{0.0f, 0.4f, 0.0f};
    glm::vec3 bodyPosition{0.0f};  // local to the root
    int bodyLayer = 0;
    // The mover places and turns the body; the physics only decides its height.
    engine::RigidBodyConstraints bodyConstraints = engine::RigidBodyConstraints::FreezeRotation |
                                                   engine::RigidBodyConstraints::FreezePositionX |
                                                   engine::RigidBodyConstraints::FreezePositionZ;
    bool kinematic = false;

    float maxBoostTime = 4.0f;  // seconds of a boost and of a shield
    float aiMaxSpeedKmH = 160.0f;
    float aiSenseDistance = 80.0f;  // metres an opponent looks ahead for obstacles
    // How far an opponent swerves either side of its lane: far enough to clear a
    // block on its lane, not so far that it runs into the player's obstacles.
    float aiSwerveWidth = 8.0f;

    // Empty mounts and a CarSkinObject that dresses them at start.
    bool dressed = true;
    // Particles and sounds of the car's state, and the boost flames.
    bool effects = true;
    // The player's ground-loss sensor and the AI's obstacle sensors.
    bool sensors = true;

    // The race manager, HUD, touch input and settings the car talks to.
    RacePartners partners;

    // The lane to ride from the start, or none (the level set-up binds it).
    TrackSpline* lane = nullptr;
    double percent = 0.0;
};

CarSpec carDefaults();
engine::Object& buildCar(engine::World& world, const CarSpec& design);

// The dressing of a car model: a body mount, four wheel mounts (with their
// CarWheel on race cars) and the CarSkinObject over them. The showroom car is
// only this.
CarSkinObject& addCarDressing(engine::World& world, engine::Object& root, engine::Object& mountParent, bool showroom);

}  // namespace content
