#include "content/RaceHud.h"

#include <string>

#include "content/Sounds.h"
#include "content/generated/Sprites.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/tween.h"

namespace content {

namespace {

using engine::Object;

Object& node(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size) {
    Object& object = world.createObject(name, &parent.transform());
    object.addComponent<engine::Widget>().place(anchor, anchor, {0.0f, 0.0f}, size);
    return object;
}

Object& page(engine::World& world, const std::string& name, Object& parent) {
    Object& object = world.createObject(name, &parent.transform());
    object.addComponent<engine::Widget>().stretch();
    return object;
}

// Labels show values only: presses go through them to the road.
engine::TextLabel& label(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                         const std::string& text = "") {
    Object& object = world.createObject(name, &parent.transform());
    auto& text_ = object.addComponent<engine::TextLabel>();
    text_.place(anchor, anchor, {0.0f, 0.0f}, {320.0f, 70.0f});
    text_.raycastTarget = false;
    text_.setText(text);
    return text_;
}

engine::Image& image(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                     const std::string& sprite, bool takesPresses = false) {
    Object& object = world.createObject(name, &parent.transform());
    auto& picture = object.addComponent<engine::Image>();
    picture.place(anchor, anchor, {0.0f, 0.0f}, size);
    picture.sprite = sprite;
    picture.raycastTarget = takesPresses;
    return picture;
}

engine::Button& button(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                       glm::vec2 size, const std::string& sprite) {
    engine::Image& face = image(world, name, parent, anchor, size, sprite, true);
    return face.object().addComponent<engine::Button>();
}

// A backing drawn behind a label or panel: fills its parent, takes no presses.
engine::Image& backing(engine::World& world, const std::string& name, Object& parent, const std::string& sprite) {
    engine::Image& picture = image(world, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, sprite);
    picture.stretch();
    return picture;
}

engine::TextLabel& styled(engine::TextLabel& text, float fontSize, glm::vec4 colour = glm::vec4(1.0f)) {
    text.fontSize = fontSize;
    text.color = colour;
    return text;
}

// The boost timers ring their button: a ring a little wider than the button's face.
engine::Image& timer(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec4 colour) {
    engine::Image& fill = image(world, name, parent, anchor, {180.0f, 180.0f}, "timer");
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.color = colour;
    fill.object().setActive(false);
    return fill;
}

// A consumable's button (nitro, shield): its count in a bubble, the advert
// marker for an empty stock, and the countdown ring around it.
struct ConsumableButton {
    engine::TextLabel* count;
    Object* advert;
    engine::Image* timer;
};

ConsumableButton consumableButton(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                                  const std::string& sprite, glm::vec4 timerColour) {
    Object& face = button(world, name, parent, anchor, {160.0f, 160.0f}, sprite).object();
    image(world, name + " Count Backing", face, {0.85f, 0.85f}, {64.0f, 64.0f}, "bubble");
    engine::TextLabel& count = styled(label(world, name + " Count", face, {0.85f, 0.85f}), 34.0f);
    Object& advert = image(world, name + " Ad", face, {0.2f, 0.8f}, {60.0f, 60.0f}, "ad").object();
    engine::Image& ring = timer(world, name + " Timer", parent, anchor, timerColour);
    return {&count, &advert, &ring};
}

}  // namespace

NewCarController::UIManager& buildRaceHud(engine::World& world, NewCarController::GameManager& gameManager) {
    generated::registerSprites();
    const glm::vec4 gold{1.0f, 0.84f, 0.3f, 1.0f};
    const glm::vec4 ink{0.09f, 0.13f, 0.24f, 1.0f};

    Object& canvasObject = world.createObject("Canvas");
    canvasObject.setLayer(engine::layers::UI);
    canvasObject.addComponent<engine::Canvas>();

    Object& hudObject = world.createObject("HUD", &canvasObject.transform());
    hudObject.addComponent<engine::Widget>().stretch();
    auto& ui = hudObject.addComponent<NewCarController::UIManager>();
    hudObject.addComponent<engine::AudioSource>();
    engine::Ref<NewCarController::UIManager> hud = ui;

    // Menu page: the level number and the start control.
    Object& menu = page(world, "Menu Page", hudObject);
    ui.gameMenuPage = menu;
    ui.menuLevelIndicator = styled(label(world, "Menu Level", menu, {0.5f, 0.85f}), 80.0f);
    engine::Button& start = button(world, "Start", menu, {0.5f, 0.1f}, {500.0f, 160.0f}, "start");
    start.onClick.push_back([hud] { hud->StartGame(); });
    styled(label(world, "Start Label", start.object(), {0.5f, 0.55f}, "START"), 64.0f);

    // Race page: progress, rank, speed, laps and the consumable buttons.
    Object& race = page(world, "Race Page", hudObject);
    ui.gamePlayPage = race;
    image(world, "Progress Track", race, {0.5f, 0.95f}, {800.0f, 30.0f}, "progress track");
    engine::Image& progress = image(world, "Progress", race, {0.5f, 0.95f}, {800.0f, 30.0f}, "progress");
    progress.fillMethod = engine::FillMethod::Horizontal;
    progress.setFillAmount(0.0f);
    ui.levelFillIndicator = progress;
    image(world, "Level Backing", race, {0.15f, 0.9f}, {300.0f, 84.0f}, "pill");
    ui.currentLevelIndicator = styled(label(world, "Level", race, {0.15f, 0.9f}), 42.0f);
    image(world, "Rank Backing", race, {0.85f, 0.9f}, {150.0f, 150.0f}, "rank");
    ui.rankText = styled(label(world, "Rank", race, {0.85f, 0.905f}), 64.0f);
    image(world, "Speed Backing", race, {0.85f, 0.05f}, {240.0f, 90.0f}, "pill");
    ui.speedIndicator = styled(label(world, "Speed", race, {0.85f, 0.05f}), 52.0f);
    // Over the open sky, where a dark label reads best and a backing would hide the view.
    ui.currentLapsElapsed = styled(label(world, "Laps", race, {0.5f, 0.9f}), 48.0f, ink);
    ui.lapSideHeading = "LAP";

    const ConsumableButton nitro =
        consumableButton(world, "Nitro", race, {0.1f, 0.2f}, "nitro", {1.0f, 0.78f, 0.2f, 1.0f});
    ui.currentNitroBoosts = nitro.count;
    gameManager.adIconForNitro = nitro.advert;
    ui.nitroTimerUI = nitro.timer;

    const ConsumableButton shield =
        consumableButton(world, "Shield", race, {0.1f, 0.35f}, "shield", {0.45f, 0.8f, 1.0f, 1.0f});
    ui.currentShieldPacks = shield.count;
    gameManager.adIconForShield = shield.advert;
    ui.shieldTimerUI = shield.timer;

    Object& pause = button(world, "Pause", race, {0.92f, 0.95f}, {100.0f, 100.0f}, "pause").object();
    ui.PauseHomeButton = pause;
    pause.getComponent<engine::Button>()->onClick.push_back([hud] { hud->PauseGame(); });

    // Cash panel: the counter the reward coins fly into, under the rank badge so both show at the finish.
    Object& cash = node(world, "Cash Panel", hudObject, {0.85f, 0.78f}, {300.0f, 90.0f});
    ui.cashPanel = cash;
    auto& punch = cash.addComponent<tween::TweenAnimation>();
    punch.id = "coinHit";
    punch.property = tween::Property::Scale;
    punch.endValue = {1.2f, 1.2f, 1.0f};
    punch.duration = 0.1f;
    punch.loops = 2;
    punch.loopType = tween::LoopType::Yoyo;
    punch.autoPlay = false;
    ui.currencyIndicatorBG = punch;
    backing(world, "Cash Backing", cash, "pill");
    ui.targetCurencyImage = image(world, "Cash Icon", cash, {0.15f, 0.5f}, {70.0f, 70.0f}, "cash").object();
    ui.cashTexts.emplace_back(styled(label(world, "Cash", cash, {0.6f, 0.5f}), 44.0f));

    // Finish panel.
    Object& finish = node(world, "Finish Panel", hudObject, {0.5f, 0.5f}, {900.0f, 1000.0f});
    ui.levelFinishPanel = finish;
    backing(world, "Finish Backing", finish, "panel");
    ui.winStatusText = styled(label(world, "Result", finish, {0.5f, 0.85f}), 90.0f, gold);
    ui.rankImage = image(world, "Rank Badge", finish, {0.5f, 0.6f}, {240.0f, 240.0f}, "");
    ui.rankSprites = {"rank 1", "rank 2", "rank 3", "rank 4"};
    image(world, "Reward Coin", finish, {0.36f, 0.4f}, {80.0f, 80.0f}, "coin");
    ui.rewardCoinsText = styled(label(world, "Reward", finish, {0.5f, 0.4f}), 64.0f, gold);
    ui.raceTimeText = styled(label(world, "Race Time", finish, {0.5f, 0.28f}), 44.0f);
    Object& next = button(world, "Next", finish, {0.5f, 0.15f}, {400.0f, 140.0f}, "button").object();
    ui.LevelFinishNextButtonText = styled(label(world, "Next Label", next, {0.5f, 0.55f}), 60.0f);
    finish.setActive(false);

    // Reward coins start hidden beside the finish panel's reward.
    Object& coins = node(world, "Coins", hudObject, {0.5f, 0.45f}, {10.0f, 10.0f});
    for (int i = 0; i < kRewardCoins; ++i) {
        Object& coin = image(world, "Coin " + std::to_string(i), coins, {0.5f, 0.5f}, {60.0f, 60.0f}, "coin").object();
        coin.setActive(false);
        ui.dummyCurrencyImages.emplace_back(coin);
    }

    // Shop counts (the shop page comes later) and the pause panel.
    Object& shop = page(world, "Shop Counts", hudObject);
    ui.nitroIndicatorText = label(world, "Shop Nitro", shop, {0.3f, 0.02f});
    ui.shieldIndicatorText = label(world, "Shop Shield", shop, {0.7f, 0.02f});
    shop.setActive(false);
    Object& settings = page(world, "Pause Panel", hudObject);
    ui.settingsP = settings;
    image(world, "Pause Cover", settings, {0.5f, 0.5f}, {4000.0f, 4000.0f}, "").color = {0.0f, 0.0f, 0.0f, 0.5f};
    styled(label(world, "Paused", settings, {0.5f, 0.6f}, "PAUSED"), 96.0f);
    // Whoever pauses resumes: without this the paused race could only be quit.
    button(world, "Resume", settings, {0.5f, 0.42f}, {220.0f, 220.0f}, "play").onClick.push_back([hud] {
        hud->ResumeGame();
    });
    settings.setActive(false);

    Object& music = world.createObject("Race Music");
    auto& musicSource = music.addComponent<engine::AudioSource>();
    musicSource.setLoop(true);
    musicSource.setClip(raceMusicClip());
    musicSource.setVolume(0.45f);
    musicSource.playOnAwake = true;  // it plays once the race page switches it on
    music.setActive(false);
    ui.BGM = music;

    Object& black = page(world, "Black Screen", canvasObject);
    image(world, "Cover", black, {0.5f, 0.5f}, {4000.0f, 4000.0f}, "").color = {0.0f, 0.0f, 0.0f, 1.0f};
    gameManager.BlackScreen = black;
    return ui;
}

}  // namespace content
