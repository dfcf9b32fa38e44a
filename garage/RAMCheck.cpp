#include "garage/RAMCheck.h"

#include "garage/GameData.h"
#include "garage/GraphicsQuality.h"

namespace {
// Weak devices get the lightest quality, strong ones the full picture.
constexpr int kLowClassQuality = graphics_quality::kLowest;
constexpr int kMediumClassQuality = 1;
constexpr int kHighClassQuality = graphics_quality::kHighest;
}  // namespace

void RAMCheck::onStart() {
    world().application().targetFrameRate = 60;
    if (GameData::HasQualitySettings()) return;
    CheckMemory(engine::systemMemoryMB());
}

void RAMCheck::CheckMemory(int megabytes) {
    const float gigabytes = static_cast<float>(megabytes) * (1.0f / 1024.0f);
    SettingsPanel& panel = SP.get();
    if (gigabytes <= static_cast<float>(lowSpecThreshold)) {
        isVerylow = true;
        panel.SelectGraphicQuality(kLowClassQuality);
        engine::log::debug("Low-spec device detected. Quality level set to Low.");
    } else if (gigabytes <= static_cast<float>(mediumSpecThreshold)) {
        isVerylow = false;
        panel.SelectGraphicQuality(kMediumClassQuality);
        engine::log::debug("Medium-spec device detected. Quality level set to Medium.");
    } else {
        isVerylow = false;
        panel.SelectGraphicQuality(kHighClassQuality);
        engine::log::debug("High-spec device detected. Quality level set to High.");
    }
}
