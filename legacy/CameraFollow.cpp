#include "legacy/CameraFollow.h"

// A smoothing time of 0 reaches the target within the frame: the camera simply takes it.
void CameraFollow::onLateFrame() {
    transform().setPosition(cameraFollowPoint->transform().position());
    transform().setRotation(projector->result().rotation());
}
