#pragma once
// Small builders for interface widgets, shared by every page of the game:
// anchored nodes, full-screen pages, labels, images, buttons and backings,
// wearing the generated sprites by name.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace content::widgets {

using engine::Object;

// An empty widget of a fixed size, anchored at a point of its parent.
Object& node(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size);
// A widget filling its parent.
Object& page(engine::World& world, const std::string& name, Object& parent);
// Labels show values only: presses go through them.
engine::TextLabel& label(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                         const std::string& text = "");
// A label in a box sized to its font: wide enough for a line of a panel's text.
engine::TextLabel& label(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                         const std::string& text, float fontSize, glm::vec4 colour = glm::vec4(1.0f));
engine::Image& image(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                     const std::string& sprite, bool takesPresses = false);
engine::Button& button(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                       const std::string& sprite);
// A button with an action and a caption under (or, with captionInside, on) its face.
engine::Button& actionButton(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                             glm::vec2 size, const std::string& sprite, const std::string& caption,
                             std::function<void()> onClick, bool captionInside = false);
// A backing drawn behind a label or panel: fills its parent, takes no presses.
engine::Image& backing(engine::World& world, const std::string& name, Object& parent, const std::string& sprite);
// A panel's backing catches presses, so a press on the shop or settings does
// not drive the car behind it.
engine::Image& panelBacking(engine::World& world, const std::string& name, Object& parent, const std::string& sprite,
                            glm::vec4 colour = glm::vec4(1.0f));
// A panel's button: each press plays the click sound, then runs `onClick` (if
// any); a caption sits on its face, sized to it.
engine::Button& panelButton(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                            glm::vec2 size, const std::string& sprite, const std::string& caption,
                            std::function<void()> onClick);
// A translucent full-screen cover that swallows presses meant for what lies under it.
engine::Image& cover(engine::World& world, const std::string& name, Object& parent, glm::vec4 colour);
engine::TextLabel& styled(engine::TextLabel& text, float fontSize, glm::vec4 colour = glm::vec4(1.0f));
engine::Image& tinted(engine::Image& picture, glm::vec4 colour);
// Holds a widget at a fixed distance from a corner or edge of its parent
// (corner (0, 0) bottom-left, (1, 1) top-right), in canvas units: a phone's
// narrow or short screen moves it with its corner instead of squeezing it.
template <class W>
W& pinned(W& widget, glm::vec2 corner, glm::vec2 offset) {
    widget.place(corner, corner, offset, widget.sizeDelta);
    return widget;
}
inline Object& pinned(Object& object, glm::vec2 corner, glm::vec2 offset) {
    pinned(*object.getComponent<engine::Widget>(), corner, offset);
    return object;
}
inline engine::Button& pinned(engine::Button& button, glm::vec2 corner, glm::vec2 offset) {
    pinned(button.object(), corner, offset);
    return button;
}

constexpr glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
constexpr glm::vec4 kInk{0.09f, 0.13f, 0.24f, 1.0f};

}  // namespace content::widgets
