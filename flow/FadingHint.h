#pragma once
// One hint on the race page: a line of text on a backing that comes up at
// once and, asked to go, fades away (both lose their alpha together) before
// its widgets hide. It only shows: it takes no presses and keeps no state of
// the race.
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class FadingHint {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // The hint's widgets, hidden until shown; their colours as built are the hint at full strength.
    void attach(engine::Object& root, engine::Image& backing, engine::TextLabel& text);

    // Up at full strength at once, with this text (or the text it has).
    void show();
    void show(const std::string& text);
    // Starts the fade; a hint already fading or hidden is left as it is.
    void fadeOut();
    // Gone at once.
    void hide();

    bool shown() const { return strength_ > 0.0f; }
    bool fading() const { return fading_; }
    // 1 shown, 0 gone, between while it fades.
    float strength() const { return strength_; }
    // Runs the fade by this much scaled time; true on the frame it ends.
    bool advance(float seconds);

private:
    void setStrength(float strength);

    engine::Ref<engine::Object> root_;
    engine::Ref<engine::Image> backing_;
    engine::Ref<engine::TextLabel> text_;
    float backingAlpha_ = 1.0f;
    float textAlpha_ = 1.0f;
    float strength_ = 0.0f;
    bool fading_ = false;
};

}  // namespace NewCarController
