#pragma once
// Places a label's runs in its rectangle: lines broken at newlines and, when
// too wide, between words; each line aligned left, centred or right; the
// block of lines centred vertically. Inline sprites take a square the size
// of the font.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/gl/font.h"
#include "platform/engine/ui.h"

namespace engine::opengl {

struct TextQuad {
    glm::vec2 min{0.0f}, max{0.0f};  // screen pixels, y up
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::vec4 color{1.0f};
    const std::string* sprite = nullptr;  // an inline sprite instead of a glyph
};

// Appends the quads of the text; pixelSize is the font size in screen pixels.
void layoutText(const Font& font, const std::vector<TextRun>& runs, const ScreenRect& rect, float pixelSize,
                TextAlign alignment, std::vector<TextQuad>& out);

}  // namespace engine::opengl
