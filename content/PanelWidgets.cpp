/*
 * Thin builders that pass through to the shared functions in widgets, adding a colour to pictures
 * and a click sound to buttons. Positions, sizes and names go on unchanged, so layout behaves as
 * it does there. button() is put together from this namespace's own image() and label(), and both
 * are left at their default white.
 */
#include "content/PanelWidgets.h"

#include "content/Widgets.h"
#include "garage/SettingsPanel.h"

namespace content::panel_widgets {

engine::Object& node(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                     glm::vec2 size) {
    return widgets::node(world, name, parent, anchor, size);
}

engine::TextLabel& label(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                         const std::string& text, float fontSize, glm::vec4 colour) {
    return widgets::label(world, name, parent, anchor, text, fontSize, colour);
}

engine::Image& image(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                     glm::vec2 size, const std::string& sprite, glm::vec4 colour) {
    engine::Image& picture = widgets::image(world, name, parent, anchor, size, sprite);
    picture.color = colour;
    return picture;
}

engine::Image& backing(engine::World& world, const std::string& name, engine::Object& parent, const std::string& sprite,
                       glm::vec4 colour) {
    engine::Image& picture = widgets::backing(world, name, parent, sprite);
    picture.color = colour;
    // A backing catches presses, so a press on a panel does not drive the car
    // behind it.
    picture.raycastTarget = true;
    return picture;
}

engine::Button& button(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                       glm::vec2 size, const std::string& sprite, const std::string& caption,
                       std::function<void()> action) {
    engine::Image& face = image(world, name, parent, anchor, size, sprite);
    face.raycastTarget = true;
    auto& pressable = face.object().addComponent<engine::Button>();
    // The settings panel is looked up at each click, not when the button is built, and a null
    // pointer only skips the sound.
    pressable.onClick.push_back([] {
        if (auto* settings = SettingsPanel::instance.ptr()) settings->OnButtonClickSound();
    });
    // Calling an empty std::function throws, so a button without an action gets the sound handler
    // alone.
    if (action) pressable.onClick.push_back(std::move(action));
    // The caption scales with the button: a height of 100 gives a font size of 40.
    if (!caption.empty()) label(world, name + " Label", face.object(), {0.5f, 0.52f}, caption, size.y * 0.4f);
    return pressable;
}

}  // namespace content::panel_widgets
