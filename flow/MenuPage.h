#pragma once
// The menu page before a race: the level number, the boss race's badge, the
// race music switch, and the two popups that open over it (cash too low, a
// new car unlocked).
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace NewCarController {

class MenuPage {
public:
    engine::Ref<engine::Object> gameMenuPage;
    engine::Ref<engine::TextLabel> menuLevelIndicator;
    // The menu page's word that this is a boss race; shown on boss levels only.
    engine::Ref<engine::Object> bossLevelBadge;
    engine::Ref<engine::Object> BGM;
    engine::Ref<engine::Object> newCarUnlockedUI;
    engine::Ref<engine::Image> newCarIconImage;
    engine::Ref<engine::Object> noCashPopupObj;
    bool isAnimating = false;  // while the no-cash popup plays

    void showBossLevel(bool shown);
    // The race begins: the page goes and the race music starts.
    void leaveForTheRace();
    // Grows in, holds and shrinks away; calls while it plays do nothing.
    void PlayNoCashPopupAnim();
    void CompleteAnimation();
};

}  // namespace NewCarController
