#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/input_script.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "tests/support/test_world.h"

namespace {

using engine::headless::InputScript;

class Controls : public ::testing::Test {
protected:
    Controls() {
        world.service<engine::Input>().setScreenSize(1080, 1920);
        canvas = &world.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    // An image at the screen point `centre` with a control on it.
    template <class T>
    T& control(const char* name, glm::vec2 centre, glm::vec2 size) {
        engine::Object& o = world.createObject(name, &canvas->transform());
        o.addComponent<engine::Image>().place({0, 0}, {0, 0}, centre, size);
        return o.addComponent<T>();
    }
    void play(const InputScript& script) {
        script.play(world.service<engine::Input>());
        world.frames(script.length() + 1);
    }

    testsupport::TestWorld world;
    engine::Object* canvas = nullptr;
};

TEST_F(Controls, ButtonClicksOnceWhenPressedAndReleasedOverIt) {
    auto& button = control<engine::Button>("button", {300, 300}, {200, 100});
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    // A label on the button takes the hit; the press goes to the button under it.
    auto& label = world.createObject("label", &button.transform()).addComponent<engine::TextLabel>();
    label.stretch();

    // The button spans x 200 to 400 and y 250 to 350, so the finger is still on it at {320, 310}.
    play(InputScript().touchDown(0, 0, {300, 300}).touchMove(2, 0, {320, 310}).touchUp(4, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());

    play(InputScript().touchDown(0, 0, {300, 300}).touchMove(1, 0, {800, 800}).touchUp(2, 0));
    EXPECT_EQ(clicks, 1) << "released away from the button";

    play(InputScript().touchDown(0, 0, {800, 800}).touchMove(1, 0, {300, 300}).touchUp(2, 0));
    EXPECT_EQ(clicks, 1) << "pressed elsewhere";

    button.interactable = false;
    play(InputScript().tap(0, {300, 300}));
    EXPECT_EQ(clicks, 1) << "not interactable";
}

TEST_F(Controls, ADisabledButtonOnTopStillKeepsThePressFromTheOneBehind) {
    auto& behind = control<engine::Button>("behind", {300, 300}, {400, 400});
    auto& front = control<engine::Button>("front", {300, 300}, {100, 100});
    int behindClicks = 0;
    behind.onClick.push_back([&] { ++behindClicks; });
    front.interactable = false;
    // front covers 250 to 350 both ways and takes this tap. The later tap at x 450 misses it but
    // is still on behind, which spans 100 to 500.
    play(InputScript().tap(0, {300, 300}));
    EXPECT_EQ(behindClicks, 0);
    play(InputScript().tap(0, {450, 300}));
    EXPECT_EQ(behindClicks, 1);
}

// A scene's manager that its button needs: ready once started.
class SceneManager : public engine::Component {
public:
    bool ready = false;
    void onStart() override { ready = true; }
};

TEST_F(Controls, APressOnAFreshScenesFirstFrameFindsTheSceneStarted) {
    // A finger already down when a scene loads (a tap during a reload) presses
    // its full-screen button on the scene's first frame.
    std::vector<bool> readyAtClick;
    world.addScene(1, [&](engine::World& w) {
        auto& managerObject = w.createObject("manager");
        engine::Ref<SceneManager> manager = managerObject.addComponent<SceneManager>();
        engine::Object& root = w.createObject("Canvas");
        root.addComponent<engine::Canvas>();
        engine::Object& area = w.createObject("start area", &root.transform());
        area.addComponent<engine::Image>().place({0, 0}, {0, 0}, {540, 960}, {1080, 1920});
        auto& button = area.addComponent<engine::Button>();
        // Clicks on touch down, so the click falls in the scene's very first frame and not in a
        // later one, when the manager would have started anyway.
        button.clickOnPress = true;
        // manager is copied because the scene function has returned by the time of the click;
        // readyAtClick belongs to the test and outlives it.
        button.onClick.push_back([&readyAtClick, manager] { readyAtClick.push_back(manager && manager->ready); });
    });
    world.loadScene(1);
    world.frame(1 / 60.f);  // the load lands at this frame's end
    // The touch is waiting before the new scene has run a frame, so that frame has to start the
    // manager before the button gets the press.
    world.service<engine::Input>().touchDown(0, {540, 960});
    world.frame(1 / 60.f);
    EXPECT_EQ(readyAtClick, std::vector<bool>{true});
}

TEST_F(Controls, SliderRaisesItsEventOnlyWhenTheValueChanges) {
    auto& slider = control<engine::Slider>("slider", {540, 500}, {1000, 50});
    std::vector<float> events;
    slider.onValueChanged.push_back([&](float v) { events.push_back(v); });

    struct Step {
        bool wholeNumbers;
        float set;
        std::vector<float> raised;
    };
    const std::vector<Step> steps{
        {false, 0.5f, {0.5f}}, {false, 0.5f, {}},  // unchanged
        {false, 7.0f, {1.0f}},                     // clamped to the range 0..1
        {false, 9.0f, {}},                         // clamps to the same value
        {true, 0.4f, {0.0f}},                      // whole numbers round
        {true, 0.6f, {1.0f}},  {true, 1.2f, {}},
    };
    for (const auto& step : steps) {
        events.clear();
        slider.wholeNumbers = step.wholeNumbers;
        slider.setValue(step.set);
        EXPECT_EQ(events, step.raised) << step.set;
    }
    events.clear();
    slider.setValueWithoutNotify(0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(Controls, DraggingASliderSetsWholeNumbersAcrossItsRange) {
    auto& slider = control<engine::Slider>("slider", {540, 500}, {1000, 50});  // x from 40 to 1040
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    auto& fill = world.createObject("fill", &slider.transform()).addComponent<engine::Widget>();
    slider.fillRect = fill;
    std::vector<float> events;
    slider.onValueChanged.push_back([&](float v) { events.push_back(v); });

    play(InputScript()
             .touchDown(0, 0, {40 + 370, 500})  // 3.7
             .touchMove(1, 0, {40 + 380, 900})  // 3.8: still 4, and off the slider vertically
             .touchMove(2, 0, {2000, 900})      // past the end
             .touchUp(3, 0));
    EXPECT_EQ(events, (std::vector<float>{4.0f, 10.0f}));
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
}

TEST_F(Controls, InputFieldTakesTypedTextWhileFocused) {
    auto& field = control<engine::InputField>("field", {540, 800}, {600, 100});
    std::vector<std::string> ended;
    field.onEndEdit.push_back([&](const std::string& text) { ended.push_back(text); });

    play(InputScript().type(0, "lost"));
    EXPECT_EQ(field.text(), "") << "not focused yet";

    // The tap gives the field focus. "12a" loses its last letter to Backspace, the line break in
    // "\n5" is dropped and the 5 is added, making "125". Enter then ends the edit, which reports
    // the text once and gives up focus.
    play(InputScript()
             .tap(0, {540, 800})
             .type(2, "12a")
             .keyPress(3, engine::Key::Backspace)
             .type(5, "\n5")
             .keyPress(6, engine::Key::Enter));
    EXPECT_EQ(field.text(), "125");
    EXPECT_EQ(ended, std::vector<std::string>{"125"});
    EXPECT_FALSE(field.focused());
}

}  // namespace
