#pragma once
// Reads the interface as laid out for the current screen and lists what a
// player would see wrong: widgets reaching off the screen, buttons on top of
// one another, too small for a finger, hidden under something else or
// hanging over their panel's edge, panels overlapping their neighbours,
// text that does not fit its box with the interface font's real advances,
// and characters the font has no glyph for.
#ifdef RACER_HAS_WINDOW
#include <string>
#include <vector>

#include "engine/backend/gl/font.h"
#include "platform/engine/world.h"

namespace layout_check {

struct Rules {
    // The smallest a button may be, in screen pixels (0: no minimum).
    float minimumButton = 0.0f;
};

// One line per fault, naming the widgets by their object paths.
std::vector<std::string> faults(engine::World& world, const engine::opengl::Font& font, const Rules& rules);

// The object's path from the root, "HUD/Menu Page/Shop".
std::string pathOf(const engine::Object& object);

}  // namespace layout_check
#endif
