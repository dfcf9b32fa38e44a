#pragma once
// A page over the menu that shows the showroom car: its panels fill the
// screen above and below the showroom window, a title and a back button.
#include <functional>
#include <string>

#include "platform/engine/world.h"

namespace content {

struct ShowroomPage {
    engine::Object* page = nullptr;   // hidden until opened
    engine::Object* lower = nullptr;  // the panel under the showroom window
    engine::Object* upper = nullptr;  // the panel above it
};

ShowroomPage buildShowroomPage(engine::World& world, const std::string& name, engine::Object& parent,
                               const std::string& title, std::function<void()> onBack);

}  // namespace content
