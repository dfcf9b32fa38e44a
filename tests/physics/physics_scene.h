#pragma once
// A small physics scene for tests: a world stepped one physics step per frame,
// road strips, boxes, and a component that records what it is told.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "tests/support/test_world.h"

namespace physics_test {

// Writes down every contact and trigger call it receives, by the other object's name.
struct EventLog : engine::Component {
    std::vector<std::string> calls;
    std::function<void(engine::Collider&)> onEnter;

    void onCollision(const engine::Contact& contact) override {
        calls.push_back("hit " + contact.otherObject().name());
    }
    void onTriggerEnter(engine::Collider& other) override {
        calls.push_back("enter " + other.object().name());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(engine::Collider& other) override { calls.push_back("exit " + other.object().name()); }
};

// A road strip along a centre line, several quads across, wound so normals point up.
inline std::shared_ptr<engine::TriangleMesh> roadStrip(const std::function<glm::vec3(float)>& centre, float length,
                                                       float width, int segments, int across = 4) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    for (int i = 0; i <= segments; ++i) {
        const float s = length * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 c = centre(s);
        const glm::vec3 ahead = centre(s + 0.01f) - c;
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), ahead));
        for (int k = 0; k <= across; ++k)
            mesh->vertices.push_back(c + right * width * (static_cast<float>(k) / static_cast<float>(across) - 0.5f));
    }
    const auto at = [&](int i, int k) { return static_cast<std::uint32_t>(i * (across + 1) + k); };
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k < across; ++k) {
            // k runs left to right: (left, ahead-left, right) faces up.
            mesh->indices.insert(mesh->indices.end(), {at(i, k), at(i + 1, k), at(i, k + 1)});
            mesh->indices.insert(mesh->indices.end(), {at(i, k + 1), at(i + 1, k), at(i + 1, k + 1)});
        }
    return mesh;
}

inline std::shared_ptr<engine::TriangleMesh> flatRoad(float length = 100.0f, float width = 20.0f) {
    return roadStrip([](float s) { return glm::vec3(0, 0, s - 10.0f); }, length, width, 40);
}

class PhysicsScene : public ::testing::Test {
protected:
    testsupport::TestWorld world{engine::Time::fixedDeltaTime};  // one physics step a frame

    engine::Object& road(std::shared_ptr<engine::TriangleMesh> mesh) {
        engine::Object& o = world.createObject("Road");
        o.setLayer(engine::layers::Road);
        o.addComponent<engine::MeshCollider>().setMesh(std::move(mesh));
        return o;
    }

    engine::Object& box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
        engine::Object& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }

    engine::RigidBody& body(engine::Object& o, float mass = 1.0f) {
        auto& rb = o.addComponent<engine::RigidBody>();
        rb.setMass(mass);
        return rb;
    }
};

}  // namespace physics_test
