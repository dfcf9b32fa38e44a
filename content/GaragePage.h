#pragma once
// The garage over the menu: tabs of the unlocked bodies, wheels and paints
// with the worn one marked, and the three upgrade bars, beside the showroom car.
#include <functional>

#include "platform/engine/ui.h"
#include "platform/engine/world.h"

class GaragePanel;

namespace content {

struct GaragePage {
    engine::Object* page = nullptr;  // hidden until opened
    GaragePanel* panel = nullptr;
    engine::TextLabel* carName = nullptr;  // the worn body's name and a line about it
};

// `carRenderer` is shown while the page is open; `onBack` closes it.
GaragePage buildGaragePage(engine::World& world, engine::Object& parent, engine::Object& carRenderer,
                           std::function<void()> onBack);

}  // namespace content
