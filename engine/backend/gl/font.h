#pragma once
// A TrueType font baked once into an atlas (white glyphs with coverage in
// alpha, plus a white corner for plain rectangles, so text and rectangles
// share one texture and one draw), and the line layout of labels.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine::opengl {

class Font {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // baked pixels from the pen, y down
        float advance = 0.0f;                        // baked pixels
    };

    // Throws std::runtime_error when the file cannot be read or is no font.
    explicit Font(const std::filesystem::path& file, float bakedPixelHeight = 48.0f);

    // The glyph of a code point; '?' for those the atlas lacks.
    const Glyph& glyph(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const { return glyphs_.count(codePoint) != 0; }
    float bakedSize() const { return bakedSize_; }
    float ascent() const { return ascent_; }    // baked pixels above the baseline
    float descent() const { return descent_; }  // baked pixels below it (positive)
    float lineHeight() const { return ascent_ + descent_ + lineGap_; }

    int atlasWidth() const { return width_; }
    int atlasHeight() const { return height_; }
    const std::vector<std::uint8_t>& atlasPixels() const { return pixels_; }  // RGBA
    glm::vec2 whiteUv() const { return whiteUv_; }

private:
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph fallback_;
    float bakedSize_ = 0.0f, ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    glm::vec2 whiteUv_{0.0f};
};

// Decodes UTF-8, with U+FFFD for malformed bytes.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace engine::opengl
