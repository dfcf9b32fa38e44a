#include "garage/CarSkinObject.h"

#include <cstdint>

#include "garage/GameData.h"
#include "platform/engine/input.h"

namespace {

constexpr int kAIPartChoices = 10;  // AI cars wear any of the first ten bodies, paints and wheels

// Turns a missing resource into a ContentError naming the path, so callers can use the returned
// reference without a null check.
const engine::Template& loadable(const std::string& path) {
    const engine::Template* found = engine::resource(path);
    if (!found) throw engine::ContentError("no car part at \"" + path + "\"");
    return *found;
}

// A part at its mount's origin, turned as the mount is; its scale stays the
// template's.
engine::Object& mountPart(const engine::Template& part, engine::Object& mount) {
    engine::Object& object = engine::world().spawn(part, &mount.transform());
    object.transform().setLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation: the part adds no turn of its own to the
    // mount's.
    object.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return object;
}

// Recurses through the whole subtree, since a part may carry children of its own that also need
// the layer.
void setLayerBelow(engine::Object& object, int layer) {
    object.setLayer(layer);
    for (engine::Transform* child : object.transform().children()) setLayerBelow(child->object(), layer);
}

}  // namespace

std::string CarSkinObject::bodyPath(int carID) const {
    return carBodyPathSyntax + "Car_" + std::to_string(std::int64_t{carID} + 1);
}
std::string CarSkinObject::tirePath(int wheelID) const {
    return currentWheelPath + "Tire_" + std::to_string(std::int64_t{wheelID} + 1);
}

// A saved id the content cannot dress (a damaged store, content that changed)
// would strip the car at every launch: build the first part instead and leave
// the save alone.
int CarSkinObject::savedOrDefault(int id, bool valid, const char* part) const {
    if (valid) return id;
    engine::log::warning(std::string("saved ") + part + " id " + std::to_string(id) + " has no content on '" +
                         object().name() + "': wearing " + part + " 0");
    return 0;
}

void CarSkinObject::onStart() {
    currentWheelPath = isUIRender ? wheelPathSytnax_ui : wheelPathSytnax;
    int body = GameData::GetCurrentCarIndex();
    int paint = GameData::GetCurrentMaterialIndex();
    int wheel = GameData::GetCurrentWheelIndex();
    if (isAI) {
        // From the game's seeded generator, so a replay dresses the same cars.
        body = engine::random().range(0, kAIPartChoices);
        paint = engine::random().range(0, kAIPartChoices);
        wheel = engine::random().range(0, kAIPartChoices);
    } else {
        body = savedOrDefault(body, engine::resource(bodyPath(body)) != nullptr, "body");
        paint = savedOrDefault(paint, paint >= 0 && paint < static_cast<int>(skinMaterials.size()), "paint");
        wheel = savedOrDefault(wheel, engine::resource(tirePath(wheel)) != nullptr, "wheel");
    }
    loadCar(body, paint, wheel);
    if (isUIRender) return;
    for (const auto& mount : wheelParents) carWheels.emplace_back(mount->getComponent<WheelMount>());
    // The wheels may have started already: hand each its tire rather than leave
    // them the empty mount.
    for (std::size_t i = 0; i < carWheels.size() && i < tires_.size(); ++i)
        if (WheelMount* wheelComponent = carWheels[i].ptr())
            wheelComponent->updateChangedWheel(&tires_[i]->transform());
}

// The body has to exist before paintBody can find its CarBody.
void CarSkinObject::loadCar(int carID, int materialID, int wheelID) {
    loadBody(carID);
    currentSkinID = materialID;
    paintBody();
    if (isUIRender) putOnShowroomLayer();
    loadTires(wheelID);
    // Repeated because the tires were spawned after the first pass and still have their template's
    // layer.
    if (isUIRender) putOnShowroomLayer();
}

// Only builds. It does not remove an earlier body, so a swap belongs in updateCar.
void CarSkinObject::loadBody(int carID) {
    currentCarBodyID = carID;
    body_ = mountPart(loadable(bodyPath(carID)), carBodyParent.get());
}

void CarSkinObject::loadTires(int wheelID) {
    currentWheelBodyID = wheelID;
    const engine::Template& tire = loadable(tirePath(wheelID));
    // Needs a mount in wheelParents for each entry of tires_.
    for (std::size_t i = 0; i < tires_.size(); ++i) tires_[i] = mountPart(tire, engine::at(wheelParents, i).get());
}

void CarSkinObject::paintBody() {
    auto& carBody = engine::require(body_.get().getComponent<PaintedBody>(), "CarBody on a car body");
    carBody.setMaterial(engine::at(skinMaterials, static_cast<std::size_t>(currentSkinID)));
}

void CarSkinObject::putOnShowroomLayer() { setLayerBelow(object(), engine::layers::Car); }

void CarSkinObject::updateCar(int carID, int materialID, int wheelID) {
    // With body 4 worn, 4 skips this block, 6 swaps to body 6, and -1 differs from 4 and so
    // rebuilds body 4.
    if (carID != currentCarBodyID) {
        const int id = carID == -1 ? currentCarBodyID : carID;
        // Looked up before anything is destroyed: if the content is missing, the exception leaves
        // the old body and its id in place.
        const engine::Template& next = loadable(bodyPath(id));
        if (engine::Object* old = body_.ptr()) engine::destroy(*old);
        currentCarBodyID = id;
        body_ = mountPart(next, carBodyParent.get());
    }
    if (wheelID != currentWheelBodyID) {
        if (wheelID != -1) currentWheelBodyID = wheelID;
        const engine::Template& tire = loadable(tirePath(currentWheelBodyID));
        for (std::size_t i = 0; i < tires_.size(); ++i) {
            if (engine::Object* old = tires_[i].ptr()) engine::destroy(*old);
            tires_[i] = mountPart(tire, engine::at(wheelParents, i).get());
            // A race wheel works with the tire's transform, so it must be given the new one.
            // Showroom cars skip this because onStart never gathers their wheels.
            if (!isUIRender) engine::at(carWheels, i)->updateChangedWheel(&tires_[i]->transform());
        }
    }
    if (materialID != -1) currentSkinID = materialID;
    // Runs even when the paint is unchanged, because a rebuilt body comes with its template's
    // material.
    paintBody();
    if (isUIRender) putOnShowroomLayer();
}

// testSkin holds body, paint and wheel in x, y and z. The casts drop any fraction, and -1 keeps
// its meaning for updateCar.
void CarSkinObject::onFrame(float) {
    if (!developerKeys || !engine::input().keyWentDown(engine::Key::U)) return;
    updateCar(static_cast<int>(testSkin.x), static_cast<int>(testSkin.y), static_cast<int>(testSkin.z));
}
