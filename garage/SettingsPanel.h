#pragma once
// The settings panel: sound, haptics, graphics quality and steering
// sensitivity, applied when it starts and saved at each change. It also holds
// the game's shared sound clips and the source one-shot effects play on,
// which the race reaches through `instance`, so it lives from scene start on
// even while its panel is hidden.
#include <vector>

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
    engine::AudioClipPtr carIdleSFX;
    engine::AudioClipPtr carSpeedUpSFX;
    engine::AudioClipPtr carSpeedDownSFX;
    engine::Ref<engine::AudioSource> buttonSFXAS;
    engine::AudioClipPtr buttonClickSFX;
    // Entry 3 - q marks quality q, so the marks run lowest to highest from the left.
    std::vector<engine::Ref<engine::Object>> graphicsQualityIndicators;
    engine::Ref<engine::Slider> carSensitivitySlider;
    engine::AudioClipPtr boostStart;
    engine::AudioClipPtr boostLoop;
    engine::AudioClipPtr boostEnd;
    engine::AudioClipPtr cashCollectingSFX;
    engine::AudioClipPtr winSFX;
    engine::AudioClipPtr looseSFX;
    engine::AudioClipPtr carCrashSFX;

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

    // A short rumble on the player's gamepad while haptics are on.
    enum class Haptic { Crash, Boost };
    void PlayHaptic(Haptic kind);

    void onCreate() override;
    void onStart() override;
};
