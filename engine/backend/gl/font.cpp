#include "engine/backend/gl/font.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_rect_pack.h>
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::opengl {

namespace {
// Latin text, the common typographic signs and the currency and arrow signs a game shows.
constexpr std::pair<char32_t, char32_t> kRanges[] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2026},
                                                     {0x20AC, 0x20AC}, {0x2190, 0x2193}, {0x2605, 0x2606},
                                                     {0xFFFD, 0xFFFD}};
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 3;  // keeps neighbours apart in the smaller mipmap levels
}  // namespace

Font::Font(const std::filesystem::path& file, float bakedPixelHeight) : bakedSize_(bakedPixelHeight) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the font " + file.string());
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error(file.string() + " is not a TrueType font");

    const float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale;
    descent_ = -descent * scale;
    lineGap_ = gap * scale;

    width_ = height_ = kAtlasSize;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width_) * height_, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), width_, height_, 0, kPadding, nullptr))
        throw std::runtime_error("cannot pack the font atlas");
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const auto& [first, last] : kRanges) {
        packed.emplace_back(static_cast<std::size_t>(last - first + 1));
        stbtt_pack_range range{};
        range.font_size = bakedPixelHeight;
        range.first_unicode_codepoint_in_range = static_cast<int>(first);
        range.num_chars = static_cast<int>(last - first + 1);
        range.chardata_for_range = packed.back().data();
        ranges.push_back(range);
    }
    // A solid block for rectangles, packed with the glyphs.
    stbrp_rect block{};
    block.w = block.h = 8;
    stbtt_PackFontRangesPackRects(&pack, &block, 1);
    stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);

    if (block.was_packed) {
        for (int y = 0; y < block.h; ++y)
            for (int x = 0; x < block.w; ++x)
                coverage[static_cast<std::size_t>(block.y + y) * width_ + block.x + x] = 255;
        whiteUv_ = glm::vec2((block.x + 4.0f) / width_, (block.y + 4.0f) / height_);
    }

    pixels_.assign(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) pixels_[i * 4 + 3] = coverage[i];

    for (std::size_t r = 0; r < ranges.size(); ++r) {
        for (int i = 0; i < ranges[r].num_chars; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            Glyph g;
            g.uvMin = glm::vec2(c.x0 / float(width_), c.y0 / float(height_));
            g.uvMax = glm::vec2(c.x1 / float(width_), c.y1 / float(height_));
            g.offsetMin = glm::vec2(c.xoff, c.yoff);
            g.offsetMax = glm::vec2(c.xoff2, c.yoff2);
            g.advance = c.xadvance;
            glyphs_[static_cast<char32_t>(ranges[r].first_unicode_codepoint_in_range + i)] = g;
        }
    }
    fallback_ = glyphs_.at(U'?');
}

const Font::Glyph& Font::glyph(char32_t codePoint) const {
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? fallback_ : it->second;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte
        // or an invalid lead.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        // The last continuation byte must lie inside the text, so a sequence cut off at the end
        // becomes U+FFFD. The extra 1 lets a single-byte character stand last.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Strips the length bits from the lead byte. For C3 A9, C3 & 1F gives 3, and 3 << 6 | 29
        // gives E9.
        char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips just the lead byte, so what follows is decoded afresh: E2 41 gives U+FFFD and
            // then 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine::opengl
