#pragma once
// Small builders for interface panels: containers, labels, pictures and
// buttons placed by an anchor in their parent, as the shop and settings
// pages use them.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/ui.h"
#include "platform/engine/world.h"

namespace content::panel_widgets {

// A container of a fixed size at an anchor of its parent.
engine::Object& node(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                     glm::vec2 size);
// A label that takes no presses, so a press goes through it to what lies below.
engine::TextLabel& label(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                         const std::string& text, float fontSize, glm::vec4 colour = glm::vec4(1.0f));
engine::Image& image(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                     glm::vec2 size, const std::string& sprite, glm::vec4 colour = glm::vec4(1.0f));
// A picture filling its parent, behind whatever comes after it.
engine::Image& backing(engine::World& world, const std::string& name, engine::Object& parent, const std::string& sprite,
                       glm::vec4 colour = glm::vec4(1.0f));
// A pressable picture with a caption: each click plays the click sound, then
// runs `action`.
engine::Button& button(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                       glm::vec2 size, const std::string& sprite, const std::string& caption,
                       std::function<void()> action);

}  // namespace content::panel_widgets
