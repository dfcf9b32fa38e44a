#pragma once
// The settings panel. It also holds the game's shared sound clips and the
// source one-shot effects play on, which the race reaches through `instance`.
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"

class SettingsPanel : public engine::Component {
public:
    static inline engine::Ref<SettingsPanel> instance;

    engine::Ref<engine::Image> hapticsOnIndicator;
    engine::Ref<engine::Image> hapticsOffIndicator;
    engine::Ref<engine::Image> soundsOnIndicator;
    engine::Ref<engine::Image> soundsOffIndicator;
    engine::AudioClipPtr carIdleSFX;
    engine::AudioClipPtr carSpeedUpSFX;
    engine::AudioClipPtr carSpeedDownSFX;
    engine::Ref<engine::AudioSource> buttonSFXAS;
    engine::AudioClipPtr buttonClickSFX;
    engine::AudioClipPtr boostStart;
    engine::AudioClipPtr boostLoop;
    engine::AudioClipPtr boostEnd;
    engine::AudioClipPtr cashCollectingSFX;
    engine::AudioClipPtr winSFX;
    engine::AudioClipPtr looseSFX;
    engine::AudioClipPtr carCrashSFX;

    void OnButtonClickSound();

    void onCreate() override;
};
