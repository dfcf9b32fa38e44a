/*
 * Builds the five legacy cars in two forms, a template that spawns a physics racer and a plain
 * display model, plus the table of upgrade stats. Both forms fill the same RenderCarScript lists,
 * bodies in level order and then one tyre place per wheel, so code that dresses a car can treat
 * them alike. One car index picks the name, body models and stats, so the order of the cars must
 * agree across all of these. A template builds nothing until it is called with a world.
 */
#include "content/LegacyCars.h"

#include <string>

#include "content/generated/CarModels.h"
#include "content/generated/CarParts.h"
#include "legacy/CarAI.h"
#include "legacy/CarManager.h"
#include "legacy/RenderCarScript.h"
#include "platform/carcontroller.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"

namespace content {

namespace {

// The colour of the sparks; their number is legacy_car::kSparks, which has to be written with its
// namespace in this file.
constexpr glm::vec4 kSparks{1.0f, 0.82f, 0.35f, 1.0f};
constexpr const char* kNames[kLegacyCarCount] = {"Comet", "Viper", "Falcon", "Bison", "Nova"};
const glm::quat kHalfTurn = glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));

// Body level L of car i: each level a different model, so an upgrade is seen.
int bodyModel(int car, int level) { return (car * 2 + level * 3) % generated::kCarModelCount; }

engine::Object& child(engine::World& world, const std::string& name, engine::Object& parent,
                      glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object& object = world.createObject(name, &parent.transform());
    object.transform().setLocalPosition(at);
    return object;
}

// The bodies, one per level with only level 0 shown, mounted where the models stand on the road.
void addBodies(engine::World& world, RenderCarScript& look, engine::Object& car, int index, float groundY) {
    // The height offset lives on the mount, so every body can sit at local zero and a swap of
    // level needs no repositioning.
    engine::Object& mount = child(world, "Body Mount", car, {0.0f, groundY, 0.0f});
    for (int level = 0; level < 3; ++level) {
        // Before the modulo, car 1 takes models 2, 5 and 8 for its three levels. A count of models
        // divisible by 3 would give a car the same model at every level.
        engine::Object& body = world.spawn(generated::carBodyTemplate(bodyModel(index, level)), &mount.transform());
        body.transform().setLocalPosition(glm::vec3(0.0f));
        body.setActive(level == 0);
        // The two lists grow in step, so entry L of each belongs to body level L.
        look.CarBodyType.emplace_back(body);
        look.CarBodyMeshs.emplace_back(body.getComponent<engine::MeshRenderer>());
    }
}

// Makes one reusable burst: no looping, no steady rate, and no start by itself, so it shows only
// when something switches it on and plays it.
engine::ParticleSystem& spark(engine::World& world, engine::Object& car, int n) {
    engine::Object& object = child(world, "Spark " + std::to_string(n), car);
    auto& particles = object.addComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.playOnAwake = false;
    particles.duration = 0.3f;
    particles.setRateOverTime(0.0f);
    // The 16 particles of the burst equal the capacity set below; change both together, or part of
    // a larger burst has no room.
    particles.bursts = {{0.0f, 16}};
    particles.startLifetime = {0.2f, 0.5f};
    particles.startSpeed = {3.0f, 8.0f};
    particles.startSize = {0.05f, 0.15f};
    particles.startColor = kSparks;
    particles.coneAngle = 70.0f;
    particles.setCapacity(16);
    // Played out, a spark switches itself off and is free for the pool again.
    particles.stopAction = engine::StopAction::Disable;
    // Starts switched off, the same state in which a played-out spark ends, so a new spark already
    // counts as free.
    object.setActive(false);
    return particles;
}

// Physics comes first because the tyres hang on the wheel pivots it returns. The index reads
// kNames unchecked, so it must already be within 0 to 4, which legacyCarTemplate ensures.
engine::Object& buildRaceCar(engine::World& world, int index) {
    engine::Object& root = world.createObject(std::string("Legacy ") + kNames[index]);
    const carcontrol::PhysicsCarDesign design;
    const carcontrol::PhysicsCarParts parts = carcontrol::buildPhysicsCar(root, design);
    parts.car->maxSpeedKmh = legacy_car::kAITopSpeedKmh;
    parts.car->acceleration = legacy_car::kAIAcceleration;
    parts.control->isAI = true;

    auto& look = root.addComponent<RenderCarScript>();
    // Wheel centre height minus wheel radius is where the tyres touch the road, measured from the
    // car's root; a centre at 0.5 with radius 0.3 would put the body mount at 0.2.
    addBodies(world, look, root, index, design.wheelHeight - design.tuning.wheelRadius);
    // A tyre place on each wheel pivot, wearing the car's own tyre until the garage fits its choice.
    for (engine::Object* pivot : parts.pivots) {
        engine::Object& place = child(world, "Tyre Place", *pivot);
        engine::Object& tyre = world.spawn(generated::tireTemplate(index), &place.transform());
        tyre.transform().setLocalPosition(glm::vec3(0.0f));
        // The tyre is turned and not its place, so the place keeps the pivot's own orientation.
        if (pivot->transform().localPosition().x < 0.0f) tyre.transform().setLocalRotation(kHalfTurn);
        look.CarTyrePlacements.emplace_back(place);
    }

    auto& manager = root.addComponent<CarManager>();
    for (int n = 0; n < legacy_car::kSparks; ++n) manager.sparkEffects.emplace_back(spark(world, root, n));
    root.addComponent<CarAI>().acceleration = legacy_car::kAIAcceleration;
    return root;
}

}  // namespace

engine::Template legacyCarTemplate(int index) {
    // The second modulo brings negative indices into range: 7 becomes 2, and -1 becomes -1 + 5 =
    // 4.
    const int car = ((index % kLegacyCarCount) + kLegacyCarCount) % kLegacyCarCount;
    return {std::string("LegacyCars/") + kNames[car],
            [car](engine::World& world) -> engine::Object& { return buildRaceCar(world, car); }};
}

std::vector<engine::Template> legacyCarTemplates() {
    std::vector<engine::Template> cars;
    for (int i = 0; i < kLegacyCarCount; ++i) cars.push_back(legacyCarTemplate(i));
    return cars;
}

// Unlike the template, this does not wrap the index, so the caller must pass 0 to 4.
RenderCarScript& buildLegacyDisplayCar(engine::World& world, int index, engine::Object& parent) {
    engine::Object& root = child(world, std::string("Display ") + kNames[index], parent);
    auto& look = root.addComponent<RenderCarScript>();
    addBodies(world, look, root, index, 0.0f);
    // The places are listed with +z before -z, and -x before +x within each pair. The constants
    // are offsets to both sides of the centre, so the axles stand twice kWheelBase apart.
    for (float z : {generated::kWheelBase, -generated::kWheelBase})
        for (float x : {-generated::kWheelTrack, generated::kWheelTrack}) {
            engine::Object& place = child(world, "Tyre Place", root, {x, generated::kWheelAxleHeight, z});
            // Right-hand tyres face outwards by a half turn; the garage puts the left ones square.
            if (x > 0.0f) place.transform().setLocalRotation(kHalfTurn);
            look.CarTyrePlacements.emplace_back(place);
        }
    return look;
}

std::vector<CarUpgradeClass::Car> legacyUpgradeEntries() {
    std::vector<CarUpgradeClass::Car> cars;
    for (int i = 0; i < kLegacyCarCount; ++i) {
        CarUpgradeClass::Car car;
        car.CarName = kNames[i];
        car.incrementVal = 6;
        car.incrementValAccel = 1;
        car.maxUpgrades = {3, 4, 5};
        car.defaultHandlings = 10 + i * 2;
        // Integer division raises acceleration only at every second car, giving 5, 5, 6, 6, 7,
        // while handling runs from 10 to 18 and top speed from 110 to 130.
        car.defaultAccelerations = 5 + i / 2;
        car.defaultTopSpeeds = 110 + i * 5;
        cars.push_back(car);
    }
    return cars;
}

}  // namespace content
