#pragma once
// The page's canvas and its WebGL2 context (OpenGL ES 3.0 to the renderer).
// The canvas fills the page; its drawing buffer follows the page's size in
// device pixels, capped at two per CSS pixel (a phone's three would shade
// more than twice the pixels for little to see).
#include <string>

#include <glm/glm.hpp>

namespace engine::web {

class WebCanvas {
public:
    // Throws std::runtime_error when the browser offers no WebGL2.
    explicit WebCanvas(std::string selector);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    const std::string& selector() const { return selector_; }
    // Sizes the drawing buffer to the canvas as the page lays it out now; the drawable in pixels.
    glm::ivec2 fitToPage();
    glm::ivec2 drawableSize() const { return drawable_; }
    // Drawable pixels per CSS pixel, for pointer positions.
    float pixelsPerCssPixel() const { return pixelsPerCss_; }
    std::string description() const;

private:
    std::string selector_;
    int context_ = 0;
    glm::ivec2 drawable_{0};
    float pixelsPerCss_ = 1.0f;
};

}  // namespace engine::web
