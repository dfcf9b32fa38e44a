#include "content/NewCarPopup.h"

#include "content/Widgets.h"
#include "flow/UIManager.h"

namespace content {

using namespace widgets;

NewCarPopup buildNewCarPopup(engine::World& world, engine::Object& parent, NewCarController::UIManager& ui) {
    engine::Object& popup = page(world, "New Car Popup", parent);
    engine::Ref<engine::Object> shown = popup;
    const auto close = [shown] { shown->setActive(false); };
    // A tap beside the panel closes it as the button does.
    cover(world, "New Car Cover", popup, {0.0f, 0.0f, 0.0f, 0.6f})
        .object()
        .addComponent<engine::Button>()
        .onClick.push_back(close);
    engine::Object& panel = node(world, "New Car Panel", popup, {0.5f, 0.5f}, {820.0f, 900.0f});
    // The panel itself takes its presses, so a tap on it is not a tap beside it.
    backing(world, "New Car Backing", panel, "panel").raycastTarget = true;
    styled(label(world, "New Car Title", panel, {0.5f, 0.86f}, "NEW CAR!"), 96.0f, kGold)
        .place({0.5f, 0.86f}, {0.5f, 0.86f}, {0.0f, 0.0f}, {700.0f, 120.0f});
    ui.newCarIconImage = image(world, "New Car Icon", panel, {0.5f, 0.53f}, {380.0f, 380.0f}, "");
    engine::TextLabel& name = styled(label(world, "New Car Name", panel, {0.5f, 0.265f}), 56.0f, kGold);
    name.place({0.5f, 0.265f}, {0.5f, 0.265f}, {0.0f, 0.0f}, {760.0f, 70.0f});
    actionButton(world, "Great", panel, {0.5f, 0.14f}, {400.0f, 140.0f}, "button", "GREAT", close, true);
    popup.setActive(false);
    ui.newCarUnlockedUI = popup;
    return {&popup, &name};
}

}  // namespace content
