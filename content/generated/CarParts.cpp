/*
 * Turns the generated car meshes into templates that a world can instantiate by resource path.
 * registerCarParts names each body and tire and adds its template; when a template runs, it
 * fetches its mesh from a cache that is filled on first use, then creates the objects and
 * renderers around it. Instances of one id therefore share meshes, and details and tires also
 * share one material, so a change to either shows on all of them.
 */
#include "content/generated/CarParts.h"

#include <array>

#include "content/generated/CarModels.h"
#include "content/generated/Paints.h"
#include "platform/engine/render.h"
#include "race/CarBody.h"

namespace content::generated {

namespace {

// Models are made once and shared by every car that wears them.
const CarBodyModel& bodyModel(int id) {
    // The id indexes the array unchecked, so callers fold it first. The array is static and never
    // resized, which keeps the returned reference valid.
    static std::array<CarBodyModel, kCarModelCount> models;
    CarBodyModel& m = models[static_cast<std::size_t>(id)];
    // Both meshes are stored together, so a shell that is set means the pair is ready.
    if (!m.shell) m = carBodyModel(id);
    return m;
}

const engine::MeshPtr& wheel(int id) {
    static std::array<engine::MeshPtr, kWheelModelCount> wheels;
    engine::MeshPtr& w = wheels[static_cast<std::size_t>(id)];
    if (!w) w = wheelModel(id);
    return w;
}

const engine::MaterialPtr& partsMaterial() {
    static const engine::MaterialPtr material = vertexColourMaterial("car parts");
    return material;
}

int folded(int id, int count) { return ((id % count) + count) % count; }

}  // namespace

std::string carBodyResource(const std::string& prefix, int bodyId) {
    return prefix + "Car_" + std::to_string(bodyId + 1);
}
std::string tireResource(const std::string& prefix, int wheelId) {
    return prefix + "Tire_" + std::to_string(wheelId + 1);
}

engine::Template carBodyTemplate(int bodyId) {
    const int id = folded(bodyId, kCarModelCount);
    // The function keeps only the folded id, so path, object name and mesh agree even for an id
    // such as -1, which becomes 9 and "Cars/Car_10".
    return {carBodyResource(kCarBodyPrefix, id), [id](engine::World& world) -> engine::Object& {
                const CarBodyModel& model = bodyModel(id);
                engine::Object& body = world.createObject("Car_" + std::to_string(id + 1));
                auto& shell = body.addComponent<engine::MeshRenderer>();
                shell.mesh = model.shell;
                // Until the assembly paints it, a body wears the first paint.
                shell.setMaterials({carPaints().front()});
                // Gives CarBody the shell's renderer and not the one for the details, so work done
                // through myMR reaches the painted part.
                body.addComponent<CarBody>().myMR = shell;
                // A child of the body, so it moves with it while keeping its own material.
                engine::Object& details = world.createObject("Details", &body.transform());
                auto& trim = details.addComponent<engine::MeshRenderer>();
                trim.mesh = model.details;
                trim.setMaterials({partsMaterial()});
                return body;
            }};
}

engine::Template tireTemplate(int wheelId) {
    const int id = folded(wheelId, kWheelModelCount);
    return {tireResource(kTirePrefix, id), [id](engine::World& world) -> engine::Object& {
                engine::Object& tire = world.createObject("Tire_" + std::to_string(id + 1));
                auto& renderer = tire.addComponent<engine::MeshRenderer>();
                renderer.mesh = wheel(id);
                renderer.setMaterials({partsMaterial()});
                return tire;
            }};
}

void registerCarParts(engine::World& world) {
    for (int id = 0; id < kCarModelCount; ++id)
        world.addResource(carBodyResource(kCarBodyPrefix, id), carBodyTemplate(id));
    for (int id = 0; id < kWheelModelCount; ++id) world.addResource(tireResource(kTirePrefix, id), tireTemplate(id));
}

}  // namespace content::generated
