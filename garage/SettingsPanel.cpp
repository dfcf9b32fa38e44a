#include "garage/SettingsPanel.h"

#include <cmath>
#include <string>

#include "garage/GameData.h"
#include "garage/GraphicsQuality.h"
#include "garage/SteeringSensitivity.h"

namespace {

constexpr int kDefaultSensitivity = 2;

// An indicator is shown or hidden whole, with any caption on it.
void draw(const engine::Ref<engine::Image>& image, bool shown) {
    if (auto* target = image.ptr()) target->object().setActive(shown);
}

// A damaged store may hold any number; 0 would switch steering off and a negative reverse it.
int usableSensitivity(int stored) {
    if (stored >= SettingsPanel::kMinSensitivity && stored <= SettingsPanel::kMaxSensitivity) return stored;
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::log::warning("saved steering sensitivity " + std::to_string(stored) + " is outside " +
                             std::to_string(SettingsPanel::kMinSensitivity) + ".." +
                             std::to_string(SettingsPanel::kMaxSensitivity) + "; steering with " +
                             std::to_string(kDefaultSensitivity));
    }
    return kDefaultSensitivity;
}

}  // namespace

void SettingsPanel::onCreate() {
    if (!instance) instance = this;
}

void SettingsPanel::onStart() { setSettings(); }

void SettingsPanel::setSettings() {
    SetHapticsSettings();
    SetSoundSettings();
    SetQualitySettings();
    setCarSensitivity();
}

void SettingsPanel::SetHapticsSettings() {
    const bool on = GameData::GetBool("hapticState");
    draw(hapticsOnIndicator, on);
    draw(hapticsOffIndicator, !on);
}

void SettingsPanel::SetSoundSettings() {
    const bool on = GameData::GetBool("soundState");
    draw(soundsOnIndicator, on);
    draw(soundsOffIndicator, !on);
    engine::audio().setMasterVolume(on ? 1.0f : 0.0f);
}

void SettingsPanel::SetQualitySettings() { SelectGraphicQuality(GameData::GetQualitySettings()); }

void SettingsPanel::setCarSensitivity() {
    const int sensitivity = usableSensitivity(GameData::GetSensitivity());
    // Switched off or not: the value must be in place when the input comes back on.
    for (SteeringSensitivity* steering : engine::findAll<SteeringSensitivity>(true))
        steering->setSensitivity(static_cast<float>(sensitivity));
    // Without notifying: the slider's change event would only store the same value again.
    if (auto* slider = carSensitivitySlider.ptr()) slider->setValueWithoutNotify(static_cast<float>(sensitivity));
}

void SettingsPanel::SwitchSound() {
    GameData::SetBool("soundState", !GameData::GetBool("soundState"));
    SetSoundSettings();
}

void SettingsPanel::SwitchHaptic() {
    GameData::SetBool("hapticState", !GameData::GetBool("hapticState"));
    SetHapticsSettings();
}

// The quality is applied and saved before the marks are touched, so a
// scene with too few marks still gets the quality it asked for.
void SettingsPanel::SelectGraphicQuality(int index) {
    const int quality = graphics_quality::clamped(index);
    graphics_quality::apply(quality);
    GameData::SetQualitySettings(quality);
    for (const auto& indicator : graphicsQualityIndicators)
        if (auto* mark = indicator.ptr()) mark->setActive(false);
    engine::at(graphicsQualityIndicators, static_cast<std::size_t>(graphics_quality::kLowest - quality))
        ->setActive(true);
}

void SettingsPanel::SensitivitySliderChanged(float val) {
    GameData::SetSensitivity(static_cast<int>(std::floor(val)));
    setCarSensitivity();
}

void SettingsPanel::OnButtonClickSound() { sounds().playOneShot(buttonClickSFX, 1.0f); }
