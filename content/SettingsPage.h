#pragma once
// The settings: a page of switches, quality buttons and the steering
// slider, and the always-live object that applies them (the settings panel
// with the shared clips, the first-launch memory check and the level's light).
#include "platform/engine/world.h"

class SettingsPanel;

namespace content {

struct Settings {
    SettingsPanel* panel = nullptr;
    engine::Object* page = nullptr;  // hidden; show it with setActive(true), its BACK button hides it
};

// The page goes under `parent`; the panel's own object is a root object, live
// from scene start whether the page shows or not.
Settings buildSettings(engine::World& world, engine::Object& parent);

}  // namespace content
