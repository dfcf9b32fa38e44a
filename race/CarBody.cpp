/*
 * Repaints by editing a copy of the material list and setting it back whole, so the other slots
 * keep theirs.
 */
#include "race/CarBody.h"

void CarBody::setMaterial(engine::MaterialPtr myMat) {
    std::vector<engine::MaterialPtr> materials = myMR->materials();
    engine::at(materials, 0) = std::move(myMat);
    myMR->setMaterials(std::move(materials));
}
