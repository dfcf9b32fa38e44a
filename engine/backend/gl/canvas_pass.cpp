#include "engine/backend/gl/canvas_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/constants.hpp>

#include "engine/backend/gl/shaders.h"
#include "platform/engine/log.h"

namespace engine::opengl {

namespace {

// Adding 0.5 before the cut rounds to the nearest byte: 0.5 gives 128. Values outside 0 to 1 are
// clamped first.
std::uint8_t unorm(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Opaque white tints nothing: the picture shows as painted.
bool asPainted(const std::uint8_t colour[4]) {
    return colour[0] == 255 && colour[1] == 255 && colour[2] == 255 && colour[3] == 255;
}

// The point where a ray from the rectangle's centre at the angle leaves it.
glm::vec2 edgePoint(const ScreenRect& rect, float angle) {
    const glm::vec2 half = rect.size() * 0.5f;
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is where it
    // leaves. A ray parallel to a side gets a huge distance instead of a division by zero. In a
    // 200 by 100 rectangle at angle 0, tx is 100 and wins.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return rect.center() + d * std::min(tx, ty);
}

// What an image whose sprite is unknown shows: a rounded panel with a soft
// rim, so buttons and badges still read as such before their pictures exist.
TexturePtr roundedPanel() {
    auto texture = std::make_shared<Texture>();
    texture->name = "rounded panel";
    texture->width = texture->height = 64;
    texture->pixels.resize(64 * 64 * 4);
    const float radius = 18.0f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // The nearest point of the rectangle left after insetting by the radius, here 18 to 46
            // on both axes. The distance to it minus the radius tells how far a pixel lies beyond
            // the rounded border: the corner pixel at (0.5, 0.5) is about 24.7 from (18, 18), so
            // 6.7 outside and transparent.
            const glm::vec2 inner = glm::clamp(p, glm::vec2(radius), glm::vec2(64.0f - radius));
            const float outside = glm::length(p - inner) - radius;  // < 0 inside the shape
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            const float shade = outside > -3.0f ? 0.75f : 1.0f;
            std::uint8_t* px = &texture->pixels[static_cast<std::size_t>(y * 64 + x) * 4];
            px[0] = px[1] = px[2] = unorm(shade);
            px[3] = unorm(alpha);
        }
    }
    return texture;
}

}  // namespace

// Needs a current context with the GL functions loaded. The texture cache is kept by reference and
// must outlive the pass. Without a font atlas_ stays 0, which drawImage and drawLabel guard
// against through font_.
CanvasPass::CanvasPass(GlslDialect dialect, GpuTextures& textures, std::unique_ptr<Font> font)
    : textures_(textures),
      font_(std::move(font)),
      defaultSprite_(roundedPanel()),
      tinted_(dialect, shaders::canvasTinted.name, shaders::canvasTinted.vertex, shaders::canvasTinted.fragment),
      plain_(dialect, shaders::canvasPlain.name, shaders::canvasPlain.vertex, shaders::canvasPlain.fragment) {
    if (font_) atlas_ = textures_.upload(font_->atlasWidth(), font_->atlasHeight(), font_->atlasPixels().data());
    gl::GenVertexArrays(1, &vertexArray_);
    gl::GenBuffers(1, &buffer_);
    gl::BindVertexArray(vertexArray_);
    // The buffer must be bound before the attribute pointers are set, because each pointer
    // captures the buffer bound at that moment into the vertex array.
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl::EnableVertexAttribArray(2);
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::BindVertexArray(0);
    for (const GlProgram* program : {&tinted_, &plain_}) {
        program->use();
        gl::Uniform1i(program->uniform("uTexture"), 0);
    }
}

CanvasPass::~CanvasPass() {
    if (atlas_) gl::DeleteTextures(1, &atlas_);
    gl::DeleteBuffers(1, &buffer_);
    gl::DeleteVertexArrays(1, &vertexArray_);
}

void CanvasPass::draw(EventSystem& events, glm::ivec2 screenSize) {
    const std::vector<DrawItem>& items = events.drawList();
    if (items.empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Viewport(0, 0, screenSize.x, screenSize.y);
    for (const GlProgram* program : {&tinted_, &plain_}) {
        program->use();
        gl::Uniform2f(program->uniform("uScreenSize"), static_cast<float>(screenSize.x),
                      static_cast<float>(screenSize.y));
    }
    // The loop above used plain_ last, so this matches GL. Reordering its list without changing
    // this line would draw the first batch with the wrong program.
    currentProgram_ = &plain_;
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vertexArray_);
    // The vertex array does not remember the GL_ARRAY_BUFFER binding, and flush uploads through
    // it, so it is bound again here.
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Forgets the last frame's texture, as other drawing may have bound another since; the first
    // useTexture then binds anew.
    boundTexture_ = 0;
    vertices_.clear();
    for (const DrawItem& item : items) {
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            drawImage(*image, item.rect);
        else if (const auto* label = dynamic_cast<const TextLabel*>(item.graphic))
            drawLabel(*label, item.rect, item.pixelScale);
    }
    // The last batch has no later texture or program change to send it.
    flush();
    gl::Disable(GL_BLEND);
}

GLuint CanvasPass::spriteTexture(const std::string& name, glm::vec2* size) {
    if (const TexturePtr texture = sprites_.find(name)) {
        if (size) *size = glm::vec2(texture->width, texture->height);
        return textures_.get(texture, 0);
    }
    // insert succeeds once per name, so a missing sprite is logged a single time and not every
    // frame. size is left untouched, so drawImage keeps a zero picture size and stretches the
    // panel over the whole rectangle.
    if (missingSprites_.insert(name).second) log::warning("no sprite named '" + name + "'; drawn as a plain panel");
    return textures_.get(defaultSprite_, 0);
}

void CanvasPass::useTexture(GLuint texture) {
    if (texture == boundTexture_) return;
    // The gathered vertices belong to the old texture and must be drawn before the new one is
    // bound.
    flush();
    gl::BindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
}

void CanvasPass::useProgram(const GlProgram& program) {
    if (&program == currentProgram_) return;
    flush();
    program.use();
    currentProgram_ = &program;
}

void CanvasPass::quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, glm::vec4 color) {
    const std::uint8_t c[4] = {unorm(color.r), unorm(color.g), unorm(color.b), unorm(color.a)};
    // Decided on the rounded bytes, so an alpha of 0.999 still counts as opaque. The program is
    // chosen before the vertices are added, since switching flushes.
    useProgram(asPainted(c) ? plain_ : tinted_);
    const Vertex corners[4] = {
        {{min.x, max.y}, uvTopLeft, {c[0], c[1], c[2], c[3]}},
        {{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}, {c[0], c[1], c[2], c[3]}},
        {{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}, {c[0], c[1], c[2], c[3]}},
        {{max.x, min.y}, uvBottomRight, {c[0], c[1], c[2], c[3]}},
    };
    // Two triangles sharing the diagonal between corners 1 and 2. Screen y grows upwards while v
    // grows downwards, which is why max.y carries the top v.
    for (int i : {0, 1, 2, 2, 1, 3}) vertices_.push_back(corners[i]);
}

void CanvasPass::drawImage(const Image& image, const ScreenRect& placed) {
    if (image.color.a <= 0.0f) return;
    ScreenRect rect = placed;
    glm::vec2 uvTopLeft(0.0f), uvBottomRight(1.0f);
    GLuint texture = 0;
    glm::vec2 pictureSize(0.0f);
    if (!image.sprite.empty()) texture = spriteTexture(image.sprite, &pictureSize);
    if (texture == 0) {
        if (!font_) return;  // no atlas, so no white texel to fill with
        texture = atlas_;
        uvTopLeft = uvBottomRight = font_->whiteUv();
    } else if (image.preserveAspect && pictureSize.x > 0 && pictureSize.y > 0) {
        const glm::vec2 size = rect.size();
        const float fit = std::min(size.x / pictureSize.x, size.y / pictureSize.y);
        const glm::vec2 half = pictureSize * fit * 0.5f;
        rect = {rect.center() - half, rect.center() + half};
    }
    useTexture(texture);

    const float fill = image.fillAmount();
    switch (image.fillMethod) {
        case FillMethod::None:
            quad(rect.min, rect.max, uvTopLeft, uvBottomRight, image.color);
            break;
        case FillMethod::Horizontal: {
            if (fill <= 0.0f) return;
            const float width = rect.size().x * fill;
            const float uvWidth = (uvBottomRight.x - uvTopLeft.x) * fill;
            if (image.fillOrigin == 1)
                quad({rect.max.x - width, rect.min.y}, rect.max, {uvBottomRight.x - uvWidth, uvTopLeft.y},
                     uvBottomRight, image.color);
            else
                quad(rect.min, {rect.min.x + width, rect.max.y}, uvTopLeft, {uvTopLeft.x + uvWidth, uvBottomRight.y},
                     image.color);
            break;
        }
        case FillMethod::Vertical: {
            if (fill <= 0.0f) return;
            const float height = rect.size().y * fill;
            const float uvHeight = (uvBottomRight.y - uvTopLeft.y) * fill;
            if (image.fillOrigin == 1)
                quad({rect.min.x, rect.max.y - height}, rect.max, uvTopLeft, {uvBottomRight.x, uvTopLeft.y + uvHeight},
                     image.color);
            else
                quad(rect.min, {rect.max.x, rect.min.y + height}, {uvTopLeft.x, uvBottomRight.y - uvHeight},
                     uvBottomRight, image.color);
            break;
        }
        case FillMethod::Radial360:
            radialFill(image, rect, uvTopLeft, uvBottomRight);
            break;
    }
}

// A fan from the centre, one triangle per straight stretch of the border, so
// the edge is exact at any fill.
void CanvasPass::radialFill(const Image& image, const ScreenRect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight) {
    const float fill = image.fillAmount();
    if (fill <= 0.0f) return;
    const float pi = glm::pi<float>();
    const float startAngles[] = {-pi / 2, 0.0f, pi / 2, pi};  // bottom, right, top, left
    const float start = startAngles[std::clamp(image.fillOrigin, 0, 3)];
    // Angles grow counter-clockwise with y up, so a clockwise fill walks them backwards.
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 2.0f * pi;

    const glm::vec2 half = rect.size() * 0.5f;
    // Room for the start, up to four corners and the end of the sweep.
    float stops[6];
    int count = 0;
    stops[count++] = 0.0f;
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y), glm::vec2(-half.x, -half.y),
                             glm::vec2(half.x, -half.y)}) {
        // The corner's angle from the start, measured in the fill direction and wrapped to 0..2
        // pi. For a square filled clockwise from the top by a quarter, the top right corner lies
        // at pi/4, within the sweep of pi/2, and the next at 3 pi/4, beyond it. The stops are then
        // 0, pi/4 and pi/2: two triangles.
        float offset = std::fmod(direction * (std::atan2(corner.y, corner.x) - start), 2.0f * pi);
        if (offset < 0.0f) offset += 2.0f * pi;
        if (offset > 0.0f && offset < sweep) stops[count++] = offset;
    }
    // At most four corners to order: an insertion sort.
    for (int i = 2; i < count; ++i)
        for (int j = i; j > 1 && stops[j - 1] > stops[j]; --j) std::swap(stops[j - 1], stops[j]);
    stops[count++] = sweep;

    const auto uvAt = [&](glm::vec2 p) {
        // The lower bound avoids dividing by zero in a rectangle without width or height.
        const glm::vec2 t = (p - rect.min) / glm::max(rect.size(), glm::vec2(1e-6f));
        return glm::vec2(glm::mix(uvTopLeft.x, uvBottomRight.x, t.x), glm::mix(uvBottomRight.y, uvTopLeft.y, t.y));
    };
    const std::uint8_t c[4] = {unorm(image.color.r), unorm(image.color.g), unorm(image.color.b), unorm(image.color.a)};
    useProgram(asPainted(c) ? plain_ : tinted_);
    const glm::vec2 centre = rect.center();
    for (int i = 0; i + 1 < count; ++i) {
        const glm::vec2 a = edgePoint(rect, start + direction * stops[i]);
        const glm::vec2 b = edgePoint(rect, start + direction * stops[i + 1]);
        for (glm::vec2 p : {centre, a, b}) vertices_.push_back({p, uvAt(p), {c[0], c[1], c[2], c[3]}});
    }
}

void CanvasPass::drawLabel(const TextLabel& label, const ScreenRect& rect, float pixelScale) {
    if (label.text().empty() || label.color.a <= 0.0f) return;
    if (!font_) {
        if (!fontMissingLogged_) log::error("no font loaded: interface text is not drawn");
        fontMissingLogged_ = true;
        return;
    }
    textQuads_.clear();
    layoutText(*font_, label.runs(), rect, label.fontSize * pixelScale, label.alignment, textQuads_);
    for (const TextQuad& q : textQuads_) {
        // An inline sprite interrupts the atlas batch, and the next glyph switches back.
        // Neighbouring glyphs share a batch as long as the program stays the same.
        if (q.sprite) {
            useTexture(spriteTexture(*q.sprite, nullptr));
        } else {
            useTexture(atlas_);
        }
        quad(q.min, q.max, q.uvMin, q.uvMax, q.color);
    }
}

void CanvasPass::flush() {
    if (vertices_.empty()) return;
    // Fresh storage for every batch: rewriting a buffer that an earlier draw
    // still reads would make the driver finish that draw first.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    // Draws with the program, texture and vertex array bound at this moment, so callers must flush
    // before they change them. Clearing keeps the vector's capacity for the next batch.
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

}  // namespace engine::opengl
