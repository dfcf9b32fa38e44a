#pragma once
// The cash on screen: the cash panel and every text that shows the total.
// It shows the saved cash, less a reward already saved that the coins are
// still counting up.
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class CashCounter {
public:
    engine::Ref<engine::Object> cashPanel;
    std::vector<engine::Ref<engine::TextLabel>> cashTexts;

    void showPanel(bool shown);
    // Writes the saved cash, less what is still to count, into every text.
    void show();
    // A saved reward the coins will count up.
    void holdBack(int amount);
    // Counts up to `amount` more of it.
    void countUp(int amount);

private:
    int uncounted_ = 0;
};

}  // namespace NewCarController
