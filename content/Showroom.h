#pragma once
// The showroom of the menu: the player's car on a turntable, far from the
// track, seen by a camera of its own that draws into a window of the screen.
#include <glm/glm.hpp>

#include "platform/engine/world.h"

class CarSkinObject;
namespace engine {
class Camera;
}

namespace content {

// The window on the screen, in fractions of it: left, bottom, width, height.
// Pages over the menu leave it clear.
constexpr glm::vec4 kShowroomWindow{0.0f, 0.4f, 1.0f, 0.25f};

struct Showroom {
    engine::Object* root = nullptr;  // shown while a page that shows the car is open
    CarSkinObject* car = nullptr;
    engine::Camera* camera = nullptr;
};

Showroom buildShowroom(engine::World& world);

}  // namespace content
