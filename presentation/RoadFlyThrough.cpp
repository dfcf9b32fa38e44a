/*
 * Advances a distance along the road each frame and places the object from the spline sample
 * there.
 */
#include "presentation/RoadFlyThrough.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

void RoadFlyThrough::onFrame(float dt) {
    const TrackSpline* centre = road.ptr();
    const double length = centre ? centre->length() : 0.0;
    if (length <= 0.0) return;
    // The remainder wraps the distance: on a 1000 m road, 990 m plus 20 m gives 10 m.
    travelled = static_cast<float>(std::fmod(static_cast<double>(travelled) + speed * dt, length));
    const TrackSample here = centre->evaluate(travelled / length);
    const glm::quat pitch = glm::angleAxis(glm::radians(lookDown), glm::vec3(1.0f, 0.0f, 0.0f));
    // Multiplying the pitch on the right tilts about the road's local sideways axis.
    transform().setPositionAndRotation(here.position + here.up * height, here.rotation() * pitch);
}
