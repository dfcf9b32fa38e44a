#include "flow/CashCounter.h"

#include <algorithm>
#include <string>

#include "flow/WidgetWrites.h"
#include "garage/GameData.h"

namespace NewCarController {

void CashCounter::showPanel(bool shown) { setShown(cashPanel, shown); }

void CashCounter::show() {
    const std::string cash = std::to_string(static_cast<long long>(GameData::GetCurrentCash()) - uncounted_);
    for (const auto& text : cashTexts) writeText(text, cash);
}

void CashCounter::holdBack(int amount) { uncounted_ += amount; }

void CashCounter::countUp(int amount) {
    const int counted = std::min(amount, uncounted_);
    if (counted <= 0) return;
    uncounted_ -= counted;
    show();
}

}  // namespace NewCarController
