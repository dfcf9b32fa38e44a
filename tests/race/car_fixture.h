#pragma once
// A small race scene built in code: a straight 200 m lane on a flat road, the
// scene partners the car talks to (race manager, HUD, the sound bank with its
// clips and one-shot source, chase camera, touch input), and cars, checkpoints and obstacles
// added by each test before the first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CarBuilder.h"
#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/UIManager.h"
#include "garage/GameData.h"
#include "garage/SoundBank.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/input.h"
#include "platform/engine/particles.h"
#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "platform/splines.h"
#include "presentation/CameraSplineMover.h"
#include "presentation/PlayerEngineSound.h"
#include "race/CarPhysicBody.h"
#include "race/CarSplineMover.h"
#include "race/CheckPoint.h"
#include "race/NewCarUserControl.h"
#include "race/ObstacleList.h"
#include "tests/support/temporary_store.h"
#include "tests/support/test_world.h"

namespace carfixture {

constexpr float kFrame = 1.0f / 60.0f;
// The lane runs from z = 0 along +z, so percents convert directly: 0.05 is z = 10 and 0.3 is z =
// 60.
constexpr float kTrackLength = 200.0f;

// The samples are all zero, so only the name tells clips apart. timesPlayed matches events by it,
// and two clips sharing a name would be counted together.
inline engine::AudioClipPtr silentClip(const char* name) {
    return engine::AudioClip::fromFloat(name, 1000, std::vector<float>(1000, 0.0f));
}

// Borrowed pointers into one built car; they must not be used after the scene is gone. The root
// carries follower, mover and control, while rigidBody and physic sit on the body.
struct Car {
    engine::Object* root = nullptr;
    engine::Object* body = nullptr;
    CarSplineMover* mover = nullptr;
    NewCarUserControl* control = nullptr;
    TrackFollower* follower = nullptr;
    engine::RigidBody* rigidBody = nullptr;
    CarPhysicBody* physic = nullptr;
    engine::TextLabel* rankLabel = nullptr;
};

class CarScene : public ::testing::Test {
protected:
    CarScene() {
        world.build([&] {
            auto& trackObject = world.createObject("Lane");
            track = &trackObject.addComponent<TrackSpline>();
            track->setPoints({{{0, 0, 0}}, {{0, 0, kTrackLength}}}, false);

            auto& road = world.createObject("Road");
            road.setLayer(engine::layers::Road);
            road.transform().setPosition({0, -0.5f, kTrackLength / 2});
            road.addComponent<engine::BoxCollider>().setSize({40, 1, kTrackLength + 40});

            auto& managers = world.createObject("Managers");
            gameManager = &managers.addComponent<NewCarController::GameManager>();
            inputManager = &managers.addComponent<NewCarController::InputManager>();

            auto& ui = world.createObject("HUD");
            hud = &ui.addComponent<NewCarController::UIManager>();
            hud->gameMenuPage = &world.createObject("MenuPage");
            hud->gamePlayPage = &world.createObject("PlayPage");
            hud->nitroTimerUI = &hiddenImage("NitroTimer");
            hud->shieldTimerUI = &hiddenImage("ShieldTimer");
            hud->currentLapsElapsed = &world.createObject("Laps").addComponent<engine::TextLabel>();
            hud->lapSideHeading = "Lap";

            // No settings panel: the race plays from the bank alone.
            SoundBank& bank = sounds();
            bank.oneShotSource = world.createObject("One Shots").addComponent<engine::AudioSource>();
            bank.boostStart = silentClip("boostStart");
            bank.boostLoop = silentClip("boostLoop");
            bank.boostEnd = silentClip("boostEnd");
            bank.winSFX = silentClip("winSFX");
            bank.looseSFX = silentClip("looseSFX");
            bank.carCrashSFX = silentClip("carCrashSFX");

            auto& rig = world.createObject("CameraRig");
            camera = &rig.addComponent<CameraSplineMover>();
            camera->particleCameraSpeed =
                &world.createObject("Streaks", &rig.transform()).addComponent<engine::ParticleSystem>();
            world.createObject("EngineSound").addComponent<PlayerEngineSound>();
        });
    }

    engine::Image& hiddenImage(const char* name) {
        auto& object = world.createObject(name);
        // Switched off before the image is added, so the timer starts out hidden.
        object.setActive(false);
        return object.addComponent<engine::Image>();
    }

    // A two-object car at a percent of the lane: the root rides the lane, the
    // body is its child with a rigid body, a box collider and CarPhysicBody.
    // Undressed and without effects or sensors: what the car does, not how it looks.
    Car addCar(bool isPlayer, double percent = 0.05) {
        content::CarSpec design = content::carDefaults();
        design.name = isPlayer ? "PlayerCar" : "AICar";
        design.isPlayer = isPlayer;
        design.bodyMass = 1200.0f;
        design.bodyDrag = 0.0f;
        design.bodyAngularDrag = 0.05f;
        design.bodySize = {1.8f, 1.0f, 4.0f};
        design.bodyCentre = {0, 0.4f, 0};  // origin 0.1 above the bottom: the ground ray starts clear of the road
        design.bodyPosition = {0, 0.05f, 0};
        design.bodyLayer = engine::layers::Car;
        design.bodyConstraints = engine::RigidBodyConstraints::FreezeRotation;
        design.maxBoostTime = 1.0f;
        design.dressed = false;
        design.effects = false;
        design.sensors = false;
        design.lane = track;
        design.percent = percent;
        design.partners = {gameManager, inputManager, hud};
        Car car;
        world.build([&] { car.root = &content::buildCar(world, design); });
        car.body = &car.root->transform().child(0).object();
        car.follower = car.root->getComponent<TrackFollower>();
        car.mover = car.root->getComponent<CarSplineMover>();
        car.control = car.root->getComponent<NewCarUserControl>();
        car.rigidBody = car.body->getComponent<engine::RigidBody>();
        car.physic = car.body->getComponent<CarPhysicBody>();
        car.rankLabel = car.root->findChild("Rank Label")->getComponent<engine::TextLabel>();
        return car;
    }

    // A checkpoint on the lane's centre line; z = 20 becomes percent 0.1. The percent is taken
    // once, when the checkpoint starts, so the spline and projector are wired in the same build
    // call and the checkpoint should be added before the first frame.
    CheckPoint& addCheckPoint(float z) {
        CheckPoint* checkPoint = nullptr;
        world.build([&] {
            auto& object = world.createObject("CheckPoint");
            object.transform().setPosition({0, 0, z});
            auto& projector = object.addComponent<TrackProjector>();
            projector.spline = track;
            checkPoint = &object.addComponent<CheckPoint>();
            checkPoint->splineProjector = &projector;
        });
        return *checkPoint;
    }

    // A box 8 wide, 2 high and 1 deep. With its centre at y = 1 it stands on the road, and it
    // reaches 4 to each side, as far as the steering limit.
    engine::Object& addObstacle(float z) {
        engine::Object* obstacle = nullptr;
        world.build([&] {
            obstacle = &world.createObject("Obstacle");
            obstacle->setTag("Obstacle");
            obstacle->setLayer(engine::layers::Obstacle);
            obstacle->transform().setPosition({0, 1, z});
            obstacle->addComponent<engine::BoxCollider>().setSize({8, 2, 1});
        });
        return *obstacle;
    }

    testing_store::TemporaryStore store;
    testsupport::TestWorld world;
    TrackSpline* track = nullptr;
    NewCarController::GameManager* gameManager = nullptr;
    NewCarController::InputManager* inputManager = nullptr;
    NewCarController::UIManager* hud = nullptr;
    CameraSplineMover* camera = nullptr;
};

// How many times a clip was started on any source (one-shots and plays).
inline int timesPlayed(std::string_view clip) {
    int count = 0;
    for (const auto& event : engine::audio().events())
        if ((event.kind == engine::AudioEventKind::PlayOneShot || event.kind == engine::AudioEventKind::Play) &&
            event.clip == clip)
            ++count;
    return count;
}

}  // namespace carfixture
