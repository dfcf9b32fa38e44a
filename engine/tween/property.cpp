#include "platform/tween.h"

namespace tween {

glm::vec3 read(const engine::Object& object, Property property) {
    const engine::Transform& t = object.transform();
    switch (property) {
        case Property::Position:
            return t.position();
        case Property::LocalPosition:
            return t.localPosition();
        case Property::Scale:
            return t.localScale();
        case Property::EulerAngles:
            return t.localEulerAngles();
    }
    return glm::vec3(0.0f);
}

void write(engine::Object& object, Property property, glm::vec3 value) {
    engine::Transform& t = object.transform();
    switch (property) {
        case Property::Position:
            t.setPosition(value);
            return;
        case Property::LocalPosition:
            t.setLocalPosition(value);
            return;
        case Property::Scale:
            t.setLocalScale(value);
            return;
        case Property::EulerAngles:
            t.setLocalEulerAngles(value);
            return;
    }
}

}  // namespace tween
