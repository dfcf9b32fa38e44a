#pragma once
// Dresses a car model with a body, a paint and four tires, loaded by resource
// path from their ids, and swaps parts when the garage changes one.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "garage/DressedParts.h"
#include "platform/engine.h"
#include "platform/engine/render.h"

class CarSkinObject : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> wheelParents;  // the four wheel mounts
    std::vector<engine::Ref<WheelMount>> carWheels;         // gathered at start on race cars
    engine::Ref<engine::Object> carBodyParent;
    std::string carBodyPathSyntax;
    std::string wheelPathSytnax;
    std::string carBodyPathSyntax_ui;  // kept for the showroom; the body path is shared
    std::string wheelPathSytnax_ui;
    std::vector<engine::MaterialPtr> skinMaterials;
    bool isUIRender = false;
    int currentCarBodyID = 0;
    int currentWheelBodyID = 0;
    int currentSkinID = 0;
    std::string currentWheelPath;
    glm::vec3 testSkin{0.0f};
    bool isAI = false;
    // The developer key U re-dresses the car with testSkin; off in the shipped
    // game.
    bool developerKeys = false;

    // The parts as built: destruction is deferred, so "first child" may still be
    // the old one.
    engine::Object* body() const { return body_.ptr(); }
    engine::Object* tire(int mount) const { return tires_[static_cast<std::size_t>(mount)].ptr(); }

    void loadCar(int carID, int materialID, int wheelID);
    // -1 in an argument keeps that part's id (and rebuilds the part).
    void updateCar(int carID, int materialID, int wheelID);

    // Before the wheels start, so they find their tires.
    int order() const override { return -50; }
    void onStart() override;
    void onFrame(float dt) override;

private:
    std::string bodyPath(int carID) const;
    std::string tirePath(int wheelID) const;
    void loadBody(int carID);
    void loadTires(int wheelID);
    void paintBody();
    void putOnShowroomLayer();
    int savedOrDefault(int id, bool valid, const char* part) const;

    engine::Ref<engine::Object> body_;
    std::array<engine::Ref<engine::Object>, 4> tires_;
};
