#include "garage/SettingsPanel.h"

void SettingsPanel::onCreate() {
    if (!instance) instance = this;
}

void SettingsPanel::OnButtonClickSound() { buttonSFXAS->playOneShot(buttonClickSFX, 1.0f); }
