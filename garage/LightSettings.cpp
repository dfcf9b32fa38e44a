#include "garage/LightSettings.h"

#include "garage/GameData.h"
#include "platform/engine/render.h"

void LightSettings::onStart() {
    if (colorSettings.empty()) {
        engine::log::warning("LightSettings has no colours; the ambient light stays as it is");
        return;
    }
    // A negative level index (a damaged save) still lands on a colour.
    const int count = static_cast<int>(colorSettings.size());
    const int index = ((GameData::GetCurrentLevelIndex() % count) + count) % count;
    applyColor(index);
}

void LightSettings::applyColor(int index) {
    engine::render().ambientColor = engine::at(colorSettings, static_cast<std::size_t>(index)).skyColor;
}
