#pragma once
// The settings panel: sound, haptics, graphics quality and steering
// sensitivity, applied when it starts and saved at each change; the one place
// the player switches sound and haptics. Its clips and the source one-shot
// effects play on are the sound bank's, so what the scene puts here the race
// plays without looking for the panel.
#include <vector>

#include "garage/SoundBank.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"

class SettingsPanel : public engine::Component {
public:
    static inline engine::Ref<SettingsPanel> instance;

    static constexpr int kMinSensitivity = 1;
    static constexpr int kMaxSensitivity = 5;

    engine::Ref<engine::Image> hapticsOnIndicator;
    engine::Ref<engine::Image> hapticsOffIndicator;
    engine::Ref<engine::Image> soundsOnIndicator;
    engine::Ref<engine::Image> soundsOffIndicator;
    // The clips and the one-shot source below are the sound bank's own slots.
    engine::AudioClipPtr& carIdleSFX = sounds().carIdleSFX;
    engine::AudioClipPtr& carSpeedUpSFX = sounds().carSpeedUpSFX;
    engine::AudioClipPtr& carSpeedDownSFX = sounds().carSpeedDownSFX;
    engine::Ref<engine::AudioSource>& buttonSFXAS = sounds().oneShotSource;
    engine::AudioClipPtr& buttonClickSFX = sounds().buttonClickSFX;
    // Entry 3 - q marks quality q, so the marks run lowest to highest from the left.
    std::vector<engine::Ref<engine::Object>> graphicsQualityIndicators;
    engine::Ref<engine::Slider> carSensitivitySlider;
    engine::AudioClipPtr& boostStart = sounds().boostStart;
    engine::AudioClipPtr& boostLoop = sounds().boostLoop;
    engine::AudioClipPtr& boostEnd = sounds().boostEnd;
    engine::AudioClipPtr& cashCollectingSFX = sounds().cashCollectingSFX;
    engine::AudioClipPtr& winSFX = sounds().winSFX;
    engine::AudioClipPtr& looseSFX = sounds().looseSFX;
    engine::AudioClipPtr& carCrashSFX = sounds().carCrashSFX;

    void setSettings();
    void SwitchSound();
    void SwitchHaptic();
    void SelectGraphicQuality(int index);
    void SensitivitySliderChanged(float val);
    void OnButtonClickSound();

    void SetHapticsSettings();
    void SetSoundSettings();
    void SetQualitySettings();
    void setCarSensitivity();

    void onCreate() override;
    void onStart() override;
};
