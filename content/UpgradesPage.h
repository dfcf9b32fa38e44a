#pragma once
// The upgrade screen over the menu: handling, power and top speed with their
// levels, bars and prices, beside the showroom car.
#include <functional>

#include "platform/engine/world.h"

class UpgradeCarClass;

namespace content {

struct UpgradesPage {
    engine::Object* page = nullptr;  // hidden until opened
    UpgradeCarClass* screen = nullptr;
};

// `carRenderer` is shown while the page is open; `onBack` closes it.
UpgradesPage buildUpgradesPage(engine::World& world, engine::Object& parent, engine::Object& carRenderer,
                               std::function<void()> onBack);

}  // namespace content
