#pragma once
// The legacy flow's panels: main menu, gameplay, level finish, settings,
// store and garage, and the start of the race.
#include <vector>

#include "legacy/LegacyRules.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

class GameUIManager : public engine::Component {
public:
    static inline engine::Ref<GameUIManager> Agent;

    std::vector<engine::Ref<engine::Object>> UIPanels;  // by legacy_rules::Panel
    engine::Ref<engine::Object> CurrencyPanel;
    std::vector<engine::Ref<engine::Object>> GraphicsHighlightImg;
    bool isSoundOn = true;
    std::vector<engine::Ref<engine::Object>> SoundOnImg;  // on, off
    bool isHapticsOn = true;
    std::vector<engine::Ref<engine::Object>> HapticsOnImg;  // on, off
    std::vector<engine::Ref<engine::TextLabel>> LevelText;
    engine::Ref<engine::Object> CurrentCar;
    engine::Ref<engine::Object> AICar;
    engine::Ref<engine::Object> MainCam;  // carries the chase camera
    bool Levelfinished = false;

    int order() const override { return legacy_rules::order::GameUIManager; }
    void onCreate() override;
    void onStart() override;
    void onFrame(float dt) override;

    void OnMainMenu();
    void OnGameplayUI();
    void OnLevelFinish();
    void OnSettings();
    void OnStorePanel();
    void OnGaragePanel();
    void ResetPanel();
    void CurrentLevel();
    void SetQualityLevel(int level);
    void Sound(bool sound);
    void Haptics(bool haptic);

private:
    void show(legacy_rules::Panel panel);
    void givePlayerControl(bool control);
    // Set by the main menu, cleared when the race starts: the switch to gameplay happens once.
    bool waitingForRaceStart_ = false;
};
