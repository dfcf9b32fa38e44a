/*
 * Owns a named object's components and works out whether it is active, which takes its own flag
 * and every ancestor's. A change made by setActive() or by a new parent runs down the tree through
 * refreshActive(), which wakes or disables the components on the way.
 */
#include "platform/engine/object.h"

#include "platform/engine/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

Object::~Object() = default;

void Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before registration, so the world can already reach the object through the
    // component.
    c.object_ = this;
    components_.push_back(std::move(component));
    world_.registerComponent(c);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.hierarchyChanged();
    refreshActive();
}

void Object::refreshActive() {
    const Transform* parent = transform_.parent();
    // Reads the parent's stored result, so a parent must be refreshed before its children. When
    // the result is unchanged, nothing below can change either and the walk stops.
    const bool nowActive = activeSelf_ && (!parent || parent->object().activeInHierarchy_);
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    // Index loops: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.dead_) continue;
        if (nowActive) {
            world_.awaken(c);
        } else {
            world_.disableComponent(c);
            world_.stopRoutinesOf(c);
        }
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i) transform_.children()[i]->object().refreshActive();
}

bool Object::destroyingInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->object().destroying_) return true;
    return false;
}

// Searches depth first: a match deep under the first child wins over a later direct child.
Object* Object::findChild(std::string_view wanted) const {
    for (const Transform* child : transform_.children()) {
        if (child->object().name() == wanted) return &child->object();
        if (Object* deeper = child->object().findChild(wanted)) return deeper;
    }
    return nullptr;
}

}  // namespace engine
