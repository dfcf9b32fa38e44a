#pragma once
// A camera that sits on a follow point and looks down the track. Kept for
// scenes that want it; the legacy race chases with the package camera.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/splines.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Object> cameraFollowPoint;
    engine::Ref<TrackProjector> projector;
    bool isFollowingCar = true;  // not consulted

    void onLateFrame() override;
};
