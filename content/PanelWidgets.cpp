#include "content/PanelWidgets.h"

#include "garage/SettingsPanel.h"

namespace content::panel_widgets {

engine::Object& node(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                     glm::vec2 size) {
    engine::Object& object = world.createObject(name, &parent.transform());
    object.addComponent<engine::Widget>().place(anchor, anchor, {0.0f, 0.0f}, size);
    return object;
}

engine::TextLabel& label(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                         const std::string& text, float fontSize, glm::vec4 colour) {
    engine::Object& object = world.createObject(name, &parent.transform());
    auto& label_ = object.addComponent<engine::TextLabel>();
    label_.place(anchor, anchor, {0.0f, 0.0f}, {fontSize * 10.0f, fontSize * 1.6f});
    label_.raycastTarget = false;
    label_.fontSize = fontSize;
    label_.color = colour;
    label_.setText(text);
    return label_;
}

engine::Image& image(engine::World& world, const std::string& name, engine::Object& parent, glm::vec2 anchor,
                     glm::vec2 size, const std::string& sprite, glm::vec4 colour) {
    engine::Object& object = world.createObject(name, &parent.transform());
    auto& picture = object.addComponent<engine::Image>();
    picture.place(anchor, anchor, {0.0f, 0.0f}, size);
    picture.sprite = sprite;
    picture.color = colour;
    picture.raycastTarget = false;
    return picture;
}

engine::Image& backing(engine::World& world, const std::string& name, engine::Object& parent, const std::string& sprite,
                       glm::vec4 colour) {
    engine::Image& picture = image(world, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, sprite, colour);
    picture.stretch();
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
    pressable.onClick.push_back([] {
        if (auto* settings = SettingsPanel::instance.ptr()) settings->OnButtonClickSound();
    });
    if (action) pressable.onClick.push_back(std::move(action));
    if (!caption.empty()) label(world, name + " Label", face.object(), {0.5f, 0.52f}, caption, size.y * 0.4f);
    return pressable;
}

}  // namespace content::panel_widgets
