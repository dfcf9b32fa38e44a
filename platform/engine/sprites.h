#pragma once
// The pictures that images and inline text sprites name. The game registers
// them by name, most as a painter run the first time the name is looked up;
// the window backend looks them up when it draws (and paints the rest ahead
// of their use while the title card is up). Headless, nothing reads them but
// tests, so nothing is painted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render.h"

namespace engine {

// Names a picture (RGBA8, rows from the top); registering a name again replaces its picture.
void registerSprite(std::string name, TexturePtr picture);
// Names a picture that `paint` makes on the name's first lookup, once.
void registerSprite(std::string name, std::function<TexturePtr()> paint);
// The picture registered under the name (painted now if it was not yet), or none.
TexturePtr findSprite(std::string_view name);
// Every registered name, in name order, painted or not.
std::vector<std::string> spriteNames();

}  // namespace engine
