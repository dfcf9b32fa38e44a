#include "content/Widgets.h"

#include <algorithm>

#include "garage/SettingsPanel.h"

namespace content::widgets {

Object& node(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size) {
    Object& object = world.createObject(name, &parent.transform());
    object.addComponent<engine::Widget>().place(anchor, anchor, {0.0f, 0.0f}, size);
    return object;
}

Object& page(engine::World& world, const std::string& name, Object& parent) {
    Object& object = world.createObject(name, &parent.transform());
    object.addComponent<engine::Widget>().stretch();
    return object;
}

engine::TextLabel& label(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                         const std::string& text) {
    Object& object = world.createObject(name, &parent.transform());
    auto& label = object.addComponent<engine::TextLabel>();
    label.place(anchor, anchor, {0.0f, 0.0f}, {320.0f, 70.0f});
    label.raycastTarget = false;
    label.setText(text);
    return label;
}

engine::TextLabel& label(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                         const std::string& text, float fontSize, glm::vec4 colour) {
    engine::TextLabel& sized = styled(label(world, name, parent, anchor, text), fontSize, colour);
    // Replaces the default box of the plain overload. Width is twelve times the font size but at
    // least 960, height 1.6 times: font 48 gives 960 by 76.8, font 100 gives 1200 by 160.
    sized.place(anchor, anchor, {0.0f, 0.0f}, {std::max(960.0f, fontSize * 12.0f), fontSize * 1.6f});
    return sized;
}

engine::Image& image(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                     const std::string& sprite, bool takesPresses) {
    Object& object = world.createObject(name, &parent.transform());
    auto& picture = object.addComponent<engine::Image>();
    picture.place(anchor, anchor, {0.0f, 0.0f}, size);
    picture.sprite = sprite;
    picture.raycastTarget = takesPresses;
    return picture;
}

engine::Button& button(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                       const std::string& sprite) {
    // The face must take presses, which image leaves off by default, as the Button sits on the
    // same object.
    engine::Image& face = image(world, name, parent, anchor, size, sprite, true);
    return face.object().addComponent<engine::Button>();
}

engine::Button& actionButton(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                             glm::vec2 size, const std::string& sprite, const std::string& caption,
                             std::function<void()> onClick, bool captionInside) {
    engine::Button& pressed = button(world, name, parent, anchor, size, sprite);
    pressed.onClick.push_back(std::move(onClick));
    // With no caption the face stays bare, which lets the caller add a label of its own, as the
    // upgrade rows do for prices.
    if (!caption.empty()) {
        engine::TextLabel& text = styled(label(world, name + " Label", pressed.object(), {0.5f, 0.5f}, caption),
                                         captionInside ? 56.0f : 34.0f);
        // A caption outside sits just under the face.
        if (!captionInside) text.place({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -30.0f}, {320.0f, 50.0f});
    }
    return pressed;
}

engine::Image& backing(engine::World& world, const std::string& name, Object& parent, const std::string& sprite) {
    engine::Image& picture = image(world, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, sprite);
    picture.stretch();
    return picture;
}

engine::Image& panelBacking(engine::World& world, const std::string& name, Object& parent, const std::string& sprite,
                            glm::vec4 colour) {
    engine::Image& picture = tinted(backing(world, name, parent, sprite), colour);
    picture.raycastTarget = true;
    return picture;
}

engine::Button& panelButton(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                            glm::vec2 size, const std::string& sprite, const std::string& caption,
                            std::function<void()> onClick) {
    engine::Button& pressed = button(world, name, parent, anchor, size, sprite);
    pressed.onClick.push_back([] {
        if (auto* settings = SettingsPanel::instance.ptr()) settings->OnButtonClickSound();
    });
    if (onClick) pressed.onClick.push_back(std::move(onClick));
    if (!caption.empty()) label(world, name + " Label", pressed.object(), {0.5f, 0.52f}, caption, size.y * 0.4f);
    return pressed;
}

engine::Image& cover(engine::World& world, const std::string& name, Object& parent, glm::vec4 colour) {
    // A fixed square of 4000 units, not stretched, so it reaches 2000 units either side of the
    // parent's centre even when the parent is smaller.
    engine::Image& picture = image(world, name, parent, {0.5f, 0.5f}, {4000.0f, 4000.0f}, "", true);
    picture.color = colour;
    return picture;
}

// Changes the label in place and returns it for chaining. Its box is untouched, and a call without
// a colour resets the text to white.
engine::TextLabel& styled(engine::TextLabel& text, float fontSize, glm::vec4 colour) {
    text.fontSize = fontSize;
    text.color = colour;
    return text;
}

engine::Image& tinted(engine::Image& picture, glm::vec4 colour) {
    picture.color = colour;
    return picture;
}

}  // namespace content::widgets
