#pragma once
// A respawn point along the track. Its percent is taken once when the level
// starts, from a projector on the spline the cars' progress is measured on.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/splines.h"

class CheckPoint : public engine::Component {
public:
    engine::Ref<TrackProjector> splineProjector;
    float percentage = 0.0f;
    // Editing marker; hidden while the game runs.
    engine::Ref<engine::Object> sphearRef;

    void onStart() override;

    glm::vec3 getPosition();
    glm::vec3 getDirection();
    double getPercentage();
};
