/*
 * Creates the WebGL2 context on the page's canvas, loads the GL functions through it and keeps the
 * drawing buffer in step with the canvas's laid-out size. The constructor does the first fit;
 * later calls of fitToPage() update the size and the scale that pointer positions are converted
 * with.
 */
#include "engine/backend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backend/gl/gl.h"

namespace engine::web {

namespace {

constexpr double kMostPixelsPerCssPixel = 2.0;

void* lookUpGl(const char* name) { return emscripten_webgl_get_proc_address(name); }

}  // namespace

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the game draws every pixel; an opaque canvas composites cheaper
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("this browser offers no WebGL2 on the page's canvas");
    // The context must be current before any GL call is made on it.
    emscripten_webgl_make_context_current(context_);
    gl::load(lookUpGl);
    fitToPage();
}

glm::ivec2 WebCanvas::fitToPage() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMostPixelsPerCssPixel);
    // A canvas 390 CSS pixels wide on a screen of ratio 3 gets 390 * 2 = 780 pixels. A canvas laid
    // out at zero size still gets one pixel.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears its drawing buffer, even when the size is the same.
    if (width != drawable_.x || height != drawable_.y)
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    drawable_ = {width, height};
    // Taken from the rounded width, not the ratio: 411 CSS pixels at 1.5 make 617, about 1.501
    // each.
    pixelsPerCss_ = cssWidth > 0.0 ? static_cast<float>(width / cssWidth) : 1.0f;
    return drawable_;
}

std::string WebCanvas::description() const {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(gl::GetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER) + ", " + std::to_string(drawable_.x) + "x" +
           std::to_string(drawable_.y) + " pixels";
}

}  // namespace engine::web
