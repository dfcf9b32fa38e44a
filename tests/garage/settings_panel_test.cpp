#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/SettingsPage.h"
#include "flow/InputManager.h"
#include "garage/GameData.h"
#include "garage/GraphicsQuality.h"
#include "garage/HapticFeedback.h"
#include "garage/LightSettings.h"
#include "garage/RAMCheck.h"
#include "garage/SettingsPanel.h"
#include "garage/SoundBank.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/haptics.h"
#include "platform/engine/render.h"
#include "platform/engine/store.h"
#include "platform/engine/ui.h"
#include "tests/support/temporary_store.h"

namespace {

using NewCarController::InputManager;

// Matches a part of a line, so callers can search for the ending that several messages share. It
// sees everything logged since the last engine::log::clear(), so clear first when a line must come
// from one particular step.
bool loggedLine(const std::string& text) {
    for (const auto& line : engine::log::lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// The settings as the race scene holds them, over a store the test fills first.
class SettingsTest : public ::testing::Test {
protected:
    // Without this, lines from an earlier test could satisfy loggedLine() or break a check that
    // nothing was logged.
    void SetUp() override { engine::log::clear(); }
    // Kept apart from SetUp() so that a test can write to the store before the scene exists. When
    // it returns, one frame has run and the saved values have been applied. The panel and steering
    // accessors must not be used before it.
    void start() {
        world.build([&] {
            world.createObject("Input").addComponent<InputManager>();
            engine::Object& canvas = world.createObject("Canvas");
            canvas.addComponent<engine::Canvas>();
            settings = content::buildSettings(world, canvas);
        });
        world.frame(1.0f / 60.0f);
    }
    SettingsPanel& panel() { return *settings.panel; }
    InputManager& steering() { return InputManager::Instance(); }
    bool indicatorShown(const engine::Ref<engine::Image>& image) { return image->object().activeSelf(); }
    // Returns the index of the one active mark, -1 when none is active and -2 when two or more
    // are. Once -2 is reached it stays, because only -1 can turn into an index. Neither negative
    // value can equal an expected mark from 0 to 3, so one comparison checks both the right mark
    // and that it is alone.
    int shownQualityMark() {
        int shown = -1;
        for (std::size_t i = 0; i < panel().graphicsQualityIndicators.size(); ++i)
            if (panel().graphicsQualityIndicators[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }

    // Declared first, so it is built before the world and destroyed after it. The world's objects
    // therefore have the temporary store for their whole life.
    testing_store::TemporaryStore store;
    engine::World world;
    content::Settings settings;
};

TEST_F(SettingsTest, AFreshInstallSoundsHapticsOnAndSteersWithTwo) {
    start();
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
    EXPECT_TRUE(indicatorShown(panel().soundsOnIndicator));
    EXPECT_FALSE(indicatorShown(panel().soundsOffIndicator));
    EXPECT_TRUE(indicatorShown(panel().hapticsOnIndicator));
    EXPECT_FALSE(indicatorShown(panel().hapticsOffIndicator));
    EXPECT_EQ(steering().m_InputSensitivity, 2.0f);
    EXPECT_EQ(panel().carSensitivitySlider->value(), 2.0f);
    // The memory check chose a quality and saved it; exactly its mark shows.
    ASSERT_TRUE(GameData::HasQualitySettings());
    // The marks run opposite to the levels: level 0, the best picture, lights mark 3, and level 3
    // lights mark 0.
    EXPECT_EQ(shownQualityMark(), 3 - GameData::GetQualitySettings());
}

// A whole number as saved, and the value that steering and slider must show for it.
struct SavedSensitivity {
    int stored;
    float applied;
};

// Saved 1, 4 and 5 are used as they are, while 0, -3 and 9 fall back to 2. For 9, both steering
// and slider read 2.0 but the store still holds 9.
TEST_F(SettingsTest, TheSavedSensitivityReachesTheTouchInputAtStart) {
    start();
    for (const SavedSensitivity c :
         {SavedSensitivity{4, 4.0f}, {1, 1.0f}, {5, 5.0f}, {0, 2.0f}, {-3, 2.0f}, {9, 2.0f}}) {
        SCOPED_TRACE(c.stored);
        GameData::SetSensitivity(c.stored);
        // 1.5 is not an expected result of any case, so a pass proves that setSettings() wrote the
        // value and did not just leave the previous one.
        steering().setSensitivity(1.5f);
        panel().setSettings();
        EXPECT_EQ(steering().m_InputSensitivity, c.applied);
        EXPECT_EQ(panel().carSensitivitySlider->value(), c.applied);
        EXPECT_EQ(GameData::GetSensitivity(), c.stored) << "an unusable value is not rewritten";
    }
}

TEST_F(SettingsTest, SensitivityFromASavedValueAtSceneStart) {
    // Saved before start(), unlike the cases above, so this covers the scene's own startup and not
    // a later call to setSettings().
    GameData::SetSensitivity(4);
    start();
    EXPECT_EQ(steering().m_InputSensitivity, 4.0f);
}

TEST_F(SettingsTest, TheSliderStoresWholeStepsAndSteersWithThemAtOnce) {
    start();
    // The fraction is dropped, not rounded: 3.7 becomes 3, and the slider itself is moved back to
    // 3.0 to match what was stored.
    panel().SensitivitySliderChanged(3.7f);
    EXPECT_EQ(GameData::GetSensitivity(), 3);
    EXPECT_EQ(steering().m_InputSensitivity, 3.0f);
    EXPECT_EQ(panel().carSensitivitySlider->value(), 3.0f);
    // Through the slider itself, as a drag ends.
    panel().carSensitivitySlider->setValue(5.0f);
    EXPECT_EQ(GameData::GetSensitivity(), 5);
    EXPECT_EQ(steering().m_InputSensitivity, 5.0f);
}

TEST_F(SettingsTest, TheSoundSwitchMutesAndRestoresTheMasterVolume) {
    start();
    panel().SwitchSound();
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);
    EXPECT_TRUE(indicatorShown(panel().soundsOffIndicator));
    EXPECT_FALSE(indicatorShown(panel().soundsOnIndicator));
    panel().SwitchSound();
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
    EXPECT_TRUE(GameData::GetBool("soundState"));

    // A damaged flag reads off; one switch turns it on and stores 1.
    engine::store().setInt("soundState", 5);
    panel().setSettings();
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);
    panel().SwitchSound();
    EXPECT_EQ(engine::store().getInt("soundState", 0), 1);
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
}

// What the scene gives the panel is what the race plays: the panel's clips and
// source are the sound bank's, and the shared source is quiet while sound is off.
TEST_F(SettingsTest, ThePanelsSoundsAreTheBanksAndItsClickFollowsTheSoundSwitch) {
    start();
    ASSERT_TRUE(panel().buttonSFXAS);
    EXPECT_EQ(sounds().oneShotSource.ptr(), panel().buttonSFXAS.ptr());
    const engine::AudioClipPtr win = engine::AudioClip::fromFloat("won", 100, std::vector<float>(100, 0.0f));
    panel().winSFX = win;
    EXPECT_EQ(sounds().winSFX, win);

    const std::string click = panel().buttonClickSFX->name;
    const auto clicks = [&] {
        return std::count_if(engine::audio().events().begin(), engine::audio().events().end(), [&](const auto& e) {
            return e.kind == engine::AudioEventKind::PlayOneShot && e.clip == click;
        });
    };
    panel().OnButtonClickSound();
    EXPECT_EQ(clicks(), 1);
    panel().SwitchSound();
    panel().OnButtonClickSound();
    EXPECT_EQ(clicks(), 1);
}

TEST_F(SettingsTest, TheGhostSwitchHidesTheBestRunAndKeepsTheChoice) {
    start();
    engine::Object& on = engine::require(world.findByName("GHOST On"), "the ghost switch's ON");
    ASSERT_TRUE(GameData::GetGhostShown());
    EXPECT_TRUE(on.activeSelf());
    // Clicking the real button also covers its wiring to the panel. The ON object is looked up
    // beforehand, and the same reference is checked again after it has been hidden.
    engine::require(world.findByName("GHOST Switch"), "the ghost switch").getComponent<engine::Button>()->click();
    EXPECT_FALSE(GameData::GetGhostShown());
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(engine::require(world.findByName("GHOST Off"), "OFF").activeSelf());
}

// What one requested level must do to the picture. The asked level may lie outside 0 to 3; applied
// is the level after it has been limited to that range.
struct QualityCase {
    int asked;
    int applied;
    float renderScale;
    bool smoothUpscale;
    float particleDensity;
    bool aberration;
};

TEST_F(SettingsTest, EachQualityStepGivesUpMoreOfThePicture) {
    start();
    const QualityCase cases[] = {
        {0, 0, 1.0f, true, 1.0f, true},   {1, 1, 1.0f, true, 0.75f, true},  {2, 2, 0.75f, true, 0.5f, false},
        {3, 3, 0.5f, false, 0.3f, false}, {7, 3, 0.5f, false, 0.3f, false}, {-2, 0, 1.0f, true, 1.0f, true},
    };
    // All cases run in one scene, so each level has to set every value again and cannot rely on
    // the last one. Asking for 7 applies 3 with half the render scale, and the following -2
    // applies 0 and must bring back full scale, smoothing and post-processing.
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.asked);
        panel().SelectGraphicQuality(c.asked);
        const engine::RenderService& render = engine::render();
        EXPECT_EQ(render.textureQualityLevel(), c.applied);
        EXPECT_FLOAT_EQ(render.renderScale, c.renderScale);
        EXPECT_EQ(render.smoothUpscale, c.smoothUpscale);
        EXPECT_FLOAT_EQ(render.particleDensity, c.particleDensity);
        EXPECT_EQ(render.postProcessing, c.aberration);
        EXPECT_EQ(GameData::GetQualitySettings(), c.applied) << "saves what it applies";
        EXPECT_EQ(shownQualityMark(), 3 - c.applied);
    }
}

TEST_F(SettingsTest, AQualityButtonPressAppliesItsLevel) {
    start();
    engine::Object* low = nullptr;
    for (engine::Button* button : world.findAll<engine::Button>(true))
        if (button->object().name() == "Quality LOW") low = &button->object();
    ASSERT_NE(low, nullptr);
    // LOW is level 3, the highest number, since levels count downwards in quality.
    low->getComponent<engine::Button>()->click();
    EXPECT_EQ(GameData::GetQualitySettings(), 3);
    EXPECT_FALSE(engine::render().postProcessing);
}

TEST_F(SettingsTest, ASavedQualityHoldsAcrossSceneStarts) {
    GameData::SetQualitySettings(2);
    start();
    EXPECT_EQ(engine::render().textureQualityLevel(), 2);
    EXPECT_EQ(GameData::GetQualitySettings(), 2);
    // This is the ending shared by the three memory check messages, so its absence shows that no
    // device class was chosen over the saved level.
    EXPECT_FALSE(loggedLine("device detected. Quality level set to"));
}

struct MemoryCase {
    int megabytes;
    int quality;
    bool veryLow;
    const char* message;
};

TEST_F(SettingsTest, TheMemoryCheckSortsDevicesIntoThreeClasses) {
    start();
    RAMCheck& check = *world.findFirst<RAMCheck>();
    const MemoryCase cases[] = {
        {2048, 3, true, "Low-spec device detected. Quality level set to Low."},
        {4096, 3, true, "Low-spec device detected. Quality level set to Low."},
        {4097, 1, false, "Medium-spec device detected. Quality level set to Medium."},
        {6144, 1, false, "Medium-spec device detected. Quality level set to Medium."},
        {6145, 0, false, "High-spec device detected. Quality level set to High."},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.megabytes);
        engine::log::clear();
        check.CheckMemory(c.megabytes);
        EXPECT_EQ(GameData::GetQualitySettings(), c.quality);
        EXPECT_EQ(engine::render().textureQualityLevel(), c.quality);
        EXPECT_EQ(check.isVerylow, c.veryLow);
        // Outside tools read these lines: the whole line, word for word.
        const auto& lines = engine::log::lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.text == c.message; }));
    }
}

TEST_F(SettingsTest, TheFirstLaunchTakesTheQualityOfThisDevicesMemory) {
    start();
    const int gigabytes = engine::systemMemoryMB() / 1024;
    EXPECT_EQ(GameData::GetQualitySettings(), gigabytes <= 4 ? 3 : gigabytes <= 6 ? 1 : 0);
    EXPECT_TRUE(loggedLine("device detected. Quality level set to"));
}

TEST_F(SettingsTest, HapticsRumbleAGamepadOnlyWhileTheSwitchIsOn) {
    start();
    int played = 0;
    engine::Rumble last;
    engine::haptics().setDevice({[] { return true; },
                                 [&](const engine::Rumble& r) {
                                     ++played;
                                     last = r;
                                 }});
    playHaptic(Haptic::Crash);
    EXPECT_EQ(played, 1);
    EXPECT_GT(last.seconds, 0.0f);
    panel().SwitchHaptic();
    EXPECT_TRUE(indicatorShown(panel().hapticsOffIndicator));
    playHaptic(Haptic::Boost);
    EXPECT_EQ(played, 1);

    // Without a device with rumble nothing happens and nothing is logged.
    panel().SwitchHaptic();
    engine::haptics().setDevice({[] { return false; }, [&](const engine::Rumble&) { ++played; }});
    engine::log::clear();
    playHaptic(Haptic::Crash);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(engine::log::lines().empty());
    engine::haptics().setDevice({});
}

struct LightCase {
    int level;
    std::size_t colour;
};

TEST(LightSettings, LevelsCycleThroughTheColours) {
    testing_store::TemporaryStore store;
    engine::World world;
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // With three colours the level wraps around: 7 gives colour 1 and 6 gives colour 0. Level -1
    // gives colour 2, the last one, where a plain C++ remainder would be -1 and no valid index.
    for (const LightCase c : {LightCase{0, 0}, {7, 1}, {6, 0}, {-1, 2}}) {
        SCOPED_TRACE(c.level);
        GameData::SetCurrentLevelIndex(c.level);
        // The colours are filled in after the component is added, so the light has to read them
        // during the frame that follows.
        auto& light = world.createObject("Light").addComponent<LightSettings>();
        for (const glm::vec4& colour : colours) light.colorSettings.push_back({colour});
        world.frame(1.0f / 60.0f);
        EXPECT_EQ(engine::render().ambientColor, colours[c.colour]);
    }
    // No colours at all: the light stays and the scene goes on.
    engine::render().ambientColor = {0.1f, 0.2f, 0.3f, 1.0f};
    world.createObject("Empty Light").addComponent<LightSettings>();
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(engine::render().ambientColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
