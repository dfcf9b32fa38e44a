// Kills the game while it buys, again and again, and checks that every
// reopened save has cash and items that agree.
//
// The child loads the game's race scene on a real data directory and presses
// the real buy buttons in a loop; after each purchase it sends the saved
// state through a pipe. The parent kills it with SIGKILL at a random moment,
// reopens the save and compares it with the last state the child sent: the
// save must hold that state or one more whole purchase, never an item
// without its price or a price without its item. Runs build on each other's
// files; the parent refills the cash (and starts the car chain again once it
// ends) between runs.
//
//   purchase_kill_test [--scenario upgrades|shop] [--runs N] [--seed S]
//
// A scenario is a way of buying (what the child presses) and the purchases
// it may make (how the parent explains a change of the save).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "content/GameScenes.h"
#include "durability/harness.h"
#include "garage/GameData.h"
#include "garage/UpgradeCarButton.h"
#include "garage/UpgradeCarClass.h"
#include "platform/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/store.h"
#include "platform/engine/ui.h"
#include "platform/savefile.h"
#include "tests/support/scratch_directory.h"

namespace {

// What a purchase may change in the save.
struct Saved {
    int cash, nitro, shields;
    std::array<int, 3> levels;  // handling, power, max speed
    int fullLevel;
    std::array<int, 3> unlocks;  // bodies, wheels, paints
    std::array<int, 3> worn;     // body, paint, wheel
    bool operator==(const Saved&) const = default;
};

Saved readSaved() {
    return {GameData::GetCurrentCash(),
            GameData::GetCurrentNitroBoosts(),
            GameData::GetCurrentShields(),
            {GameData::GetHandlingStatus(), GameData::GetPowerStatus(), GameData::GetMaxSpeedStatus()},
            GameData::GetMaxUpgradeLevels(),
            {GameData::GetCarBodyUnlocks(), GameData::GetWheelBodyUnlocks(), GameData::GetSkinUnlocks()},
            {GameData::GetCurrentCarIndex(), GameData::GetCurrentMaterialIndex(), GameData::GetCurrentWheelIndex()}};
}

// How a change from one saved state to the next reads.
enum class Change { None, WholePurchase, ItemWithoutPayment, PaymentWithoutItem, Unexplained };

// Everything but the named fields is as it was.
bool onlyCashAnd(const Saved& before, const Saved& after, auto&&... fields) {
    Saved expected = before;
    expected.cash = after.cash;
    ((expected.*fields = after.*fields), ...);
    return expected == after;
}

Change shopChange(const Saved& before, const Saved& after) {
    if (before == after) return Change::None;
    const bool paid = after.cash < before.cash;
    const bool gotNitro = after.nitro > before.nitro, gotShields = after.shields > before.shields;
    if (!onlyCashAnd(before, after, &Saved::nitro, &Saved::shields) || gotNitro + gotShields > 1 ||
        after.cash > before.cash || after.nitro < before.nitro || after.shields < before.shields)
        return Change::Unexplained;
    if (gotNitro || gotShields) return paid ? Change::WholePurchase : Change::ItemWithoutPayment;
    return Change::PaymentWithoutItem;
}

// A level L is sold for 5 L + 20 after a refresh of the screen, 15 L + 20 after a purchase.
bool isUpgradePrice(int price, int levelBefore) {
    return price == 5 * levelBefore + 20 || price == 15 * levelBefore + 20;
}

Change upgradeChange(const Saved& before, const Saved& after) {
    if (before == after) return Change::None;
    const int price = before.cash - after.cash;
    int raised = -1, changedLevels = 0;
    for (int i = 0; i < 3; ++i) {
        if (after.levels[i] == before.levels[i]) continue;
        ++changedLevels;
        if (after.levels[i] == before.levels[i] + 1) raised = i;
    }
    const bool carUnlocked = after.unlocks[0] == before.unlocks[0] + 1;
    if (carUnlocked) {
        // The tier's last level bought: the next car, worn, and a new tier from 0.
        const Saved unlocked{after.cash,
                             before.nitro,
                             before.shields,
                             {0, 0, 0},
                             before.fullLevel + 4,
                             {before.unlocks[0] + 1, before.unlocks[1] + 1, before.unlocks[2] + 1},
                             {before.unlocks[0], before.unlocks[0], before.unlocks[0]}};
        if (after != unlocked) return Change::Unexplained;
        int missing = 0, last = -1;
        for (int i = 0; i < 3; ++i)
            if (before.levels[i] != before.fullLevel) ++missing, last = i;
        if (missing != 1 || before.levels[last] != before.fullLevel - 1) return Change::Unexplained;
        if (price == 0) return Change::ItemWithoutPayment;
        return isUpgradePrice(price, before.fullLevel - 1) ? Change::WholePurchase : Change::Unexplained;
    }
    if (!onlyCashAnd(before, after, &Saved::levels) || changedLevels > 1 || price < 0) return Change::Unexplained;
    if (changedLevels == 0) return Change::PaymentWithoutItem;
    if (raised < 0) return Change::Unexplained;
    if (price == 0) return Change::ItemWithoutPayment;
    return isUpgradePrice(price, before.levels[raised]) ? Change::WholePurchase : Change::Unexplained;
}

// The buttons of the game's race scene a scenario presses.
struct Scene {
    engine::World world;
    std::vector<engine::Button*> buttons;
};

void pressShopButtons(Scene& scene) {
    for (engine::Button* button : scene.world.findAll<engine::Button>(true))
        if (button->object().name() == "Buy Nitro" || button->object().name() == "Buy Shield")
            scene.buttons.push_back(button);
}

void pressUpgradeButtons(Scene& scene) {
    // The upgrade screen is open, as the menu's UPGRADES button leaves it.
    for (UpgradeCarClass* screen : scene.world.findAll<UpgradeCarClass>(true)) screen->object().setActive(true);
    for (engine::Button* button : scene.world.findAll<engine::Button>(true)) {
        const std::string& name = button->object().name();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, " Buy") == 0) scene.buttons.push_back(button);
    }
}

struct Scenario {
    const char* name;
    void (*findButtons)(Scene&);
    Change (*explain)(const Saved& before, const Saved& after);
};

constexpr Scenario kScenarios[] = {
    {"upgrades", pressUpgradeButtons, upgradeChange},
    {"shop", pressShopButtons, shopChange},
};

void send(int to, const Saved& saved) {
    if (write(to, &saved, sizeof saved) != sizeof saved) _exit(5);
}

[[noreturn]] void buyUntilKilled(const Scenario& scenario, const std::filesystem::path& directory, int reportTo,
                                 unsigned seed) {
    engine::openStoreIn(directory);
    if (!engine::store().persistent()) _exit(3);
    Scene scene;
    content::registerGameScenes(scene.world);
    scene.world.loadSceneNow(content::kRaceScene);
    scene.world.frame(1.0f / 60.0f);
    scenario.findButtons(scene);
    if (scene.buttons.empty()) _exit(4);
    send(reportTo, readSaved());
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, scene.buttons.size() - 1);
    for (;;) {
        scene.buttons[pick(random)]->click();
        send(reportTo, readSaved());
    }
}

// The last state the child sent before it died, if it sent any, and how many it sent.
std::optional<Saved> lastSent(int from, long& count) {
    std::optional<Saved> last;
    Saved saved{};
    while (read(from, &saved, sizeof saved) == sizeof saved) last = saved, ++count;
    return last;
}

// Cash for many purchases, and the car chain from its start once it nears the content's end.
void refill() {
    GameData::Batch([] {
        if (GameData::GetCurrentCash() < 100000) GameData::SetCurrentCash(1000000);
        if (GameData::GetCarBodyUnlocks() >= 9) {
            for (const GameData::Key* key :
                 {&GameData::kCarBodyUnlocks, &GameData::kWheelBodyUnlocks, &GameData::kSkinUnlocks,
                  &GameData::kHandlingStatus, &GameData::kPowerStatus, &GameData::kMaxSpeedStatus,
                  &GameData::kMaxUpgradeLevels, &GameData::kCurrentCarIndex, &GameData::kCurrentMaterialIndex,
                  &GameData::kCurrentWheelIndex})
                GameData::Set(*key, key->defaultValue);
        }
    });
}

const Scenario* scenarioNamed(int& argc, char** argv) {
    const Scenario* chosen = &kScenarios[0];
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i], value;
        if (argument.rfind("--scenario", 0) != 0) continue;
        int used = 1;
        if (argument.size() > 10 && argument[10] == '=')
            value = argument.substr(11);
        else if (argument.size() == 10 && i + 1 < argc)
            value = argv[i + 1], used = 2;
        chosen = nullptr;
        for (const Scenario& scenario : kScenarios)
            if (value == scenario.name) chosen = &scenario;
        if (!chosen) {
            std::fprintf(stderr, "purchase_kill_test: --scenario takes upgrades or shop\n");
            std::exit(2);
        }
        std::memmove(argv + i, argv + i + used, sizeof(char*) * static_cast<std::size_t>(argc - i - used));
        argc -= used;
        break;
    }
    return chosen;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an exception ends the run as a failure, with its message
int main(int argc, char** argv) {
    const Scenario& scenario = *scenarioNamed(argc, argv);
    const durability::HarnessOptions options = durability::parseHarnessOptions(argc, argv, 30);
    engine::log::setEcho(false);
    const testsupport::ScratchDirectory scratch("racer-purchase-kill");
    const std::filesystem::path& directory = scratch.path();
    engine::setSaveDataDirectory(directory);  // the classic race's save file, should a scene write one
    std::mt19937 random(static_cast<unsigned>(options.seed));
    // After the child's first report: up to 40 ms of purchases, often
    // landing inside one.
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);

    engine::openStoreIn(directory);
    refill();
    Saved saved = readSaved();
    engine::closeStore();

    int withoutPayment = 0, withoutItem = 0, unexplained = 0, unclean = 0, failed = 0;
    long acknowledged = 0;
    for (int run = 0; run < options.runs; ++run) {
        const unsigned childSeed = static_cast<unsigned>(random());
        const auto childRun = durability::startReportingChild(
            [&](int reportEnd) { buyUntilKilled(scenario, directory, reportEnd, childSeed); });
        if (!childRun) return 1;
        const pid_t child = childRun->pid;
        const int reports = childRun->reports;
        Saved first{};
        const bool opened = read(reports, &first, sizeof first) == sizeof first;
        if (opened) {
            if (first != saved) ++unexplained;  // opening the game changed the save
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        long purchases = 0;
        const std::optional<Saved> last = lastSent(reports, purchases);
        close(reports);
        if (!WIFSIGNALED(status)) ++failed;  // the child stopped by itself
        const Saved before = last.value_or(opened ? first : saved);

        engine::openStoreIn(directory);
        const Saved found = readSaved();
        switch (scenario.explain(before, found)) {
            case Change::None:
            case Change::WholePurchase:
                break;
            case Change::ItemWithoutPayment:
                ++withoutPayment;
                std::fprintf(stderr, "run %d: an item saved without its payment\n", run);
                break;
            case Change::PaymentWithoutItem:
                ++withoutItem;
                std::fprintf(stderr, "run %d: a payment saved without its item\n", run);
                break;
            case Change::Unexplained:
                ++unexplained;
                std::fprintf(stderr, "run %d: the save is neither the last purchase nor the one after\n", run);
                break;
        }
        if (!durability::opensClean(engine::store(), directory)) {
            ++unclean;
            std::fprintf(stderr, "run %d: the store did not open clean\n", run);
        }
        acknowledged += purchases;
        refill();
        saved = readSaved();
        engine::closeStore();
    }
    std::printf(
        "kill -9 while buying (%s): %d runs, %ld purchases acknowledged, %d purchases without payment, %d "
        "payments without the item, %d saves unexplained, %d unclean opens, %d children that stopped early\n",
        scenario.name, options.runs, acknowledged, withoutPayment, withoutItem, unexplained, unclean, failed);
    return withoutPayment == 0 && withoutItem == 0 && unexplained == 0 && unclean == 0 && failed == 0 ? 0 : 1;
}
