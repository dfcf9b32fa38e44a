/*
 * Takes the projector's percent once for the nearest-checkpoint search to compare, while the
 * getters ask the projector again on each call.
 */
#include "race/CheckPoint.h"

void CheckPoint::onStart() {
    percentage = static_cast<float>(splineProjector->percent());
    if (auto* marker = sphearRef.ptr()) marker->setActive(false);
}

glm::vec3 CheckPoint::getPosition() { return splineProjector->result().position; }

glm::vec3 CheckPoint::getDirection() { return splineProjector->result().forward; }

double CheckPoint::getPercentage() { return splineProjector->percent(); }
