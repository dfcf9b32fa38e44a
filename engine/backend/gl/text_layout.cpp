#include "engine/backend/gl/text_layout.h"

namespace engine::opengl {

namespace {

struct Piece {
    char32_t code = 0;  // 0 for a sprite
    const std::string* sprite = nullptr;
    glm::vec4 color{1.0f};
    float advance = 0.0f;  // screen pixels
};

struct Line {
    std::size_t begin = 0, end = 0;  // pieces [begin, end)
    float width = 0.0f;
};

// A sprite is as wide as the text's pixel size. Its piece points at the string inside the run, and
// the finished quad gets the same pointer, so the runs must outlive both.
std::vector<Piece> piecesOf(const Font& font, const std::vector<TextRun>& runs, float scale, float pixelSize) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        if (run.kind == TextRun::Kind::Sprite) {
            pieces.push_back({0, &run.sprite, run.color, pixelSize});
            continue;
        }
        for (char32_t code : decodeUtf8(run.text))
            pieces.push_back({code, nullptr, run.color, code == U'\n' ? 0.0f : font.glyph(code).advance * scale});
    }
    return pieces;
}

// Breaks at newlines and at the last space before an overflow; a word with no space before it on
// its line runs over the width. A trailing newline yields a final empty line.
std::vector<Line> breakLines(const std::vector<Piece>& pieces, float maxWidth) {
    std::vector<Line> lines;
    Line line;
    std::size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.code == U'\n') {
            line.end = i;
            lines.push_back(line);
            line = {i + 1, i + 1, 0.0f};
            lastSpace = SIZE_MAX;
            continue;
        }
        if (p.code == U' ') {
            lastSpace = i;
            widthAtSpace = line.width;
        }
        line.width += p.advance;
        // For "abc def" at 10 per character and a limit of 50, the "e" brings the width to 60. The
        // line ends at the space with width 30, and 60 - 30 - 10 = 20 carries over for "de".
        if (line.width > maxWidth && lastSpace != SIZE_MAX && lastSpace > line.begin) {
            // Wrap at the last space: it is dropped, the word after it starts the next line.
            const float rest = line.width - widthAtSpace - pieces[lastSpace].advance;
            lines.push_back({line.begin, lastSpace, widthAtSpace});
            line = {lastSpace + 1, 0, rest};
            lastSpace = SIZE_MAX;
        }
    }
    line.end = pieces.size();
    lines.push_back(line);
    return lines;
}

}  // namespace

void layoutText(const Font& font, const std::vector<TextRun>& runs, const ScreenRect& rect, float pixelSize,
                TextAlign alignment, std::vector<TextQuad>& out) {
    if (pixelSize <= 0.0f) return;
    const float scale = pixelSize / font.bakedSize();
    const std::vector<Piece> pieces = piecesOf(font, runs, scale, pixelSize);
    if (pieces.empty()) return;
    const std::vector<Line> lines = breakLines(pieces, rect.size().x + 0.5f);

    const float lineHeight = font.lineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float baseline = rect.center().y + blockHeight * 0.5f - font.ascent() * scale;
    for (const Line& line : lines) {
        float pen = alignment == TextAlign::Left    ? rect.min.x
                    : alignment == TextAlign::Right ? rect.max.x - line.width
                                                    : rect.center().x - line.width * 0.5f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Piece& p = pieces[i];
            if (p.sprite) {
                const float bottom = baseline - font.descent() * scale;
                out.push_back(
                    {{pen, bottom}, {pen + pixelSize, bottom + pixelSize}, {0, 0}, {1, 1}, p.color, p.sprite});
            } else if (p.code != U' ') {
                const Font::Glyph& g = font.glyph(p.code);
                const glm::vec2 min(pen + g.offsetMin.x * scale, baseline - g.offsetMax.y * scale);
                const glm::vec2 max(pen + g.offsetMax.x * scale, baseline - g.offsetMin.y * scale);
                if (max.x > min.x && max.y > min.y) out.push_back({min, max, g.uvMin, g.uvMax, p.color, nullptr});
            }
            pen += p.advance;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine::opengl
