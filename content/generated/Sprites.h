#pragma once
// The interface pictures: icons, badges, buttons, bars and panels, painted by
// code so the game ships no images. Each is drawn at the proportions it is
// shown at, since the canvas stretches a picture over its whole rectangle.
#include <string>
#include <vector>

#include "platform/engine/render.h"

namespace content::generated {

class SpritePainter;

struct SpriteDesign {
    const char* name;
    int width;
    int height;
    void (*paint)(SpritePainter&);
};

// Every picture the game names, with its size in pixels.
const std::vector<SpriteDesign>& spriteDesigns();

// Paints one design afresh.
engine::TexturePtr paintSprite(const SpriteDesign& design);

// Registers every design under its name (platform/engine/sprites.h), each
// painted on its first lookup; once per process, later calls do nothing.
void registerSprites();

}  // namespace content::generated
