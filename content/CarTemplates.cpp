#include "content/CarTemplates.h"

#include <memory>
#include <string>

#include "content/Meshes.h"
#include "flow/AICarController.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/splines.h"
#include "presentation/CarAudioController.h"
#include "presentation/CarParticleController.h"
#include "race/CarBody.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CarWheel.h"
#include "race/GroundDetector.h"
#include "race/NewCarUserControl.h"

namespace content {

namespace {

constexpr glm::vec3 kBodySize{2.0f, 1.0f, 4.2f};
// The body's origin rides 0.1 above the road so its 0.3 ground ray reaches it.
constexpr glm::vec3 kBodyCentre{0.0f, 0.4f, 0.0f};
constexpr float kWheelX = 0.95f, kWheelY = 0.4f, kWheelZ = 1.4f;

engine::Object& child(engine::World& world, const std::string& name, engine::Object& parent,
                      glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object& object = world.createObject(name, &parent.transform());
    object.transform().setLocalPosition(at);
    return object;
}

engine::ParticleSystem& effect(engine::World& world, const std::string& name, engine::Object& parent, glm::vec3 at,
                               float rate, bool playOnAwake) {
    auto& particles = child(world, name, parent, at).addComponent<engine::ParticleSystem>();
    particles.playOnAwake = playOnAwake;
    particles.setRateOverTime(rate);
    particles.startLifetime = {0.3f, 0.8f};
    particles.startSpeed = {1.0f, 3.0f};
    particles.startSize = {0.2f, 0.6f};
    particles.setCapacity(48);
    return particles;
}

engine::AudioSource& audioSource(engine::World& world, const std::string& name, engine::Object& parent, bool loop) {
    auto& source = child(world, name, parent).addComponent<engine::AudioSource>();
    source.setLoop(loop);
    return source;
}

engine::MaterialPtr paint(glm::vec4 colour) {
    auto m = std::make_shared<engine::Material>();
    m->name = "paint";
    m->color = colour;
    return m;
}

engine::Object& buildBody(engine::World& world, engine::Object& root, bool isPlayer, glm::vec4 colour) {
    // The first child of the root: the level set-up and the mover rely on it.
    engine::Object& body = child(world, "Body", root);
    auto& rigidBody = body.addComponent<engine::RigidBody>();
    rigidBody.setMass(car_tuning::bodyMass);
    rigidBody.setDrag(car_tuning::bodyDrag);
    rigidBody.setAngularDrag(car_tuning::bodyAngularDrag);
    // The mover places and turns the body; the physics only decides its height.
    rigidBody.setConstraints(engine::RigidBodyConstraints::FreezeRotation | engine::RigidBodyConstraints::FreezePositionX |
                             engine::RigidBodyConstraints::FreezePositionZ);
    auto& box = body.addComponent<engine::BoxCollider>();
    box.setSize(kBodySize);
    box.setCenter(kBodyCentre);
    body.addComponent<CarPhysicBody>().isPlayer = isPlayer;

    engine::Object& model = child(world, "Model", body, kBodyCentre);
    auto& renderer = model.addComponent<engine::MeshRenderer>();
    renderer.mesh = boxMesh(kBodySize, "car body");
    renderer.setMaterials({paint(colour)});
    model.addComponent<CarBody>().myMR = renderer;

    auto tire = boxMesh({0.3f, 0.7f, 0.7f}, "tire");
    auto rubber = paint({0.05f, 0.05f, 0.05f, 1.0f});
    for (float side : {-1.0f, 1.0f})
        for (float end : {1.0f, -1.0f}) {
            const std::string name = std::string(end > 0 ? "Front" : "Rear") + (side < 0 ? " Left" : " Right") + " Wheel";
            engine::Object& mount = child(world, name, body, {side * kWheelX, kWheelY, end * kWheelZ});
            engine::Object& wheel = child(world, "Tire", mount);
            auto& wheelRenderer = wheel.addComponent<engine::MeshRenderer>();
            wheelRenderer.mesh = tire;
            wheelRenderer.setMaterials({rubber});
            mount.addComponent<CarWheel>().invertRotation = side < 0;
        }

    engine::Object& shield = child(world, "Shield", body, kBodyCentre);
    auto& bubble = shield.addComponent<engine::MeshRenderer>();
    bubble.mesh = boxMesh(kBodySize * 1.3f, "shield");
    bubble.setMaterials({paint({0.3f, 0.7f, 1.0f, 0.35f})});
    shield.setActive(false);
    return body;
}

// The player's car alone watches for lost ground: the detector respawns the player's car, whichever car it sits on.
void addGroundDetector(engine::World& world, engine::Object& body) {
    engine::Object& sensor = child(world, "Ground Sensor", body);
    auto& trigger = sensor.addComponent<engine::BoxCollider>();
    trigger.setSize({1.6f, 0.6f, 3.6f});
    trigger.setTrigger(true);
    sensor.addComponent<GroundDetector>();
}

engine::Object& buildCar(engine::World& world, const char* name, bool isPlayer, glm::vec4 colour) {
    engine::Object& root = world.createObject(name);
    if (isPlayer) root.setTag("Player");
    engine::Object& body = buildBody(world, root, isPlayer, colour);
    if (isPlayer) addGroundDetector(world, body);

    auto& follower = root.addComponent<TrackFollower>();
    auto& projector = root.addComponent<TrackProjector>();
    auto& mover = root.addComponent<CarSplineMover>();
    auto& control = root.addComponent<NewCarUserControl>();
    auto& particles = root.addComponent<CarParticleController>();
    auto& audio = root.addComponent<CarAudioController>();

    auto& rankText = child(world, "Rank Label", root, {0.0f, 2.5f, 0.0f}).addComponent<engine::TextLabel>();
    rankText.fontSize = 24.0f;

    mover.carPhysicalBody = body.getComponent<engine::RigidBody>();
    mover.splineFollower = follower;
    mover.mySplineProjector = projector;
    mover.myCarControl = control;
    mover.particleController = particles;
    mover.audioController = audio;
    mover.isPlayer = isPlayer;
    mover.myRankText = rankText;
    engine::Ref<CarSplineMover> lapCounter = mover;
    follower.onEndReached = [lapCounter](float percent) {
        if (auto* m = lapCounter.ptr()) m->lapFinsihed(percent);
    };

    for (CarWheel* wheel : body.getComponentsInChildren<CarWheel>(true)) wheel->carMover = mover;

    control.myCarSplineMover = mover;
    control.myCarPhysicsBody = body.getComponent<CarPhysicBody>();
    control.isAI = !isPlayer;
    control.maxBoostTime = car_tuning::maxBoostTime;
    control.shiedObject = body.findChild("Shield");
    engine::Object& effects = child(world, "Effects", root);
    control.boostParticleEffects = {effect(world, "Boost Left", effects, {-0.6f, 0.5f, -2.2f}, 40.0f, false),
                                    effect(world, "Boost Right", effects, {0.6f, 0.5f, -2.2f}, 40.0f, false)};
    control.nitroAS = audioSource(world, "Nitro Audio", root, false);

    particles.particleBrakes = child(world, "Brakes", effects, {0.0f, 0.2f, -2.0f});
    effect(world, "Brake Smoke", particles.particleBrakes.get(), glm::vec3(0.0f), 30.0f, true);
    particles.particleBrakes->setActive(false);
    particles.particleDrift = effect(world, "Drift", effects, {0.0f, 0.1f, -1.8f}, 30.0f, false);
    particles.particleDrop = effect(world, "Dust", effects, {0.0f, 0.1f, -2.0f}, 15.0f, false);
    particles.particleCrush = child(world, "Crash", effects);
    effect(world, "Crash Sparks", particles.particleCrush.get(), glm::vec3(0.0f), 60.0f, true);
    particles.particleCrush->setActive(false);
    particles.particleIdle = effect(world, "Exhaust", effects, {0.4f, 0.3f, -2.2f}, 8.0f, false);
    particles.carAS = audioSource(world, "State Audio", root, false);
    particles.CPB = body.getComponent<CarPhysicBody>();

    audio.audioCarEngine = audioSource(world, "Engine Audio", root, true);
    audio.audioCarCrush = audioSource(world, "Crash Audio", root, false);
    audio.gearShiftingSpeed = {30, 60, 95, 130, 165};

    if (!isPlayer) {
        auto& ai = root.addComponent<AICarController>();
        ai.carUserControl = control;
        for (float x : {-0.8f, 0.0f, 0.8f})
            ai.rayCastOrigins.emplace_back(child(world, "Sensor", root, {x, 0.6f, 2.3f}));
    }
    return root;
}

}  // namespace

engine::Template playerCarTemplate() {
    return {kPlayerCarResource, [](engine::World& world) -> engine::Object& {
                return buildCar(world, "Player Car", true, {0.1f, 0.45f, 0.95f, 1.0f});
            }};
}

engine::Template aiCarTemplate() {
    return {kAICarResource, [](engine::World& world) -> engine::Object& {
                return buildCar(world, "AI Car", false, {0.9f, 0.9f, 0.9f, 1.0f});
            }};
}

void registerCarResources(engine::World& world) {
    world.addResource(kPlayerCarResource, playerCarTemplate());
    world.addResource(kAICarResource, aiCarTemplate());
}

}  // namespace content
