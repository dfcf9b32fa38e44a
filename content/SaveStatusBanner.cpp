#include "content/SaveStatusBanner.h"

#include "platform/engine/ui.h"

namespace content {

NewCarController::SaveStatusBanner& buildSaveStatusBanner(engine::World& world, engine::Object& parentObject) {
    engine::Object& object = world.createObject("Save Status", &parentObject.transform());
    auto& text = object.addComponent<engine::TextLabel>();
    // A strip along the top edge, clear of the level number and the controls.
    text.place({0.5f, 0.97f}, {0.5f, 0.97f}, {0.0f, 0.0f}, {1400.0f, 60.0f});
    text.fontSize = 34.0f;
    text.color = {1.0f, 0.8f, 0.25f, 1.0f};
    text.raycastTarget = false;  // presses go through to what is under it
    text.setRichText(false);     // the message is plain words, never markup
    auto& banner = object.addComponent<NewCarController::SaveStatusBanner>();
    banner.label = text;
    return banner;
}

}  // namespace content
