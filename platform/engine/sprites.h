#pragma once
// The pictures that images and inline text sprites name. The game registers
// them once per process (it makes them at start); the window backend looks
// them up by name when it draws. Headless, nothing reads them but tests.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render.h"

namespace engine {

// Names a picture (RGBA8, rows from the top); registering a name again replaces its picture.
void registerSprite(std::string name, TexturePtr picture);
// The picture registered under the name, or none.
TexturePtr findSprite(std::string_view name);
// Every registered name, in name order.
std::vector<std::string> spriteNames();

}  // namespace engine
