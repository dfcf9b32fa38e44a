#include "content/RaceHud.h"

#include <algorithm>
#include <string>

#include "content/SaveStatusBanner.h"
#include "content/Sounds.h"
#include "content/Widgets.h"
#include "content/generated/Sprites.h"
#include "flow/GameManager.h"
#include "flow/MenuStart.h"
#include "flow/PlayerHints.h"
#include "flow/UIManager.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "platform/tween.h"
#include "presentation/AudioManager.h"

namespace content {

namespace {

using engine::Object;
using namespace widgets;
using NewCarController::GameManager;
using NewCarController::PlayerHints;
using NewCarController::UIManager;

// The boost timers ring their button: a ring a little wider than the button's face.
engine::Image& timer(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor,
                     glm::vec4 colour) {
    // The ring is 180 across against the button's 160, so it shows 10 units beyond each edge. It
    // starts hidden.
    engine::Image& fill = image(world, name, parent, anchor, {180.0f, 180.0f}, "timer");
    fill.fillMethod = engine::FillMethod::Radial360;
    fill.color = colour;
    fill.object().setActive(false);
    return fill;
}

// A consumable's button: its count in a bubble, the advert
// marker for an empty stock, and the countdown ring around it.
struct ConsumableButton {
    engine::TextLabel* count;
    Object* advert;
    engine::Image* timer;
};

ConsumableButton consumableButton(engine::World& world, const std::string& name, Object& parent, glm::vec2 corner,
                                  glm::vec2 offset, const std::string& sprite, glm::vec4 timerColour,
                                  std::function<void()> onClick) {
    engine::Button& pressed = pinned(button(world, name, parent, corner, {160.0f, 160.0f}, sprite), corner, offset);
    pressed.onClick.push_back(std::move(onClick));
    Object& face = pressed.object();
    image(world, name + " Count Backing", face, {0.85f, 0.85f}, {64.0f, 64.0f}, "bubble");
    engine::TextLabel& count = styled(label(world, name + " Count", face, {0.85f, 0.85f}), 34.0f);
    Object& advert = image(world, name + " Ad", face, {0.2f, 0.8f}, {60.0f, 60.0f}, "ad").object();
    engine::Image& ring = pinned(timer(world, name + " Timer", parent, corner, timerColour), corner, offset);
    return {&count, &advert, &ring};
}

// The row starts empty and addRowButton fills it. The container is 1000 wide: five buttons of 130
// at a step of 180 span 4 * 180 + 130 = 850, while a sixth would bring that to 1030.
ButtonRow buttonRow(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, float step) {
    return {&node(world, name, parent, anchor, {1000.0f, 200.0f}), step, {}};
}

void buildMenuPage(engine::World& world, RaceHud& hud, engine::Ref<UIManager> ui) {
    Object& menu = page(world, "Menu Page", *hud.root);
    hud.menuPage = &menu;
    ui->gameMenuPage = menu;

    // Holding a finger anywhere off the buttons starts the race, and the same hold drives.
    engine::Button& start = button(world, "Start Area", menu, {0.5f, 0.5f}, {4000.0f, 4000.0f}, "");
    start.getComponent<engine::Image>()->color = glm::vec4(0.0f);
    start.clickOnPress = true;
    start.onClick.push_back([ui] { startRaceFromMenu(*ui); });

    // Pinned under the top edge, clear of the cash pill below the right corner.
    styled(label(world, "Title", menu, {0.5f, 1.0f}, "RACER"), 150.0f, kGold)
        .place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -130.0f}, {700.0f, 170.0f});
    image(world, "Menu Level Backing", menu, {0.5f, 0.7f}, {420.0f, 100.0f}, "pill");
    ui->menuLevelIndicator = styled(label(world, "Menu Level", menu, {0.5f, 0.7f}), 64.0f);
    Object& boss = node(world, "Boss Badge", menu, {0.5f, 0.61f}, {520.0f, 80.0f});
    backing(world, "Boss Badge Backing", boss, "pill").color = {1.0f, 0.45f, 0.35f, 1.0f};
    styled(label(world, "Boss Badge Text", boss, {0.5f, 0.5f}, "BOSS RACE: 2 LAPS"), 44.0f, kGold)
        .place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 70.0f});
    ui->bossLevelBadge = boss;
    image(world, "Hint Backing", menu, {0.5f, 0.3f}, {600.0f, 110.0f}, "pill");
    styled(label(world, "Hint", menu, {0.5f, 0.3f}, "HOLD TO RACE"), 60.0f)
        .place({0.5f, 0.3f}, {0.5f, 0.3f}, {0.0f, 0.0f}, {600.0f, 90.0f});
    hud.menuButtons = buttonRow(world, "Menu Buttons", menu, {0.5f, 0.0f}, 175.0f);
    pinned(*hud.menuButtons.row, {0.5f, 0.0f}, {0.0f, 150.0f});
    // Says plainly when progress cannot be saved.
    buildSaveStatusBanner(world, menu);
}

// A hint's text on a backing, centred at a height of the screen (a share of it):
// the chase camera keeps the car at the same share in portrait and landscape.
void hint(engine::World& world, NewCarController::FadingHint& into, const std::string& name, Object& parent,
          float height, glm::vec2 size, float textWidth, const std::string& text) {
    Object& root = node(world, name, parent, {0.5f, height}, size);
    engine::Image& back = backing(world, name + " Backing", root, "pill");
    engine::TextLabel& words = styled(label(world, name + " Text", root, {0.5f, 0.5f}, text), 40.0f);
    words.place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {textWidth, size.y - 16.0f});
    into.attach(root, back, words);
}

// The hints for a new player, under the car where the road has already gone by.
void buildHints(engine::World& world, Object& race, GameManager& gameManager) {
    Object& hints = page(world, "Hints", race);
    auto& teacher = hints.addComponent<PlayerHints>();
    teacher.race = gameManager;
    // Narrow enough that the lines break after the arrows and before "PACK".
    hint(world, teacher.laneHint, "Lane Hint", hints, 0.2f, {440.0f, 120.0f}, 360.0f,
         std::string(PlayerHints::kLaneChangeText));
    hint(world, teacher.packHint, "Pack Hint", hints, 0.085f, {540.0f, 120.0f}, 460.0f, "");
    gameManager.consumables.hints = teacher;
}

void buildRacePage(engine::World& world, RaceHud& hud, engine::Ref<UIManager> ui, GameManager& gameManager) {
    Object& race = page(world, "Race Page", *hud.root);
    ui->gamePlayPage = race;
    // Along the top edge; the level on the left and the rank and pause on the right, pinned to the corners.
    constexpr glm::vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f};
    constexpr glm::vec2 kBottomLeft{0.0f, 0.0f}, kBottomRight{1.0f, 0.0f};
    pinned(image(world, "Progress Track", race, kTop, {680.0f, 30.0f}, "progress track"), kTop, {0.0f, -60.0f});
    engine::Image& progress =
        pinned(image(world, "Progress", race, kTop, {680.0f, 30.0f}, "progress"), kTop, {0.0f, -60.0f});
    progress.fillMethod = engine::FillMethod::Horizontal;
    progress.setFillAmount(0.0f);
    ui->levelFillIndicator = progress;
    pinned(image(world, "Level Backing", race, kTopLeft, {300.0f, 84.0f}, "pill"), kTopLeft, {190.0f, -150.0f});
    ui->currentLevelIndicator =
        pinned(styled(label(world, "Level", race, kTopLeft), 42.0f), kTopLeft, {190.0f, -150.0f});
    pinned(image(world, "Rank Backing", race, kTopRight, {150.0f, 150.0f}, "rank"), kTopRight, {-250.0f, -170.0f});
    ui->rankText = pinned(styled(label(world, "Rank", race, kTopRight), 64.0f), kTopRight, {-250.0f, -163.0f});
    pinned(image(world, "Speed Backing", race, kBottomRight, {240.0f, 90.0f}, "pill"), kBottomRight, {-170.0f, 80.0f});
    ui->speedIndicator =
        pinned(styled(label(world, "Speed", race, kBottomRight), 52.0f), kBottomRight, {-170.0f, 80.0f});
    // The lap counter, on boss races only, wears a backing so it reads over sky and scenery alike.
    Object& laps = pinned(node(world, "Laps", race, kTop, {260.0f, 80.0f}), kTop, {0.0f, -150.0f});
    backing(world, "Laps Backing", laps, "pill");
    ui->currentLapsElapsed = styled(label(world, "Laps Text", laps, {0.5f, 0.5f}), 44.0f);
    ui->lapCounter = laps;
    ui->lapSideHeading = "LAP";

    // One button for each consumable kind, stacked up the left edge.
    engine::Ref<GameManager> manager = gameManager;
    for (const Consumable kind : consumablesInPlay()) {
        const ConsumableKind& item = consumableKind(kind);
        const glm::vec2 offset{140.0f, 140.0f + 200.0f * static_cast<float>(kind)};
        const ConsumableButton pressed =
            consumableButton(world, std::string(item.name), race, kBottomLeft, offset, std::string(item.sprite),
                             item.timerColour, [manager, kind] { manager->consumables.spendOrOffer(kind); });
        ui->consumable(kind).raceCount = pressed.count;
        ui->consumable(kind).timer = pressed.timer;
        gameManager.consumables.adIcon(kind) = pressed.advert;
    }

    // Levels and frees a car that is stuck against something.
    pinned(actionButton(world, "Respawn", race, kBottomRight, {130.0f, 130.0f}, "respawn", "",
                        [ui] { ui->OnCheckpointRespawnButton(); }),
           kBottomRight, {-120.0f, 300.0f});

    Object& pause = pinned(button(world, "Pause", race, kTopRight, {130.0f, 130.0f}, "pause").object(), kTopRight,
                           {-95.0f, -95.0f});
    ui->PauseHomeButton = pause;
    pause.getComponent<engine::Button>()->onClick.push_back([ui] { ui->PauseGame(); });

    buildHints(world, race, gameManager);
}

void buildCashPanel(engine::World& world, RaceHud& hud, UIManager& ui) {
    // The counter the reward coins fly into, under the rank badge so both show at the finish.
    Object& cash =
        pinned(node(world, "Cash Panel", *hud.root, {1.0f, 1.0f}, {300.0f, 90.0f}), {1.0f, 1.0f}, {-220.0f, -300.0f});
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
}

void buildFinishPanel(engine::World& world, RaceHud& hud, UIManager& ui, GameManager& gameManager) {
    engine::Ref<GameManager> manager = gameManager;
    Object& finish = node(world, "Finish Panel", *hud.root, {0.5f, 0.5f}, {900.0f, 1080.0f});
    ui.levelFinishPanel = finish;
    backing(world, "Finish Backing", finish, "panel");
    ui.winStatusText = styled(label(world, "Result", finish, {0.5f, 0.88f}), 90.0f, kGold);
    ui.rankImage = image(world, "Rank Badge", finish, {0.5f, 0.66f}, {240.0f, 240.0f}, "");
    ui.rankSprites = {"rank 1", "rank 2", "rank 3", "rank 4"};
    image(world, "Reward Coin", finish, {0.36f, 0.46f}, {80.0f, 80.0f}, "coin");
    ui.rewardCoinsText = styled(label(world, "Reward", finish, {0.5f, 0.46f}), 64.0f, kGold);
    ui.raceTimeText = styled(label(world, "Race Time", finish, {0.5f, 0.385f}), 40.0f);

    // Offered only while an advertisement is loaded and the claim would add something.
    engine::Button& twice = actionButton(world, "Double Reward", finish, {0.5f, 0.29f}, {420.0f, 130.0f}, "button", "",
                                         [manager] { manager->OnDoubleRewards(); });
    image(world, "Double Reward Ad", twice.object(), {0.18f, 0.5f}, {70.0f, 70.0f}, "ad");
    ui.doubleRewardText = styled(label(world, "Double Reward Label", twice.object(), {0.58f, 0.55f}), 54.0f);
    ui.doubleRewardButton = twice.object();

    Object& next = actionButton(world, "Next", finish, {0.5f, 0.11f}, {400.0f, 140.0f}, "button", "", [manager] {
                       manager->reloadScene();
                   }).object();
    ui.LevelFinishNextButtonText = styled(label(world, "Next Label", next, {0.5f, 0.55f}), 60.0f);
    finish.setActive(false);

    // Reward coins start hidden beside the finish panel's reward.
    Object& coins = node(world, "Coins", *hud.root, {0.5f, 0.45f}, {10.0f, 10.0f});
    for (int i = 0; i < kRewardCoins; ++i) {
        Object& coin = image(world, "Coin " + std::to_string(i), coins, {0.5f, 0.5f}, {60.0f, 60.0f}, "coin").object();
        coin.setActive(false);
        ui.dummyCurrencyImages.emplace_back(coin);
    }
}

void buildPausePanel(engine::World& world, RaceHud& hud, engine::Ref<UIManager> ui, GameManager& gameManager) {
    engine::Ref<GameManager> manager = gameManager;
    Object& settings = page(world, "Pause Panel", *hud.root);
    hud.pausePanel = &settings;
    ui->settingsP = settings;
    // The cover swallows every press: nothing under a paused race can be started.
    cover(world, "Pause Cover", settings, {0.0f, 0.0f, 0.0f, 0.5f});
    styled(label(world, "Paused", settings, {0.5f, 0.6f}, "PAUSED"), 96.0f)
        .place({0.5f, 0.6f}, {0.5f, 0.6f}, {0.0f, 0.0f}, {520.0f, 120.0f});
    hud.pauseButtons = buttonRow(world, "Pause Buttons", settings, {0.5f, 0.42f}, 240.0f);
    // Whoever pauses resumes: without this the paused race could only be quit.
    addRowButton(world, hud.pauseButtons, "Resume", "play", "RESUME", [ui] { ui->ResumeGame(); });
    addRowButton(world, hud.pauseButtons, "Home", "home", "HOME", [manager] { manager->reloadScene(); });
    settings.setActive(false);
}

// Nothing inside the popup closes it: showing and hiding are left to whoever holds noCashPopupObj.
void buildNoCashPopup(engine::World& world, RaceHud& hud, UIManager& ui) {
    Object& popup = node(world, "No Cash Popup", *hud.root, {0.5f, 0.55f}, {720.0f, 200.0f});
    backing(world, "No Cash Backing", popup, "panel");
    image(world, "No Cash Icon", popup, {0.15f, 0.5f}, {100.0f, 100.0f}, "cash");
    styled(label(world, "No Cash Text", popup, {0.58f, 0.5f}, "NOT ENOUGH CASH"), 54.0f, kGold);
    popup.setActive(false);
    ui.noCashPopupObj = popup;
}

// Both sources loop on objects of their own, outside the HUD, so hiding a page does not silence
// them. The race music's object starts inactive and the menu music's active. The AudioManager
// comes last because it is given both sources.
void buildMusic(engine::World& world, UIManager& ui) {
    // The race music is the HUD's BGM: shown with the race, started by the music switch.
    Object& music = world.createObject("Race Music");
    auto& gameplay = music.addComponent<engine::AudioSource>();
    gameplay.setLoop(true);
    gameplay.setClip(raceMusicClip());
    gameplay.setVolume(0.45f);
    music.setActive(false);
    ui.BGM = music;

    Object& menuMusic = world.createObject("Menu Music");
    auto& menu = menuMusic.addComponent<engine::AudioSource>();
    menu.setLoop(true);
    menu.setClip(menuMusicClip());
    menu.setVolume(0.4f);

    auto& switcher = world.createObject("Audio Manager").addComponent<AudioManager>();
    switcher.mainMenuMusicAudioSource = menu;
    switcher.gameplayMusicAudioSource = gameplay;
}

}  // namespace

// Appends the button, then places the whole row afresh. Pass the row itself and not a copy, or the
// buttons already added elsewhere are left out of the spacing. The row keeps plain pointers, so it
// must not be used once its buttons are gone.
engine::Object& addRowButton(engine::World& world, ButtonRow& row, const std::string& name, const std::string& sprite,
                             const std::string& caption, std::function<void()> onClick) {
    engine::Button& added =
        actionButton(world, name, *row.row, {0.5f, 0.6f}, {130.0f, 130.0f}, sprite, caption, std::move(onClick));
    row.buttons.push_back(added.getComponent<engine::Widget>());
    // The middle is a half step when the count is even: three buttons at a step of 180 land on
    // -180, 0 and 180, four on -270, -90, 90 and 270. Every button is moved, since each new one
    // shifts the middle.
    const float middle = (static_cast<float>(row.buttons.size()) - 1.0f) / 2.0f;
    for (std::size_t i = 0; i < row.buttons.size(); ++i)
        row.buttons[i]->setAnchoredPosition({(static_cast<float>(i) - middle) * row.step, 0.0f});
    return added.object();
}

RaceHud buildRaceHud(engine::World& world, GameManager& gameManager) {
    generated::registerSprites();
    RaceHud hud;

    Object& canvasObject = world.createObject("Canvas");
    canvasObject.setLayer(engine::layers::UI);
    canvasObject.addComponent<engine::Canvas>().matchShortSide = true;
    hud.canvas = &canvasObject;

    Object& hudObject = world.createObject("HUD", &canvasObject.transform());
    hudObject.addComponent<engine::Widget>().stretch();
    hud.root = &hudObject;
    auto& ui = hudObject.addComponent<UIManager>();
    hudObject.addComponent<engine::AudioSource>();
    hud.ui = &ui;
    engine::Ref<UIManager> uiRef = ui;

    buildMenuPage(world, hud, uiRef);
    buildRacePage(world, hud, uiRef, gameManager);
    buildCashPanel(world, hud, ui);
    buildFinishPanel(world, hud, ui, gameManager);

    buildNoCashPopup(world, hud, ui);
    buildPausePanel(world, hud, uiRef, gameManager);
    buildMusic(world, ui);

    Object& black = page(world, "Black Screen", canvasObject);
    // It hides the first moments of the scene; presses go through to the menu.
    image(world, "Cover", black, {0.5f, 0.5f}, {4000.0f, 4000.0f}, "").color = {0.0f, 0.0f, 0.0f, 1.0f};
    gameManager.BlackScreen = black;
    return hud;
}

}  // namespace content
