#pragma once
// Gives each level an ambient light colour, cycling through the list.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

struct ColorSetting {
    glm::vec4 skyColor{1.0f};
};

class LightSettings : public engine::Component {
public:
    std::vector<ColorSetting> colorSettings;

    void applyColor(int index);

    void onStart() override;
};
