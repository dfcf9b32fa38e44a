#include "flow/MenuPage.h"

#include <string>

#include "flow/WidgetWrites.h"
#include "platform/tween.h"

namespace NewCarController {

namespace {
constexpr float kPopupGrowSeconds = 0.15f;
constexpr float kPopupHoldSeconds = 1.0f;
}  // namespace

void MenuPage::showBossLevel(bool shown) { setShown(bossLevelBadge, shown); }

void MenuPage::leaveForTheRace() {
    setShown(gameMenuPage, false);
    setShown(BGM, true);
}

void MenuPage::PlayNoCashPopupAnim() {
    if (isAnimating) return;
    engine::Object* popup = noCashPopupObj.ptr();
    if (!popup) return;
    isAnimating = true;
    popup->transform().setLocalScale(glm::vec3(1.0f));
    popup->setActive(true);
    // Its own animation: grows in from half size, holds, shrinks away; its end clears the flag and hides it.
    popup->transform().setLocalScale(glm::vec3(0.5f));
    engine::Ref<engine::Object> shown = popup;
    tween::scale(*popup, 1.0f, kPopupGrowSeconds).setOnComplete([this, shown] {
        if (!shown) return;
        tween::scale(*shown, 0.0f, kPopupGrowSeconds).setDelay(kPopupHoldSeconds).setOnComplete([this, shown] {
            CompleteAnimation();
            setShown(shown, false);
        });
    });
}

void MenuPage::CompleteAnimation() { isAnimating = false; }

}  // namespace NewCarController
