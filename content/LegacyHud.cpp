#include "content/LegacyHud.h"

#include <functional>
#include <string>

#include "content/GameScenes.h"
#include "content/Widgets.h"
#include "content/generated/Sprites.h"
#include "garage/GameData.h"
#include "legacy/CarSkinManager.h"
#include "legacy/ClassicPause.h"
#include "legacy/GameManager.h"
#include "legacy/GameUIManager.h"
#include "legacy/LegacyRules.h"
#include "platform/engine/ui.h"

namespace content {

namespace {

using engine::Object;
using widgets::kGold;
const glm::vec4 kHighlight{1.0f, 0.84f, 0.3f, 0.9f};

using widgets::backing;
using widgets::cover;
using widgets::image;
using widgets::label;
using widgets::node;
using widgets::page;

// The image and the button share one object, so callers reach the picture through object() on the
// returned button. With an empty text no label is made, which lets callers add their own or leave
// the face bare.
engine::Button& button(engine::World& world, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                       const std::string& sprite, const std::string& text = "") {
    engine::Image& face = image(world, name, parent, anchor, size, sprite, true);
    if (!text.empty()) label(world, name + " Label", face.object(), {0.5f, 0.55f}, text, 44.0f);
    return face.object().addComponent<engine::Button>();
}

// A bar under the chosen button of a row.
Object& highlight(engine::World& world, Object& button) {
    engine::Image& bar = image(world, button.name() + " Highlight", button, {0.5f, 0.0f}, {0.0f, 0.0f}, "");
    // Replaces the zero size given above: the bar is tied to the left and right edges of the
    // button, so it fits a button of any width.
    bar.place({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -16.0f}, {0.0f, 10.0f});
    bar.color = kHighlight;
    // Hidden at first; the caller keeps the returned object in a list so that the chosen one can
    // be shown.
    bar.object().setActive(false);
    return bar.object();
}

// Garage choices five to a row, wide enough apart for a finger; row r of a group starts at height y.
constexpr int kPerRow = 5;
constexpr float kChoiceStep = 175.0f;
constexpr float kChoiceSize = 124.0f;

void placeChoice(engine::Button& choice, int i, float y, float rowStep) {
    const int column = i % kPerRow, row = i / kPerRow;
    const float x = (static_cast<float>(column) - (kPerRow - 1) * 0.5f) * kChoiceStep;
    choice.getComponent<engine::Widget>()->place({0.5f, y}, {0.5f, y}, {x, -row * rowStep}, {kChoiceSize, kChoiceSize});
}

void buildMainMenu(engine::World& world, Object& panel, GameUIManager& ui, engine::Ref<GameUIManager> hud) {
    // A dark band behind the title keeps it readable over the road.
    Object& title = node(world, "Title Band", panel, {0.5f, 0.88f}, {820.0f, 130.0f});
    backing(world, "Title Backing", title, "pill").color = {0.05f, 0.07f, 0.12f, 0.8f};
    label(world, "Title", title, {0.5f, 0.5f}, "CLASSIC RACE", 90.0f, kGold);
    ui.LevelText.emplace_back(label(world, "Menu Level", panel, {0.5f, 0.76f}, "", 64.0f));
    label(world, "Hint", panel, {0.5f, 0.33f}, "HOLD OR PRESS UP TO DRIVE", 44.0f);
    label(world, "Steer Hint", panel, {0.5f, 0.27f}, "DRAG OR USE LEFT/RIGHT TO STEER", 44.0f);
    // Along the bottom edge, a finger's width apart whatever the screen's shape.
    const auto menuButton = [&](const std::string& name, const std::string& sprite, float x,
                                std::function<void()> act) {
        engine::Button& pressed = button(world, name, panel, {0.5f, 0.0f}, {140.0f, 140.0f}, sprite);
        pressed.onClick.push_back(std::move(act));
        widgets::pinned(pressed, {0.5f, 0.0f}, {x, 140.0f});
    };
    menuButton("Settings", "settings", -270.0f, [hud] { hud->OnSettings(); });
    menuButton("Store", "cash", -90.0f, [hud] { hud->OnStorePanel(); });
    menuButton("Garage", "garage", 90.0f, [hud] { hud->OnGaragePanel(); });
    // Back to the game's own race scene, its menu page first.
    menuButton("Leave Classic", "home", 270.0f, [] { engine::loadScene(kRaceScene); });
}

void buildGameplay(engine::World& world, Object& panel, GameUIManager& ui, GameManager& game, ClassicPause& pause) {
    engine::Ref<ClassicPause> pauser = pause;
    engine::Button& pauseButton = button(world, "Pause", panel, {1.0f, 1.0f}, {130.0f, 130.0f}, "pause");
    pauseButton.onClick.push_back([pauser] { pauser->Pause(); });
    widgets::pinned(pauseButton.object(), {1.0f, 1.0f}, {-95.0f, -95.0f});
    // Pinned to the screen's edges and corners, as in the main race.
    using widgets::pinned;
    constexpr glm::vec2 kTop{0.5f, 1.0f}, kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kBottomRight{1.0f, 0.0f};
    pinned(image(world, "Progress Track", panel, kTop, {680.0f, 30.0f}, "progress track"), kTop, {0.0f, -60.0f});
    engine::Image& progress =
        pinned(image(world, "Progress", panel, kTop, {680.0f, 30.0f}, "progress"), kTop, {0.0f, -60.0f});
    progress.fillMethod = engine::FillMethod::Horizontal;
    progress.setFillAmount(0.0f);
    game.levelFill = progress;
    pinned(image(world, "Level Backing", panel, kTopLeft, {300.0f, 84.0f}, "pill"), kTopLeft, {190.0f, -150.0f});
    ui.LevelText.emplace_back(pinned(label(world, "Level", panel, kTopLeft, "", 42.0f), kTopLeft, {190.0f, -150.0f}));
    pinned(image(world, "Rank Backing", panel, kTopRight, {150.0f, 150.0f}, "rank"), kTopRight, {-250.0f, -170.0f});
    game.rankUIText = pinned(label(world, "Rank", panel, kTopRight, "", 64.0f), kTopRight, {-250.0f, -163.0f});
    pinned(image(world, "Speed Backing", panel, kBottomRight, {300.0f, 90.0f}, "pill"), kBottomRight, {-190.0f, 80.0f});
    game.CurrentSpeed = pinned(label(world, "Speed", panel, kBottomRight, "0", 52.0f), kBottomRight, {-235.0f, 80.0f});
    pinned(label(world, "Speed Unit", panel, kBottomRight, "KM/H", 30.0f), kBottomRight, {-100.0f, 80.0f});
}

// Needs the HUD root as well as its own panel, because the coins are not children of the panel.
void buildFinish(engine::World& world, Object& hudRoot, Object& panel, GameManager& game) {
    // The handlers keep this handle by value; capturing the `game` parameter by reference would
    // tie them to a call that has ended.
    engine::Ref<GameManager> manager = game;
    Object& frame = node(world, "Finish Frame", panel, {0.5f, 0.5f}, {900.0f, 900.0f});
    backing(world, "Finish Backing", frame, "panel");
    label(world, "Finished", frame, {0.5f, 0.85f}, "FINISHED", 90.0f, kGold);
    game.TrophyImage = image(world, "Trophy", frame, {0.5f, 0.58f}, {260.0f, 260.0f}, "rank");
    // Listed by rank, so the sprite for rank r is at index r - 1. Until one is chosen the trophy
    // shows the plain rank picture.
    game.TrophySprites = {"rank 1", "rank 2", "rank 3", "rank 4"};
    button(world, "Next Level", frame, {0.5f, 0.28f}, {420.0f, 140.0f}, "button", "NEXT").onClick.push_back([manager] {
        manager->NextLevel();
    });
    button(world, "Retry", frame, {0.5f, 0.12f}, {420.0f, 140.0f}, "button", "RETRY").onClick.push_back([manager] {
        manager->reloadScene();
    });
    // The coins burst out of the middle of the screen and fly into the cash panel.
    Object& coins = node(world, "Coins", hudRoot, {0.5f, 0.55f}, {10.0f, 10.0f});
    for (int i = 0; i < kLegacyCoins; ++i) {
        Object& coin = image(world, "Coin " + std::to_string(i), coins, {0.5f, 0.5f}, {60.0f, 60.0f}, "coin").object();
        // Every coin waits hidden at the same spot, and the currency list holds all of them for
        // reuse.
        coin.setActive(false);
        game.currency.emplace_back(coin);
    }
}

// A switch showing one of two images: on and off.
void toggle(engine::World& world, Object& panel, const std::string& name, float y,
            std::vector<engine::Ref<Object>>& images, std::function<void()> flip) {
    label(world, name + " Label", panel, {0.35f, y}, name, 52.0f);
    engine::Button& face = button(world, name, panel, {0.65f, y}, {220.0f, 124.0f}, "");
    face.object().getComponent<engine::Image>()->color = glm::vec4(0.0f);
    face.onClick.push_back(std::move(flip));
    engine::Image& on = image(world, name + " On", face.object(), {0.5f, 0.5f}, {220.0f, 124.0f}, "");
    on.color = {0.25f, 0.72f, 0.35f, 1.0f};
    label(world, name + " On Text", on.object(), {0.5f, 0.5f}, "ON", 40.0f);
    engine::Image& off = image(world, name + " Off", face.object(), {0.5f, 0.5f}, {220.0f, 124.0f}, "");
    off.color = {0.45f, 0.45f, 0.5f, 1.0f};
    label(world, name + " Off Text", off.object(), {0.5f, 0.5f}, "OFF", 40.0f);
    off.object().setActive(false);
    images = {on.object(), off.object()};
}

void buildSettings(engine::World& world, Object& panel, GameUIManager& ui, engine::Ref<GameUIManager> hud) {
    Object& frame = node(world, "Settings Frame", panel, {0.5f, 0.5f}, {900.0f, 1000.0f});
    backing(world, "Settings Backing", frame, "panel");
    label(world, "Settings Title", frame, {0.5f, 0.9f}, "SETTINGS", 80.0f, kGold);
    const char* qualities[] = {"LOW", "MID", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        engine::Button& quality = button(world, std::string("Quality ") + qualities[i], frame,
                                         {0.22f + 0.28f * i, 0.7f}, {220.0f, 124.0f}, "button");
        ui.GraphicsHighlightImg.emplace_back(highlight(world, quality.object()));
        label(world, std::string("Quality Label ") + qualities[i], quality.object(), {0.5f, 0.55f}, qualities[i],
              40.0f);
        quality.onClick.push_back([hud, i] { hud->SetQualityLevel(i); });
    }
    ui.GraphicsHighlightImg.front()->setActive(true);
    toggle(world, frame, "SOUND", 0.5f, ui.SoundOnImg, [hud] { hud->Sound(true); });
    toggle(world, frame, "HAPTICS", 0.35f, ui.HapticsOnImg, [hud] { hud->Haptics(true); });
    button(world, "Settings Back", frame, {0.5f, 0.12f}, {360.0f, 130.0f}, "button", "BACK").onClick.push_back([hud] {
        hud->OnMainMenu();
    });
}

void buildStore(engine::World& world, Object& panel, engine::Ref<GameUIManager> hud) {
    // Over the menu, which stays up beneath it: the cover keeps its buttons out of reach until BACK.
    cover(world, "Store Cover", panel, {0.0f, 0.0f, 0.0f, 0.45f});
    Object& frame = node(world, "Store Frame", panel, {0.5f, 0.5f}, {900.0f, 700.0f});
    backing(world, "Store Backing", frame, "panel");
    label(world, "Store Title", frame, {0.5f, 0.82f}, "STORE", 80.0f, kGold);
    label(world, "Store Note", frame, {0.5f, 0.55f}, "NOTHING ON SALE TODAY", 44.0f);
    button(world, "Store Back", frame, {0.5f, 0.18f}, {360.0f, 130.0f}, "button", "BACK").onClick.push_back([hud] {
        hud->OnMainMenu();
    });
}

void buildGarage(engine::World& world, Object& panel, CarSkinManager& skins, engine::Ref<GameUIManager> hud,
                 int carCount, int wheelCount, int paintCount) {
    engine::Ref<CarSkinManager> garage = skins;
    cover(world, "Garage Cover", panel, {0.0f, 0.0f, 0.0f, 0.2f});
    // Along the bottom edge, the showroom car above it.
    Object& frame = widgets::pinned(node(world, "Garage Frame", panel, {0.5f, 0.0f}, {1040.0f, 980.0f}), {0.5f, 0.0f},
                                    {0.0f, 500.0f});
    const float rowStep = 127.0f / 980.0f;
    backing(world, "Garage Backing", frame, "panel");
    skins.CarNameText = label(world, "Car Name", frame, {0.5f, 0.9f}, "", 64.0f, kGold);
    for (int i = 0; i < carCount; ++i) {
        engine::Button& car =
            button(world, "Car " + std::to_string(i + 1), frame, {0.5f, 0.5f}, {84.0f, 84.0f}, "bubble");
        placeChoice(car, i, 0.79f, 127.0f);
        skins.CarUIHighLights.emplace_back(highlight(world, car.object()));
        label(world, "Car Number " + std::to_string(i + 1), car.object(), {0.5f, 0.5f}, std::to_string(i + 1), 40.0f,
              glm::vec4(0, 0, 0, 1));
        car.onClick.push_back([garage, i] { garage->ChangeCar(i); });
    }
    for (int i = 0; i < wheelCount; ++i) {
        engine::Button& wheel =
            button(world, "Wheel " + std::to_string(i + 1), frame, {0.5f, 0.5f}, {84.0f, 84.0f}, "timer");
        placeChoice(wheel, i, 0.79f - rowStep, 127.0f);
        skins.WheelUIHighLights.emplace_back(highlight(world, wheel.object()));
        label(world, "Wheel Number " + std::to_string(i + 1), wheel.object(), {0.5f, 0.5f}, std::to_string(i + 1),
              36.0f);
        wheel.onClick.push_back([garage, i] { garage->ChangeWheel(i); });
    }
    for (int i = 0; i < paintCount; ++i) {
        engine::Button& paint =
            button(world, "Paint " + std::to_string(i + 1), frame, {0.5f, 0.5f}, {84.0f, 84.0f}, "");
        placeChoice(paint, i, 0.79f - 3.0f * rowStep, 127.0f);
        paint.object().getComponent<engine::Image>()->color = skins.CarMaterials.at(static_cast<std::size_t>(i))->color;
        paint.onClick.push_back([garage, i] { garage->SelectMaterial(i); });
    }
    button(world, "Garage Back", frame, {0.5f, 0.09f}, {300.0f, 124.0f}, "button", "BACK").onClick.push_back([hud] {
        hud->OnMainMenu();
    });
}

// Over everything while the race is paused: a cover that swallows presses, RESUME and HOME.
void buildPause(engine::World& world, Object& root, ClassicPause& pause) {
    engine::Ref<ClassicPause> pauser = pause;
    Object& panel = widgets::page(world, "Pause Panel", root);
    cover(world, "Pause Cover", panel, {0.0f, 0.0f, 0.0f, 0.5f});
    label(world, "Paused", panel, {0.5f, 0.62f}, "PAUSED", 96.0f, kGold);
    engine::Button& resume = button(world, "Resume", panel, {0.5f, 0.42f}, {300.0f, 130.0f}, "button", "RESUME");
    resume.onClick.push_back([pauser] { pauser->Resume(); });
    resume.getComponent<engine::Widget>()->setAnchoredPosition({-170.0f, 0.0f});
    engine::Button& home = button(world, "Home", panel, {0.5f, 0.42f}, {300.0f, 130.0f}, "button", "HOME");
    home.onClick.push_back([pauser] { pauser->Home(); });
    home.getComponent<engine::Widget>()->setAnchoredPosition({170.0f, 0.0f});
    panel.setActive(false);
    pause.pausePanel = panel;
}

}  // namespace

GameUIManager& buildLegacyHud(engine::World& world, GameManager& game, CarSkinManager& skins, ClassicPause& pause,
                              int carCount, int wheelCount, int paintCount) {
    generated::registerSprites();
    Object& canvasObject = world.createObject("Legacy Canvas");
    canvasObject.setLayer(engine::layers::UI);
    canvasObject.addComponent<engine::Canvas>().matchShortSide = true;
    Object& root = world.createObject("Legacy HUD", &canvasObject.transform());
    root.addComponent<engine::Widget>().stretch();
    auto& ui = root.addComponent<GameUIManager>();
    engine::Ref<GameUIManager> hud = ui;

    const char* names[] = {"Main Menu", "Gameplay", "Level Finish", "Settings", "Store", "Garage"};
    for (const char* name : names) ui.UIPanels.emplace_back(page(world, std::string(name) + " Panel", root));
    buildMainMenu(world, ui.UIPanels[legacy_rules::MainMenu].get(), ui, hud);
    buildGameplay(world, ui.UIPanels[legacy_rules::Gameplay].get(), ui, game, pause);
    buildSettings(world, ui.UIPanels[legacy_rules::Settings].get(), ui, hud);
    buildStore(world, ui.UIPanels[legacy_rules::Store].get(), hud);
    buildGarage(world, ui.UIPanels[legacy_rules::Garage].get(), skins, hud, carCount, wheelCount, paintCount);
    buildFinish(world, root, ui.UIPanels[legacy_rules::LevelFinish].get(), game);
    for (auto& panel : ui.UIPanels) panel->setActive(false);

    Object& cash = node(world, "Cash Panel", root, {0.85f, 0.76f}, {300.0f, 90.0f});
    ui.CurrencyPanel = cash;
    backing(world, "Cash Backing", cash, "pill");
    game.CurrencyImg = image(world, "Cash Icon", cash, {0.15f, 0.5f}, {70.0f, 70.0f}, "cash").object();
    label(world, "Cash", cash, {0.6f, 0.5f}, std::to_string(GameData::GetCurrentCash()), 44.0f);
    buildPause(world, root, pause);
    return ui;
}

}  // namespace content
