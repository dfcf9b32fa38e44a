#pragma once
// The chase camera rig: pulls itself towards the player's car every frame,
// drives the speed streaks, and after the finish glides to a resting point
// above the finish line. The rig itself has no offset from the car: the
// scene places the actual camera under it, behind and above.
#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/engine/particles.h"
#include "race/CarEffects.h"

class CarSplineMover;

class CameraSplineMover : public CrashCamera {
public:
    engine::Ref<CarSplineMover> carMover;
    float smoothFollowHardness = 14.0f;
    float smoothRotationHardness = 8.0f;
    engine::Ref<engine::ParticleSystem> particleCameraSpeed;
    bool isFollowing = true;
    engine::Ref<engine::Object> FinishPos;
    glm::vec3 finalPos{0.0f};
    float finalHeight = 10.0f;
    float finalCamSpeed = 1.0f;

    // Binds the camera to the car tagged "Player" and fixes the resting point
    // above the object tagged "Finish". Without a finish the rig comes to
    // rest above wherever its chase ends.
    void loadPlayerInCamera();
    void EmitCameraSpeedParticles(float speed);
    void stopSpeedParticles();
    // The camera keeps chasing the car's track object, which stands still while crashed.
    void Crush() override;

    void onFrame(float dt) override;

private:
    bool restAboveChaseEnd_ = false;  // bound without a finish: the resting point comes when the chase ends
};
