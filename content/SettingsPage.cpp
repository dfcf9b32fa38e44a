#include "content/SettingsPage.h"

#include <array>
#include <string>

#include "content/Sounds.h"
#include "content/Widgets.h"
#include "garage/GameData.h"
#include "garage/LightSettings.h"
#include "garage/RAMCheck.h"
#include "garage/SettingsPanel.h"
#include "garage/SoundBank.h"
#include "platform/engine/audio.h"
#include "presentation/GhostCar.h"

namespace content {

namespace {

using namespace widgets;

const glm::vec4 kOn{0.25f, 0.72f, 0.35f, 1.0f};
const glm::vec4 kOff{0.45f, 0.47f, 0.52f, 1.0f};
const glm::vec4 kTrack{0.12f, 0.16f, 0.28f, 1.0f};

// Five ambient tints around the daylight the levels are dressed for, one per
// level in turn.
const std::array<glm::vec4, 5> kLevelLight{{
    {0.42f, 0.45f, 0.52f, 1.0f},
    {0.50f, 0.45f, 0.40f, 1.0f},
    {0.38f, 0.44f, 0.56f, 1.0f},
    {0.48f, 0.47f, 0.42f, 1.0f},
    {0.44f, 0.40f, 0.52f, 1.0f},
}};

// A switch: a caption and a button showing ON or OFF; returns the button.
struct Switch {
    engine::Button* button;
    engine::Image* on;
    engine::Image* off;
};

Switch switchRow(engine::World& world, engine::Object& panel, const std::string& name, float height) {
    label(world, name + " Caption", panel, {0.3f, height}, name, 48.0f);
    engine::Button& toggle = panelButton(world, name + " Switch", panel, {0.7f, height}, {220.0f, 124.0f}, "", "", {});
    tinted(*toggle.object().getComponent<engine::Image>(), glm::vec4(0.0f));
    // Plain colour, not the dark pill: ON reads green and OFF grey at a glance.
    engine::Image& on = tinted(backing(world, name + " On", toggle.object(), ""), kOn);
    label(world, name + " On Text", on.object(), {0.5f, 0.52f}, "ON", 40.0f);
    engine::Image& off = tinted(backing(world, name + " Off", toggle.object(), ""), kOff);
    label(world, name + " Off Text", off.object(), {0.5f, 0.52f}, "OFF", 40.0f);
    return {&toggle, &on, &off};
}

// The ghost of the best run on this level: shown or hidden, saved at once.
void ghostRow(engine::World& world, engine::Object& panel, float height) {
    const Switch ghost = switchRow(world, panel, "GHOST", height);
    // References to the two objects are copied into the closure, since the local Switch is gone by
    // the time the button is pressed.
    engine::Ref<engine::Object> on = ghost.on->object(), off = ghost.off->object();
    const auto show = [on, off](bool shown) {
        on->setActive(shown);
        off->setActive(!shown);
    };
    // This row has no indicators in the settings panel, so the saved state is put on the pills
    // here.
    show(GameData::GetGhostShown());
    ghost.button->onClick.push_back([show] {
        // Read again at each press, not remembered in the closure, so a change made elsewhere is
        // respected. With the ghost shown, a press computes false, passes it to GhostCar and swaps
        // the pills to OFF.
        const bool shown = !GameData::GetGhostShown();
        GhostCar::SetGhostShown(shown);
        show(shown);
    });
}

void qualityRow(engine::World& world, engine::Object& panel, SettingsPanel& settings, float height) {
    label(world, "Quality Caption", panel, {0.5f, height + 0.08f}, "GRAPHICS", 44.0f);
    // Lowest to highest from the left; the mark under button i is entry i, which
    // shows for quality 3 - i.
    const std::array<const char*, 4> names{"LOW", "MEDIUM", "HIGH", "FULL"};
    engine::Ref<SettingsPanel> target = settings;
    for (int i = 0; i < 4; ++i) {
        const float x = 0.17f + 0.22f * static_cast<float>(i);
        const int quality = 3 - i;
        engine::Button& choice =
            panelButton(world, std::string("Quality ") + names[i], panel, {x, height}, {210.0f, 124.0f}, "button",
                        names[i], [target, quality] { target->SelectGraphicQuality(quality); });
        // The choices wait in grey; the chosen one shows filled, its mark a lit face with the same caption.
        tinted(*choice.object().getComponent<engine::Image>(), kOff);
        engine::Image& mark = backing(world, std::string("Quality Mark ") + names[i], choice.object(), "button");
        label(world, std::string("Quality Mark Label ") + names[i], mark.object(), {0.5f, 0.52f}, names[i],
              124.0f * 0.4f);
        settings.graphicsQualityIndicators.emplace_back(mark.object());
    }
}

engine::Slider& sensitivitySlider(engine::World& world, engine::Object& panel, float height) {
    label(world, "Sensitivity Caption", panel, {0.5f, height + 0.08f}, "STEERING SENSITIVITY", 44.0f);
    engine::Image& track =
        tinted(image(world, "Sensitivity", panel, {0.5f, height}, {700.0f, 36.0f}, "", true), kTrack);
    auto& slider = track.object().addComponent<engine::Slider>();
    slider.minValue = static_cast<float>(SettingsPanel::kMinSensitivity);
    slider.maxValue = static_cast<float>(SettingsPanel::kMaxSensitivity);
    slider.wholeNumbers = true;
    engine::Image& fill =
        tinted(image(world, "Sensitivity Fill", track.object(), {0.0f, 0.5f}, {0.0f, 36.0f}, ""), kGold);
    fill.place({0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    slider.fillRect = fill;
    slider.handleRect = image(world, "Sensitivity Handle", track.object(), {0.5f, 0.5f}, {56.0f, 56.0f}, "coin");
    for (int step = SettingsPanel::kMinSensitivity; step <= SettingsPanel::kMaxSensitivity; ++step) {
        const float x = static_cast<float>(step - SettingsPanel::kMinSensitivity) /
                        static_cast<float>(SettingsPanel::kMaxSensitivity - SettingsPanel::kMinSensitivity);
        label(world, "Sensitivity " + std::to_string(step), track.object(), {x, -1.3f}, std::to_string(step), 32.0f);
    }
    return slider;
}

}  // namespace

Settings buildSettings(engine::World& world, engine::Object& parent) {
    // The live part, checked and applied at start. Its clips and its one-shot
    // source fill the sound bank the race plays from.
    engine::Object& live = world.createObject("Settings");
    auto& settings = live.addComponent<SettingsPanel>();
    settings.buttonSFXAS = live.addComponent<engine::AudioSource>();
    loadSoundClips(sounds());
    live.addComponent<RAMCheck>().SP = settings;
    auto& light = live.addComponent<LightSettings>();
    for (const glm::vec4& colour : kLevelLight) light.colorSettings.push_back({colour});

    engine::Object& page = world.createObject("Settings Page", &parent.transform());
    page.addComponent<engine::Widget>().stretch();
    panelBacking(world, "Settings Cover", page, "", {0.0f, 0.0f, 0.0f, 0.55f});
    engine::Object& panel = node(world, "Settings Panel", page, {0.5f, 0.5f}, {1040.0f, 1060.0f});
    panelBacking(world, "Settings Backing", panel, "panel");
    label(world, "Settings Title", panel, {0.5f, 0.91f}, "SETTINGS", 80.0f, kGold);

    engine::Ref<SettingsPanel> target = settings;
    const Switch sound = switchRow(world, panel, "SOUND", 0.82f);
    sound.button->onClick.push_back([target] { target->SwitchSound(); });
    settings.soundsOnIndicator = *sound.on;
    settings.soundsOffIndicator = *sound.off;
    const Switch haptics = switchRow(world, panel, "VIBRATION", 0.7f);
    haptics.button->onClick.push_back([target] { target->SwitchHaptic(); });
    settings.hapticsOnIndicator = *haptics.on;
    settings.hapticsOffIndicator = *haptics.off;
    ghostRow(world, panel, 0.58f);

    qualityRow(world, panel, settings, 0.4f);
    engine::Slider& slider = sensitivitySlider(world, panel, 0.22f);
    slider.onValueChanged.push_back([target](float value) { target->SensitivitySliderChanged(value); });
    settings.carSensitivitySlider = slider;

    engine::Ref<engine::Object> shown = page;
    panelButton(world, "Settings Back", panel, {0.5f, 0.075f}, {260.0f, 124.0f}, "button", "BACK",
                [shown] { shown->setActive(false); });
    page.setActive(false);
    return {&settings, &page};
}

}  // namespace content
