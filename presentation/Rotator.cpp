/*
 * Turns its object by an angle scaled with frame time; a rotationSpeed of 90 makes a quarter turn
 * a second.
 */
#include "presentation/Rotator.h"

void Rotator::onFrame(float dt) { transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f), rotationSpeed * dt); }
