#include "content/CarBuilder.h"

#include <memory>
#include <string>

#include "content/Meshes.h"
#include "content/Sounds.h"
#include "content/generated/CarModels.h"
#include "content/generated/CarParts.h"
#include "content/generated/Paints.h"
#include "flow/AICarController.h"
#include "garage/CarSkinObject.h"
#include "platform/engine/audio.h"
#include "platform/engine/particles.h"
#include "platform/engine/render.h"
#include "platform/engine/tags.h"
#include "platform/engine/ui.h"
#include "platform/splines.h"
#include "presentation/CarAudioController.h"
#include "presentation/CarParticleController.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CarWheel.h"
#include "race/GroundDetector.h"
#include "race/NewCarUserControl.h"

namespace content {

namespace {

// Offsets from the middle of the car to a wheel, not full spans: addCarDressing() multiplies
// kWheelX and kWheelZ by -1 and 1, so the wheels stand 2 * kWheelX apart across the car and 2 *
// kWheelZ along it.
constexpr float kWheelX = generated::kWheelTrack, kWheelY = 0.4f, kWheelZ = generated::kWheelBase;
// The body models stand on the road, which lies 0.1 below the body's origin.
constexpr glm::vec3 kModelMount{0.0f, -0.1f, 0.0f};
// The AI cars' engines and state sounds sit back in the mix, so the player's own stand out.
constexpr float kAiCarVolume = 0.3f;

// Effect colours: nitro flame, tyre smoke, road dust, crash sparks, exhaust.
constexpr glm::vec4 kFlame{1.0f, 0.55f, 0.15f, 0.9f};
constexpr glm::vec4 kSmoke{0.85f, 0.85f, 0.88f, 0.55f};
constexpr glm::vec4 kDust{0.62f, 0.52f, 0.38f, 0.6f};
constexpr glm::vec4 kSparks{1.0f, 0.82f, 0.35f, 1.0f};
constexpr glm::vec4 kExhaust{0.45f, 0.45f, 0.48f, 0.4f};

engine::Object& child(engine::World& world, const std::string& name, engine::Object& parent,
                      glm::vec3 at = glm::vec3(0.0f)) {
    engine::Object& object = world.createObject(name, &parent.transform());
    object.transform().setLocalPosition(at);
    return object;
}

// With playOnAwake the system needs no call to start it, which suits the brake smoke and the crash
// sparks: they hang below objects that are switched on and off as a whole. The other effects wait
// to be played.
engine::ParticleSystem& effect(engine::World& world, const std::string& name, engine::Object& parent, glm::vec3 at,
                               float rate, bool playOnAwake, glm::vec4 colour) {
    auto& particles = child(world, name, parent, at).addComponent<engine::ParticleSystem>();
    particles.startColor = colour;
    particles.playOnAwake = playOnAwake;
    particles.setRateOverTime(rate);
    particles.startLifetime = {0.3f, 0.8f};
    particles.startSpeed = {1.0f, 3.0f};
    particles.startSize = {0.2f, 0.6f};
    // Enough for the highest rate used here: 60 particles a second living at most 0.8 seconds make
    // 48 alive at once. A higher rate or a longer life needs a larger capacity too.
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

engine::Object& buildBody(engine::World& world, engine::Object& root, const CarSpec& design) {
    // The first child of the root: the level set-up and the mover rely on it.
    engine::Object& body = child(world, "Body", root, design.bodyPosition);
    body.setLayer(design.bodyLayer);
    auto& rigidBody = body.addComponent<engine::RigidBody>();
    rigidBody.setMass(design.bodyMass);
    rigidBody.setDrag(design.bodyDrag);
    rigidBody.setAngularDrag(design.bodyAngularDrag);
    rigidBody.setConstraints(design.bodyConstraints);
    rigidBody.setKinematic(design.kinematic);
    auto& box = body.addComponent<engine::BoxCollider>();
    box.setSize(design.bodySize);
    box.setCenter(design.bodyCentre);
    body.addComponent<CarPhysicBody>().isPlayer = design.isPlayer;

    // buildCar() finds this object by the name "Shield" to hand it to the control, so the two
    // names must stay alike.
    engine::Object& shield = child(world, "Shield", body, design.bodyCentre);
    auto& bubble = shield.addComponent<engine::MeshRenderer>();
    // Half the body's box, stretched on each axis to clear it: the default 2.0 by 1.0 by 4.2 gives
    // 1.35, 0.9 and 2.52.
    bubble.mesh = shieldMesh(design.bodySize * 0.5f * glm::vec3(1.35f, 1.8f, 1.2f));
    bubble.setMaterials({tint("shield", {0.3f, 0.7f, 1.0f, 0.35f})});
    shield.setActive(false);
    return body;
}

// The player's car alone watches for lost ground: the detector respawns the
// car it sits on.
void addGroundDetector(engine::World& world, engine::Object& body) {
    engine::Object& sensor = child(world, "Ground Sensor", body);
    // Under gameLayerCollisions() this layer meets the Ground layer and no other, so the trigger
    // answers to the ground strip and not to cars or obstacles.
    sensor.setLayer(engine::layers::GroundSensor);
    auto& trigger = sensor.addComponent<engine::BoxCollider>();
    trigger.setSize({1.6f, 0.6f, 3.6f});
    trigger.setTrigger(true);
    sensor.addComponent<GroundDetector>();
}

// Call it once control.myCarPhysicsBody is set: the particle controller takes its copy here and
// would otherwise be left with an unset one.
void addEffects(engine::World& world, engine::Object& root, const CarSpec& design, CarSplineMover& mover,
                NewCarUserControl& control) {
    auto& particles = root.addComponent<CarParticleController>();
    auto& audio = root.addComponent<CarAudioController>();
    mover.particleController = particles;
    mover.audioController = audio;

    engine::Object& effects = child(world, "Effects", root);
    control.boostParticleEffects = {effect(world, "Boost Left", effects, {-0.6f, 0.5f, -2.2f}, 40.0f, false, kFlame),
                                    effect(world, "Boost Right", effects, {0.6f, 0.5f, -2.2f}, 40.0f, false, kFlame)};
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
    particles.carAS->setVolume(design.isPlayer ? 1.0f : kAiCarVolume);
    particles.CPB = control.myCarPhysicsBody;

    audio.audioCarEngine = audioSource(world, "Engine Audio", root, true);
    audio.audioCarEngine->setClip(engineSoundClip());
    audio.audioCarEngine->playOnAwake = true;
    audio.audioCarEngine->setVolume(design.isPlayer ? 0.8f : kAiCarVolume);
    audio.audioCarCrush = audioSource(world, "Crash Audio", root, false);
    audio.audioCarCrush->setClip(crashSoundClip());
    audio.audioCarCrush->setVolume(design.isPlayer ? 1.0f : kAiCarVolume);
    audio.gearShiftingSpeed = {30, 60, 95, 130, 165};
}

}  // namespace

CarSpec carDefaults() { return CarSpec{}; }

// Makes empty mounts and tells the skin where they are and which path prefixes its parts have. The
// skin sits on root but the mounts go below mountParent; buildCar() passes the body there, so the
// model moves with the physics.
CarSkinObject& addCarDressing(engine::World& world, engine::Object& root, engine::Object& mountParent, bool showroom) {
    auto& skin = root.addComponent<CarSkinObject>();
    skin.carBodyParent = child(world, "Body Mount", mountParent, kModelMount);
    // Fills wheelParents in the order front left, rear left, front right, rear right.
    for (float side : {-1.0f, 1.0f})
        for (float end : {1.0f, -1.0f}) {
            const std::string name =
                std::string(end > 0 ? "Front" : "Rear") + (side < 0 ? " Left" : " Right") + " Wheel";
            engine::Object& mount = child(world, name, mountParent, {side * kWheelX, kWheelY, end * kWheelZ});
            // The left wheels, where side is -1, get the opposite rotation flag from the right
            // ones. A showroom mount carries no CarWheel.
            if (!showroom) mount.addComponent<CarWheel>().invertRotation = side < 0;
            skin.wheelParents.emplace_back(mount);
        }
    skin.carBodyPathSyntax = generated::kCarBodyPrefix;
    skin.carBodyPathSyntax_ui = generated::kCarBodyPrefix;
    skin.wheelPathSytnax = generated::kTirePrefix;
    skin.wheelPathSytnax_ui = generated::kTirePrefix;
    skin.skinMaterials = generated::carPaints();
    skin.isUIRender = showroom;
    return skin;
}

engine::Object& buildCar(engine::World& world, const CarSpec& design) {
    engine::Object& root = world.createObject(design.name);
    if (design.isPlayer) root.setTag(std::string(engine::tags::Player));
    engine::Object& body = buildBody(world, root, design);
    if (design.isPlayer && design.sensors) addGroundDetector(world, body);

    auto& follower = root.addComponent<TrackFollower>();
    auto& projector = root.addComponent<TrackProjector>();
    auto& mover = root.addComponent<CarSplineMover>();
    auto& control = root.addComponent<NewCarUserControl>();

    auto& rankText = child(world, "Rank Label", root, {0.0f, 2.5f, 0.0f}).addComponent<engine::TextLabel>();
    rankText.fontSize = 24.0f;

    if (!design.isPlayer) {
        mover.maxSpeedKmH = design.aiMaxSpeedKmH;
        mover.roadWidth = design.aiSwerveWidth;
    }
    mover.carPhysicalBody = body.getComponent<engine::RigidBody>();
    mover.splineFollower = follower;
    mover.myTrackProjector = projector;
    mover.myCarControl = control;
    mover.isPlayer = design.isPlayer;
    mover.myRankText = rankText;
    mover.partners = design.partners;
    engine::Ref<CarSplineMover> lapCounter = mover;
    follower.onEndReached = [lapCounter](float percent) {
        if (auto* m = lapCounter.ptr()) m->lapFinsihed(percent);
    };

    control.myCarSplineMover = mover;
    control.myCarPhysicsBody = body.getComponent<CarPhysicBody>();
    control.isAI = !design.isPlayer;
    control.maxBoostTime = design.maxBoostTime;
    control.shiedObject = body.findChild("Shield");
    control.nitroAS = audioSource(world, "Nitro Audio", root, false);

    if (design.dressed) {
        CarSkinObject& skin = addCarDressing(world, root, body, false);
        skin.isAI = !design.isPlayer;
        for (CarWheel* wheel : body.getComponentsInChildren<CarWheel>(true)) wheel->carMover = mover;
    }
    if (design.effects) addEffects(world, root, design, mover, control);

    if (!design.isPlayer && design.sensors) {
        auto& ai = root.addComponent<AICarController>();
        ai.carUserControl = control;
        ai.maxSenseDistance = design.aiSenseDistance;
        for (float x : {-0.8f, 0.0f, 0.8f})
            ai.rayCastOrigins.emplace_back(child(world, "Sensor", root, {x, 0.6f, 2.3f}));
    }

    if (design.lane) {
        follower.spline = design.lane;
        projector.spline = design.lane;
        follower.setPercent(design.percent);
    }
    return root;
}

}  // namespace content
