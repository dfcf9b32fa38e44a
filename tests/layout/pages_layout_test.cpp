// Every page of the game laid out at a phone's and a desktop's sizes, portrait
// and landscape, and read back as a player would see it (tests/layout/layout_check.h).
#ifdef RACER_HAS_WINDOW
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>

#include "content/LegacyScene.h"
#include "engine/backend/gl/renderer.h"
#include "flow/PlayerHints.h"
#include "legacy/ClassicPause.h"
#include "legacy/GameManager.h"
#include "legacy/GameUIManager.h"
#include "platform/engine/render.h"
#include "platform/savefile.h"
#include "race/CarPhysicBody.h"
#include "tests/layout/layout_check.h"
#include "tests/support/race_fixture.h"

namespace {

struct ScreenSize {
    const char* name;
    int width, height;
    bool phone;  // a phone's screen in points: buttons at least 44 of them
};

const ScreenSize kSizes[] = {
    {"phone portrait 390x844", 390, 844, true},
    {"phone landscape 844x390", 844, 390, true},
    {"desktop 1280x720", 1280, 720, false},
    {"desktop 1920x1080", 1920, 1080, false},
};

const engine::opengl::Font& interfaceFont() {
    static const engine::opengl::Font font(engine::opengl::kInterfaceFont);
    return font;
}

class PageLayout : public content_tests::RaceFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override { engine::input().setScreenSize(GetParam().width, GetParam().height); }

    // Looks at the interface as it stands now and notes the page's result.
    void look(const std::string& page) {
        world.frame(testsupport::kFrame);
        layout_check::Rules rules;
        if (GetParam().phone) rules.minimumButton = 44.0f;
        const std::vector<std::string> found = layout_check::faults(world, interfaceFont(), rules);
        results[page] = found.empty();
        for (const std::string& fault : found) ADD_FAILURE() << page << " at " << GetParam().name << ": " << fault;
    }
    engine::Object& named(const std::string& name) {
        engine::Object* object = world.findByName(name);
        if (!object) throw std::runtime_error("no object named " + name);
        return *object;
    }
    bool shown(const std::string& name) { return named(name).activeInHierarchy(); }
    // A finger taps the middle of the named button, as a player would.
    void tap(const std::string& name) {
        engine::Button* button = nullptr;
        for (engine::Button* each : world.findAll<engine::Button>())
            if (each->object().name() == name && each->object().activeInHierarchy()) button = each;
        ASSERT_NE(button, nullptr) << "no button " << name << " on the screen";
        engine::Object& object = button->object();
        ASSERT_TRUE(object.activeInHierarchy()) << name << " is not on the screen";
        const glm::vec2 middle = object.getComponent<engine::Widget>()->screenRect().center();
        engine::input().touchDown(0, middle);
        world.frame(testsupport::kFrame);
        engine::input().touchUp(0);
        world.frame(testsupport::kFrame);
    }
    // Where the race camera shows the player's car, on the road under its middle: the road ahead is above it.
    glm::vec2 carOnScreen() {
        const engine::Camera& camera = *named("Main Camera").getComponent<engine::Camera>();
        const glm::vec4 clip =
            camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(player().transform().position(), 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return (ndc * 0.5f + 0.5f) * glm::vec2(GetParam().width, GetParam().height);
    }
    void printResults() {
        for (const auto& [page, passed] : results)
            std::cout << "  " << GetParam().name << " | " << page << " | " << (passed ? "pass" : "FAIL") << "\n";
    }
    std::map<std::string, bool> results;
};

TEST_P(PageLayout, EveryPageOfTheRaceSceneFitsTheScreen) {
    build();
    world.run(0.8f);  // the black screen lifts
    look("menu");
    const std::pair<const char*, const char*> menus[] = {{"Shop", "Shop Back"},
                                                         {"Settings", "Settings Back"},
                                                         {"Upgrades", "Upgrades Page Back"},
                                                         {"Garage", "Garage Page Back"}};
    for (const auto& [open, back] : menus) {
        tap(open);
        look(std::string(open) == "Shop" || std::string(open) == "Settings" ? std::string(open) : open);
        tap(back);
    }
    engine::Object& popup = scene.ui->newCarUnlockedUI.get();
    popup.setActive(true);
    look("new car popup");
    tap("Great");
    EXPECT_FALSE(popup.activeSelf());
    scene.ui->noCashPopupObj->setActive(true);
    look("no cash popup");
    scene.ui->noCashPopupObj->setActive(false);

    world.holdFinger();
    ASSERT_TRUE(world.runUntil(3.0f, [&] { return shown("Race Page"); }));
    world.run(1.0f);
    // A new player's first race, with an empty nitro pressed: both hints are up.
    world.findFirst<NewCarController::PlayerHints>()->emptyPackPressed(Consumable::Nitro);
    ASSERT_TRUE(shown("Lane Hint"));
    ASSERT_TRUE(shown("Pack Hint"));
    look("race");
    for (const char* hint : {"Lane Hint", "Pack Hint"})
        EXPECT_LT(named(hint).getComponent<engine::Widget>()->screenRect().max.y, carOnScreen().y)
            << hint << " at " << GetParam().name << " covers the road ahead of the car";
    world.liftFinger();
    world.frame(testsupport::kFrame);
    tap("Pause");
    ASSERT_TRUE(shown("Pause Panel"));
    look("pause");
    tap("Resume");
    // The finish line as the car's body meets it: the layout, not the driving, is under test here.
    player().carPhysicalBody->object().getComponent<CarPhysicBody>()->levelFinishedCall();
    ASSERT_TRUE(world.runUntil(1.0f, [&] { return scene.gameManager->gameEnded; }));
    world.run(3.0f);  // the coins have landed
    look("finish");
    printResults();
}

TEST_P(PageLayout, EveryPanelOfTheClassicRaceFitsTheScreen) {
    // The classic race keeps its upgrade record in a save file: in the test's own directory.
    engine::setSaveDataDirectory(store.directory());
    content::registerLegacyScene(world);
    world.loadSceneNow(content::kLegacySceneIndex);
    world.run(0.5f);
    look("classic menu");
    GameUIManager& ui = GameUIManager::Agent.get();
    ui.OnSettings();
    look("classic settings");
    ui.OnMainMenu();
    ui.OnStorePanel();
    look("classic store");
    ui.OnMainMenu();
    ui.OnGaragePanel();
    look("classic garage");
    ui.OnMainMenu();
    ui.OnGameplayUI();
    look("classic race");
    world.findFirst<ClassicPause>()->Pause();
    look("classic pause");
    world.findFirst<ClassicPause>()->Resume();
    ui.OnLevelFinish();
    look("classic finish");
    printResults();
    engine::setSaveDataDirectory({});
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageLayout, ::testing::ValuesIn(kSizes), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
#endif
