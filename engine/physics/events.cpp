// Contact and trigger events: after each step the touching collider pairs are
// read from Bullet's manifolds and compared with the previous step's.
#include <algorithm>

#include "engine/physics/simulation.h"

namespace engine::physics {
namespace {

struct Touch {
    TouchingPair pair;
    std::vector<ContactPoint> points;  // normals from b towards a
    glm::vec3 relativeVelocity{0.0f};  // a's minus b's, before the step
};

glm::vec3 velocityBeforeStep(const ColliderRecord& record) {
    return record.owner ? record.owner->velocityBeforeStep : glm::vec3(0.0f);
}

}  // namespace

void Simulation::raiseEvents() {
    std::vector<Touch> touches;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        ColliderRecord* a = colliderAt(manifold->getBody0(), first.m_index0);
        ColliderRecord* b = colliderAt(manifold->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        const bool swapped = b->id < a->id;
        if (swapped) std::swap(a, b);
        Touch touch;
        touch.pair = {a->id, b->id, a->trigger || b->trigger, Ref<Collider>(a->collider), Ref<Collider>(b->collider)};
        touch.relativeVelocity = velocityBeforeStep(*a) - velocityBeforeStep(*b);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            touch.points.push_back({toGlm(swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB()), normal,
                                    p.getDistance()});
        }
        touches.push_back(std::move(touch));
    }
    std::sort(touches.begin(), touches.end(), [](const Touch& l, const Touch& r) { return l.pair < r.pair; });
    // Several manifolds can join the same two colliders.
    std::vector<Touch> merged;
    for (Touch& t : touches) {
        if (!merged.empty() && merged.back().pair.samePair(t.pair))
            merged.back().points.insert(merged.back().points.end(), t.points.begin(), t.points.end());
        else
            merged.push_back(std::move(t));
    }

    std::vector<TouchingPair> exits;
    std::vector<const Touch*> starts;
    {
        auto before = touching_.begin();
        auto now = merged.begin();
        while (before != touching_.end() || now != merged.end()) {
            if (now == merged.end() || (before != touching_.end() && *before < now->pair)) {
                exits.push_back(*before++);
            } else if (before == touching_.end() || now->pair < *before) {
                starts.push_back(&*now++);
            } else {
                ++before;
                ++now;
            }
        }
    }
    touching_.clear();
    for (const Touch& t : merged) touching_.push_back(t.pair);

    // Hooks may deactivate or destroy colliders: each event checks both sides are still here.
    auto present = [](const TouchingPair& p) {
        return p.a && p.b && p.a->simulation_ && p.b->simulation_;
    };
    for (const TouchingPair& p : exits) {
        if (!p.trigger || !present(p)) continue;
        deliver(*p.a, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*p.b); });
        if (!present(p)) continue;
        deliver(*p.b, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*p.a); });
    }
    for (const Touch* t : starts) {
        const TouchingPair& p = t->pair;
        if (!present(p)) continue;
        if (p.trigger) {
            deliver(*p.a, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*p.b); });
            if (!present(p)) continue;
            deliver(*p.b, "onTriggerEnter", [&](Component& c) { c.onTriggerEnter(*p.a); });
            continue;
        }
        Contact onA;
        onA.thisCollider = p.a.ptr();
        onA.collider = p.b.ptr();
        onA.rigidBody = p.b->attachedRigidBody();
        onA.points = t->points;
        onA.relativeVelocity = t->relativeVelocity;
        deliver(*p.a, "onCollision", [&](Component& c) { c.onCollision(onA); });
        if (!present(p)) continue;
        Contact onB;
        onB.thisCollider = p.b.ptr();
        onB.collider = p.a.ptr();
        onB.rigidBody = p.a->attachedRigidBody();
        onB.points = t->points;
        for (ContactPoint& point : onB.points) point.normal = -point.normal;
        onB.relativeVelocity = -t->relativeVelocity;
        deliver(*p.b, "onCollision", [&](Component& c) { c.onCollision(onB); });
    }
}

// To the components of the collider's object and, when it differs, of its body's object.
void Simulation::deliver(Collider& collider, const char* hook, const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : collider.object().components()) targets.emplace_back(c.get());
    if (RigidBody* body = collider.attachedRigidBody(); body && &body->object() != &collider.object())
        for (const auto& c : body->object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.ptr();
        if (!c || !c->isActiveAndEnabled()) continue;
        world_.guarded(*c, hook, [&] { call(*c); });
    }
}

}  // namespace engine::physics
