#include "content/CarTemplates.h"

#include <memory>
#include <string>

#include "content/Meshes.h"
#include "content/Sounds.h"
#include "content/generated/CarModels.h"
#include "content/generated/CarParts.h"
#include "content/generated/Paints.h"
#include "flow/AICarController.h"
#include "garage/GameData.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/tags.h"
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
constexpr float kWheelX = generated::kWheelTrack, kWheelY = 0.4f, kWheelZ = generated::kWheelBase;
// The body models stand on the road, which lies 0.1 below the body's origin.
constexpr glm::vec3 kModelMount{0.0f, -0.1f, 0.0f};

// Effect colours: nitro flame, tyre smoke, road dust, crash sparks, exhaust.
constexpr glm::vec4 kFlame{1.0f, 0.55f, 0.15f, 0.9f};
constexpr glm::vec4 kSmoke{0.85f, 0.85f, 0.88f, 0.55f};
constexpr glm::vec4 kDust{0.62f, 0.52f, 0.38f, 0.6f};
constexpr glm::vec4 kSparks{1.0f, 0.82f, 0.35f, 1.0f};
constexpr glm::vec4 kExhaust{0.45f, 0.45f, 0.48f, 0.4f};

// Which body, paint and wheels a car wears.
struct CarLook {
    int body = 0;
    int paint = 0;
    int wheel = 0;
};

engine::Object& child(engine::World& world, const std::string& name, engine::Object& parent,
                      glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object& object = world.createObject(name, &parent.transform());
    object.transform().setLocalPosition(at);
    return object;
}

engine::ParticleSystem& effect(engine::World& world, const std::string& name, engine::Object& parent, glm::vec3 at,
                               float rate, bool playOnAwake, glm::vec4 colour) {
    auto& particles = child(world, name, parent, at).addComponent<engine::ParticleSystem>();
    particles.startColor = colour;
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

engine::MaterialPtr tint(const char* name, glm::vec4 colour) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = colour;
    return m;
}

// A part from its template, at its mount's origin.
engine::Object& mountPart(engine::World& world, const engine::Template& part, engine::Object& mount) {
    engine::Object& object = world.spawn(part, &mount.transform());
    object.transform().setLocalPosition(glm::vec3(0.0f));
    object.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object;
}

engine::Object& buildBody(engine::World& world, engine::Object& root, bool isPlayer, const CarLook& look) {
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

    engine::Object& model = mountPart(world, generated::carBodyTemplate(look.body), child(world, "Body Mount", body, kModelMount));
    const std::vector<engine::MaterialPtr> paints = generated::carPaints();
    engine::require(model.getComponent<CarBody>(), "CarBody on a car body").setMaterial(engine::at(paints, look.paint));

    const engine::Template tire = generated::tireTemplate(look.wheel);
    for (float side : {-1.0f, 1.0f})
        for (float end : {1.0f, -1.0f}) {
            const std::string name = std::string(end > 0 ? "Front" : "Rear") + (side < 0 ? " Left" : " Right") + " Wheel";
            engine::Object& mount = child(world, name, body, {side * kWheelX, kWheelY, end * kWheelZ});
            mountPart(world, tire, mount);
            mount.addComponent<CarWheel>().invertRotation = side < 0;
        }

    engine::Object& shield = child(world, "Shield", body, kBodyCentre);
    auto& bubble = shield.addComponent<engine::MeshRenderer>();
    bubble.mesh = shieldMesh(kBodySize * 0.5f * glm::vec3(1.35f, 1.8f, 1.2f));
    bubble.setMaterials({tint("shield", {0.3f, 0.7f, 1.0f, 0.35f})});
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

engine::Object& buildCar(engine::World& world, const char* name, bool isPlayer, const CarLook& look) {
    engine::Object& root = world.createObject(name);
    if (isPlayer) root.setTag(std::string(engine::tags::Player));
    engine::Object& body = buildBody(world, root, isPlayer, look);
    if (isPlayer) addGroundDetector(world, body);

    auto& follower = root.addComponent<TrackFollower>();
    auto& projector = root.addComponent<TrackProjector>();
    auto& mover = root.addComponent<CarSplineMover>();
    auto& control = root.addComponent<NewCarUserControl>();
    auto& particles = root.addComponent<CarParticleController>();
    auto& audio = root.addComponent<CarAudioController>();

    auto& rankText = child(world, "Rank Label", root, {0.0f, 2.5f, 0.0f}).addComponent<engine::TextLabel>();
    rankText.fontSize = 24.0f;

    // The opponents run a little faster than the player: they lose time to
    // swerves and crashes that a player who steers well does not.
    if (!isPlayer) mover.maxSpeedKmH = car_tuning::aiMaxSpeedKmH;
    mover.carPhysicalBody = body.getComponent<engine::RigidBody>();
    mover.splineFollower = follower;
    mover.myTrackProjector = projector;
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
    control.boostParticleEffects = {effect(world, "Boost Left", effects, {-0.6f, 0.5f, -2.2f}, 40.0f, false, kFlame),
                                    effect(world, "Boost Right", effects, {0.6f, 0.5f, -2.2f}, 40.0f, false, kFlame)};
    control.nitroAS = audioSource(world, "Nitro Audio", root, false);

    particles.particleBrakes = child(world, "Brakes", effects, {0.0f, 0.2f, -2.0f});
    effect(world, "Brake Smoke", particles.particleBrakes.get(), glm::vec3(0.0f), 30.0f, true, kSmoke);
    particles.particleBrakes->setActive(false);
    particles.particleDrift = effect(world, "Drift", effects, {0.0f, 0.1f, -1.8f}, 30.0f, false, kSmoke);
    particles.particleDrop = effect(world, "Dust", effects, {0.0f, 0.1f, -2.0f}, 15.0f, false, kDust);
    particles.particleCrush = child(world, "Crash", effects);
    effect(world, "Crash Sparks", particles.particleCrush.get(), glm::vec3(0.0f), 60.0f, true, kSparks);
    particles.particleCrush->setActive(false);
    particles.particleIdle = effect(world, "Exhaust", effects, {0.4f, 0.3f, -2.2f}, 8.0f, false, kExhaust);
    particles.carAS = audioSource(world, "State Audio", root, false);
    particles.CPB = body.getComponent<CarPhysicBody>();

    audio.audioCarEngine = audioSource(world, "Engine Audio", root, true);
    audio.audioCarEngine->setClip(engineSoundClip());
    audio.audioCarEngine->playOnAwake = true;
    // The AI engines sit back in the mix, so the player's own stands out.
    audio.audioCarEngine->setVolume(isPlayer ? 0.8f : 0.3f);
    audio.audioCarCrush = audioSource(world, "Crash Audio", root, false);
    audio.audioCarCrush->setClip(crashSoundClip());
    audio.gearShiftingSpeed = {30, 60, 95, 130, 165};

    if (!isPlayer) {
        auto& ai = root.addComponent<AICarController>();
        ai.carUserControl = control;
        ai.maxSenseDistance = car_tuning::aiSenseDistance;
        for (float x : {-0.8f, 0.0f, 0.8f})
            ai.rayCastOrigins.emplace_back(child(world, "Sensor", root, {x, 0.6f, 2.3f}));
    }
    return root;
}

}  // namespace

engine::Template playerCarTemplate() {
    return {kPlayerCarResource, [](engine::World& world) -> engine::Object& {
                // The player's car wears what the garage chose.
                const CarLook look{GameData::GetCurrentCarIndex(), GameData::GetCurrentMaterialIndex(), GameData::GetCurrentWheelIndex()};
                return buildCar(world, "Player Car", true, look);
            }};
}

engine::Template aiCarTemplate() {
    // Each AI car of a race takes the next look from a fixed walk over the parts, so they differ from each other.
    auto spawned = std::make_shared<int>(0);
    return {kAICarResource, [spawned](engine::World& world) -> engine::Object& {
                const int n = (*spawned)++;
                const CarLook look{(n * 3 + 2) % generated::kCarModelCount, (n * 7 + 4) % generated::kPaintCount,
                                   (n * 3 + 5) % generated::kWheelModelCount};
                return buildCar(world, "AI Car", false, look);
            }};
}

void registerCarResources(engine::World& world) {
    world.addResource(kPlayerCarResource, playerCarTemplate());
    world.addResource(kAICarResource, aiCarTemplate());
    generated::registerCarParts(world);
}

}  // namespace content
