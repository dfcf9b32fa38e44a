/*
 * Puts up a full-screen countdown card and takes it down when the time runs out or the close
 * button is clicked. open() builds the objects under one root and keeps references to the parts
 * needed later. closed() is a poll that also advances the countdown, so time passes only while it
 * is being called.
 */
#include "engine/ads/reward_break.h"

#include <cmath>
#include <string>

#include "platform/engine/world.h"

namespace ads {

bool RewardBreak::open(engine::World& world) {
    // Clears a card left from an earlier open, so there is at most one.
    removeCard();
    left_ = seconds_;
    closeRequested_ = false;

    engine::Object& root = world.createObject("Reward Break");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortOrder = kCanvasOrder;

    engine::Object& backdrop = world.createObject("Backdrop", &root.transform());
    auto& shade = backdrop.addComponent<engine::Image>();
    shade.stretch();
    shade.color = {0.06f, 0.07f, 0.12f, 0.96f};

    engine::Object& title = world.createObject("Title", &root.transform());
    auto& heading = title.addComponent<engine::TextLabel>();
    heading.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 160.0f}, {900.0f, 160.0f});
    heading.fontSize = 96.0f;
    heading.setText("Reward break");

    engine::Object& timer = world.createObject("Countdown", &root.transform());
    auto& countdown = timer.addComponent<engine::TextLabel>();
    countdown.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 100.0f});
    countdown.fontSize = 56.0f;
    countdown_ = countdown;

    engine::Object& close = world.createObject("Close", &root.transform());
    auto& plate = close.addComponent<engine::Image>();
    plate.place({1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -40.0f}, {120.0f, 120.0f}, {1.0f, 1.0f});
    plate.color = {1.0f, 1.0f, 1.0f, 0.85f};
    auto& button = close.addComponent<engine::Button>();
    // The click only sets a flag; the next closed() removes the card, so the button is not
    // destroyed from inside its own callback. The callback uses this provider, which must outlive
    // the button.
    button.onClick.push_back([this] { closeRequested_ = true; });
    closeButton_ = button;
    engine::Object& cross = world.createObject("Label", &close.transform());
    auto& crossLabel = cross.addComponent<engine::TextLabel>();
    crossLabel.stretch();
    crossLabel.raycastTarget = false;
    crossLabel.color = {0.1f, 0.1f, 0.1f, 1.0f};
    crossLabel.setText("X");

    card_ = root;
    return true;
}

bool RewardBreak::closed(engine::World&, float realSeconds) {
    if (!card_) return true;  // someone removed the card: treat it as closed
    left_ -= realSeconds;
    if (closeRequested_ || left_ <= 0.0f) {
        removeCard();
        return true;
    }
    // Rounded up, so 4.2 seconds left shows 5, and 0 never appears because the card is gone by
    // then.
    if (engine::TextLabel* label = countdown_.ptr())
        label->setText("Back to the race in " + std::to_string(static_cast<int>(std::ceil(left_))));
    return false;
}

void RewardBreak::abandon() { removeCard(); }

void RewardBreak::removeCard() {
    // A card already being destroyed, as when its scene goes, is not destroyed twice.
    if (engine::Object* card = card_.ptr(); card && !card->destroying()) card->world().destroy(*card);
    card_.reset();
    closeButton_.reset();
    countdown_.reset();
}

}  // namespace ads
