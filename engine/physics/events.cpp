// Contact and trigger events: after each step the touching collider pairs are
// read from Bullet's manifolds and compared with the previous step's.
#include <algorithm>

#include "engine/physics/simulation.h"

namespace engine::physics {
namespace {

// A collider without an owning body counts as standing still.
glm::vec3 velocityBeforeStep(const ColliderRecord& record) {
    return record.owner ? record.owner->velocityBeforeStep : glm::vec3(0.0f);
}

}  // namespace

// Gathers the touching pairs, sorts and merges them, compares them with touching_ from the
// previous call, then delivers the exits and after them the starts. A pair that goes on touching
// raises nothing.
void Simulation::raiseEvents() {
    touches_.clear();
    rawPoints_.clear();
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        // Bullet keeps manifolds for pairs that are merely near each other; without contact points
        // they don't touch.
        if (manifold->getNumContacts() == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        // The contact's child indexes let colliderAt() tell apart the colliders of a compound
        // body.
        ColliderRecord* a = colliderAt(manifold->getBody0(), first.m_index0);
        ColliderRecord* b = colliderAt(manifold->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        // A compound meets by the layers of all its children; each pair of colliders by its own.
        if (!matrix_.meet(a->collider->layer(), b->collider->layer())) continue;
        // Bullet may hand over the two bodies in either order. Putting the lower id first gives a
        // pair the same key in each step; otherwise a mere change of order would look like an exit
        // and a new start.
        const bool swapped = b->id < a->id;
        if (swapped) std::swap(a, b);
        Touch touch;
        touch.pair = {a->id, b->id, a->trigger || b->trigger, Ref<Collider>(a->collider), Ref<Collider>(b->collider)};
        // By now the solver has changed the velocities, so the impact is measured with those saved
        // before the step.
        touch.relativeVelocity = velocityBeforeStep(*a) - velocityBeforeStep(*b);
        touch.firstPoint = rawPoints_.size();
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            // The point on b's surface is taken in both cases, since after a swap b is Bullet's
            // body 0. The normal likewise points towards a either way.
            rawPoints_.push_back(
                {toGlm(swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB()), normal, p.getDistance()});
        }
        touch.pointCount = rawPoints_.size() - touch.firstPoint;
        touches_.push_back(std::move(touch));
    }
    // Sorting brings the manifolds of one pair together and gives the order that the comparison
    // with touching_ relies on.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& l, const Touch& r) { return l.pair < r.pair; });
    // Several manifolds can join the same two colliders; each pair's points end up side by side.
    merged_.clear();
    points_.clear();
    for (Touch& t : touches_) {
        const auto from = rawPoints_.begin() + static_cast<std::ptrdiff_t>(t.firstPoint);
        const auto to = from + static_cast<std::ptrdiff_t>(t.pointCount);
        if (!merged_.empty() && merged_.back().pair.samePair(t.pair)) {
            merged_.back().pointCount += t.pointCount;
        } else {
            merged_.push_back(std::move(t));
            // firstPoint counted in rawPoints_ until here and now counts in points_. Two manifolds
            // of one pair with 2 and 1 points become a single touch with pointCount 3.
            merged_.back().firstPoint = points_.size();
        }
        points_.insert(points_.end(), from, to);
    }

    exits_.clear();
    starts_.clear();
    {
        auto before = touching_.begin();
        std::size_t now = 0;
        // Walks two sorted lists side by side. If A and B touched before and B and C touch now, A
        // goes to exits_, C to starts_, and B moves both lists on.
        while (before != touching_.end() || now != merged_.size()) {
            if (now == merged_.size() || (before != touching_.end() && *before < merged_[now].pair)) {
                exits_.push_back(*before++);
            } else if (before == touching_.end() || merged_[now].pair < *before) {
                starts_.push_back(now++);
            } else {
                ++before;
                ++now;
            }
        }
    }
    // Stored before the hooks run, so what they do to colliders doesn't alter the record of this
    // step.
    touching_.clear();
    for (const Touch& t : merged_) touching_.push_back(t.pair);

    // Hooks may deactivate or destroy colliders: each event checks both sides are still here.
    auto present = [](const TouchingPair& p) { return p.a && p.b && p.a->simulation_ && p.b->simulation_; };
    for (const TouchingPair& p : exits_) {
        // Just triggers report an exit; the end of a solid contact passes silently.
        if (!p.trigger || !present(p)) continue;
        deliver(*p.a, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*p.b); });
        if (!present(p)) continue;
        deliver(*p.b, "onTriggerExit", [&](Component& c) { c.onTriggerExit(*p.a); });
    }
    for (const std::size_t index : starts_) {
        const Touch* t = &merged_[index];
        const auto firstPoint = points_.begin() + static_cast<std::ptrdiff_t>(t->firstPoint);
        const auto lastPoint = firstPoint + static_cast<std::ptrdiff_t>(t->pointCount);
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
        // The contact describes the other side: A is told B's collider and body, and B is told
        // A's.
        onA.rigidBody = p.b->attachedRigidBody();
        onA.points.assign(firstPoint, lastPoint);
        onA.relativeVelocity = t->relativeVelocity;
        deliver(*p.a, "onCollision", [&](Component& c) { c.onCollision(onA); });
        if (!present(p)) continue;
        Contact onB;
        onB.thisCollider = p.b.ptr();
        onB.collider = p.a.ptr();
        onB.rigidBody = p.a->attachedRigidBody();
        onB.points.assign(firstPoint, lastPoint);
        // The normal and the relative velocity are turned round for B, so both sides get a normal
        // that points towards themselves.
        for (ContactPoint& point : onB.points) point.normal = -point.normal;
        onB.relativeVelocity = -t->relativeVelocity;
        deliver(*p.b, "onCollision", [&](Component& c) { c.onCollision(onB); });
    }
}

// To the components of the collider's object and, when it differs, of its body's object.
void Simulation::deliver(Collider& collider, const char* hook, const std::function<void(Component&)>& call) {
    // The targets are collected first, as weak references, because a hook may add or destroy
    // components while the calls go out.
    std::vector<Ref<Component>> targets;
    for (const auto& c : collider.object().components()) targets.emplace_back(c.get());
    // When the body sits on the collider's own object, its components are already in the list and
    // must not be called twice.
    if (RigidBody* body = collider.attachedRigidBody(); body && &body->object() != &collider.object())
        for (const auto& c : body->object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        Component* c = target.ptr();
        if (!c || !c->isActiveAndEnabled()) continue;
        world_.guarded(*c, hook, [&] { call(*c); });
    }
}

}  // namespace engine::physics
