#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and the
// components attached to it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace engine {

class World;

class Object : public Tracked {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destruction was asked for; the object goes at the end of the frame.
    bool destroying() const { return destroying_; }
    // This object or one of its parents is going at the end of the frame.
    bool destroyingInHierarchy() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component));
        return result;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->dead_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (!c->dead_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // On this object or its nearest parent that has one.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* found = t->object().getComponent<T>()) return found;
        return nullptr;
    }
    // On this object or a descendant, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = getComponent<T>()) return found;
        for (const Transform* child : transform_.children())
            if (auto* found = child->object().getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }

    // A direct or deeper child by name, or nullptr.
    Object* findChild(std::string_view name) const;

private:
    friend class World;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) found.push_back(t);
        for (const Transform* child : transform_.children()) child->object().collectInChildren(found, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);
    void refreshActive();

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool torndown_ = false;  // hooks have run; freed at the end of the frame
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object().getComponent<T>();
}
template <class T>
T* Component::getComponentInParent() const {
    return object().getComponentInParent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object().getComponentInChildren<T>(includeInactive);
}

}  // namespace engine
