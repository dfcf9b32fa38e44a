/*
 * Makes the listed bodies dynamic, so forces and collisions move them.
 */
#include "race/RigidbodyActivation.h"

void RigidbodyActivation::activateRigidbodies() {
    for (auto& body : toActivateRigidbodies) body->setKinematic(false);
}
